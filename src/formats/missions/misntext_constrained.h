#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/missions/misntext_offer.h"

// Offers under the constraints of a mission-mod type: what the type fixes narrows or replaces
// the stock generator's step, the rest follows the stock rules.
namespace voidhaul::misntext {

struct OfferConstraints {
    Category category = Category::patrol;
    BoardKind board = BoardKind::terminal;
    std::string mod_type;
    std::string label;
    std::vector<std::string> board_texts;
    std::string summary;
    std::string base_name;  // $BN
    std::vector<std::string> clients;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> destinations;  // system, jumps; empty: stock rule
    std::uint8_t max_jumps = 0;
    // Empty callables accept everything (neighbours: the system's own links).
    std::function<bool(std::uint8_t)> base_ok;
    std::function<bool(const std::string&)> mod_base_ok;
    std::function<std::optional<std::vector<std::uint8_t>>(std::uint8_t)> neighbours;
    std::vector<std::uint8_t> navs;
    std::vector<std::uint8_t> enemies;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> hostiles;
    std::optional<std::uint8_t> commodity;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> cargo_quantity;
    std::uint8_t pay_mode = 0;  // 0 stock pay × pay_mul + pay_add, 1 pay_fixed, 2 pay_min to pay_max + per jump
    double pay_mul = 1.0;
    double pay_add = 0.0;
    std::uint32_t pay_fixed = 0;
    std::uint32_t pay_min = 0;
    std::uint32_t pay_max = 0;
    std::uint32_t pay_per_jump = 0;
    std::vector<EncounterVariant> variants;
    std::vector<EncounterObjective> objectives;
    std::vector<FailureRule> failure_rules;
    std::vector<BonusRule> bonus_rules;
};

// Nothing when no variant suits the pilot's difficulty, 256 destination attempts fail, or no
// variant can be picked. Claims of failed attempts stay.
std::optional<GeneratedOffer> generate_constrained_offer(const OfferConstraints& constraints,
                                                         const GenerationContext& ctx, sim::Rng& rng);

}  // namespace voidhaul::misntext
