#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/missions/misntext_category.h"
#include "formats/missions/misntext_encounters.h"
#include "game/mod_records/base_filter.h"

// The mission types and board rules that the mission mods (missions.json) bring, as the
// random offer code reads them; the mod reader fills them.
namespace voidhaul::mission_mods {

enum class Board : std::uint8_t { terminal = 0, mercenaries = 1, merchants = 2, bar = 3 };
inline constexpr std::size_t kBoardCount = 4;

enum class Kind : std::uint8_t { patrol, scout, defend, attack, bounty, cargo, sabotage, spy, smuggle };
inline constexpr std::size_t kKindCount = 9;

// Texts by language code; "" is the text given without a language.
using LocalText = std::map<std::string, std::string>;

// The text for `language`, else the one without a language, else "en", else the first; empty
// when the set is empty.
std::string text_for(const LocalText& texts, const std::string& language);

// Board kinds 0, 1, 2 give bar, merchants, mercenaries; anything else the terminal.
Board board_for(misntext::BoardKind kind);
// The stock kinds a board's rules weigh, in order.
std::vector<Kind> board_stock_kinds(Board board);
// Patrol for a value outside the nine kinds.
misntext::Category category_for_kind(Kind kind);
std::optional<Kind> kind_for_category(misntext::Category category);

struct MissionType;

struct StockEncounterRule {
    struct Encounter {
        std::optional<std::int32_t> weight;
        std::vector<misntext::EncounterVariant> variants;
    };
    std::int32_t stock_weight = 100;
    std::vector<Encounter> encounters;
};

struct BoardRules {
    std::optional<std::int32_t> stock_weight;
    std::array<std::optional<std::int32_t>, kKindCount> kind_weights;
    std::vector<std::pair<std::string, std::int32_t>> type_weights;  // "<mod>/<key>"
    std::array<std::optional<StockEncounterRule>, kKindCount> stock_encounters;

    // 100 when the kind is not set.
    std::int32_t kind_weight(Kind kind) const;
    // The board's weight for the type when listed, else the type's own.
    std::int32_t type_weight(const MissionType& type) const;
    bool sets_anything() const;
};

struct DestinationSystem {
    bool origin = false;  // the offering base's own system
    std::uint8_t system = 0;
};

struct PayBlock {
    std::uint8_t mode = 0;
    double multiplier = 1.0;
    double addition = 0.0;
    std::uint32_t fixed = 0;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    std::uint32_t per_jump = 0;
};

struct MissionType {
    std::string mod;
    std::string key;
    Kind kind = Kind::patrol;
    LocalText label;
    std::vector<LocalText> board_text;
    LocalText summary;
    std::vector<std::string> clients;
    std::array<bool, kBoardCount> boards{};  // offered on, by Board
    shipstuff_mods::BaseFilter offered_bases;
    std::int32_t weight = 100;
    std::int32_t required_missions = 0;
    std::vector<DestinationSystem> destinations;
    bool has_destination_bases = false;
    shipstuff_mods::BaseFilter destination_bases;
    std::vector<std::uint8_t> navs;
    std::int32_t max_jumps = 255;
    std::vector<std::uint8_t> enemies;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> hostiles;
    std::optional<std::uint8_t> cargo_commodity;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> cargo_quantity;
    PayBlock pay;
    std::vector<misntext::EncounterVariant> variants;
    std::vector<misntext::EncounterObjective> objectives;
    std::vector<misntext::FailureRule> failure_rules;
    std::vector<misntext::BonusRule> bonus_rules;
    std::vector<LocalText> bonus_labels;  // one set per bonus

    std::string id() const { return mod + "/" + key; }
    bool offered_on(Board board) const { return boards[static_cast<std::size_t>(board) % kBoardCount]; }
};

struct MissionMods {
    std::vector<MissionType> types;  // load order
    std::array<BoardRules, kBoardCount> rules;

    // The merged rules of a board; null for the bar and for a board whose rules set nothing.
    const BoardRules* board_rules(Board board) const;
};

// 100 without rules; 0 when the board has stock kinds and all are at 0 or less; else the
// rules' stock weight, 100 when unset.
std::int32_t effective_stock_weight(const BoardRules* rules, Board board);
// True when the board's stock kinds do not all carry one weight (an unset kind counts 100).
bool stock_kinds_reweighted(const BoardRules* rules, Board board);

}  // namespace voidhaul::mission_mods
