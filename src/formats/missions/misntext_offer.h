#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/missions/misntext_catalog.h"
#include "formats/missions/misntext_category.h"
#include "formats/missions/misntext_context.h"
#include "formats/missions/misntext_encounters.h"
#include "formats/tables/comodtyp.h"
#include "formats/tables/cargo_legality.h"
#include "sim/values/rng.h"

// One random mission offer for a guild board, the mission terminal or a bar fixer: category,
// destination, enemy, pay and the catalogue texts with their $-tokens filled. Every roll is a
// 15-bit draw on the caller's generator in a fixed order, so one seed gives one offer.
namespace voidhaul::misntext {

// What one board or fixer visit reads; the pointers belong to the caller. Generation adds
// to `claims` although the context is constant; a caller that drops an offer restores a copy.
struct GenerationContext {
    const MisnTextCatalog* catalog = nullptr;
    const std::vector<comodtyp::CommodityEntry>* commodities = nullptr;  // by commodity code
    const MissionUniverse* universe = nullptr;
    NavPointClaims* claims = nullptr;
    std::uint8_t origin_base = 0;
    bool expansion = false;
    std::optional<DifficultyPilot> pilot;  // present: pay scales with difficulty
    // Per commodity code the mods' contraband override; set only while one entry is present.
    const cargo_legality::CargoLegality* legality = nullptr;
};

struct GeneratedOffer {
    Category category = Category::patrol;
    std::string board_text;
    std::string summary;
    std::uint32_t pay = 0;
    std::uint8_t base = 0;
    bool has_base = false;
    std::uint8_t commodity = 0;
    bool has_commodity = false;
    std::uint8_t cargo_amount = 0;
    std::uint8_t nav_count = 0;
    std::uint8_t nav = 0;
    std::uint8_t bounty_systems = 0;
    std::uint8_t jumps = 0;
    std::uint8_t enemy = 0;
    BoardKind board = BoardKind::bar;
    std::uint8_t system = 0;
    std::array<std::uint8_t, 2> extra_systems{255, 255};
    std::vector<std::pair<std::string, std::string>> tokens;
    std::string mod_type;  // "<mod>/<key>"; empty for a stock offer
    std::string label;
    std::vector<std::uint8_t> patrol_navs;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> hostiles;
    bool enemy_from_type = false;
    std::string mod_base_key;
    std::optional<EncounterVariant> variant;
    std::vector<EncounterObjective> objectives;
    std::vector<FailureRule> failure_rules;
    std::vector<BonusRule> bonus_rules;

    bool operator==(const GeneratedOffer&) const = default;
};

struct ResolvedDestination {
    std::uint8_t base = 0;
    bool has_base = false;
    std::uint8_t system = 0;
    std::uint8_t commodity = 0;
    bool has_commodity = false;
    std::uint8_t cargo_amount = 0;
    std::uint8_t nav_count = 0;
    std::uint8_t nav = 0;
};

inline constexpr std::uint8_t kFactionMilitia = 4;
inline constexpr std::uint8_t kFactionPirate = 5;
inline constexpr std::uint8_t kFactionPurist = 8;
inline constexpr std::uint8_t kPirateBaseType = 5;

// Offers. generate_offer and generate_board_offer always give an offer (the last attempt's
// values, or none, when every attempt failed); the others may give nothing.
GeneratedOffer generate_offer(Category category, BoardKind board, const GenerationContext& ctx, sim::Rng& rng);
GeneratedOffer generate_board_offer(BoardKind board, const GenerationContext& ctx, sim::Rng& rng);
std::optional<GeneratedOffer> generate_fixer_offer(const GenerationContext& ctx, sim::Rng& rng,
                                                   const std::vector<Category>& allowed);

Category pick_category(BoardKind board, sim::Rng& rng, bool contraband);
bool origin_has_contraband(const GenerationContext& ctx);
// True when the offer leads out of `system`.
bool offer_requires_jump(const GeneratedOffer& offer, std::uint8_t system);

// Steps shared with the constrained generator.
std::optional<std::uint8_t> sector_for_base(const GenerationContext& ctx, std::uint8_t base);
std::optional<ResolvedDestination> resolve_destination(Category category, const GenerationContext& ctx,
                                                       std::uint8_t origin, sim::Rng& rng);
bool resolve_nav_point_once(Category category, const GenerationContext& ctx, ResolvedDestination& d, sim::Rng& rng);
std::uint8_t pick_enemy_faction(Category category, BoardKind board, const sectors::System* system, sim::Rng& rng);
std::optional<std::uint8_t> pick_cargo_commodity(const GenerationContext& ctx, sim::Rng& rng, bool contraband);
std::uint32_t draw_bounty_area(const GenerationContext& ctx, std::uint8_t system, std::array<std::uint8_t, 2>& area,
                               sim::Rng& rng);
std::string bounty_fled_phrase(const std::vector<const sectors::System*>& area);
std::uint32_t draw_below(sim::Rng& rng, std::uint32_t n);
std::array<std::uint8_t, 4> quadrant_preference(std::uint8_t quadrant, sim::Rng& rng);

// Whether the commodity is contraband: the mods' entry when present, else stock category 6.
bool commodity_is_contraband(const GenerationContext& ctx, std::uint8_t code);
// The enemy faction's name index in the catalogue's enemy list, or none.
std::optional<std::size_t> enemy_name_index(std::uint8_t faction);
// "$XX" replaced everywhere in `text`, scanning on after each inserted value.
void replace_token(std::string& text, const std::string& token, const std::string& value);
// Names with ", " between them and `last` before the last one.
std::string join_names(const std::vector<std::string>& names, const std::string& last);

// Pay, difficulty and bonuses.
std::uint32_t compute_pay(const GeneratedOffer& offer, BoardKind board, const GenerationContext& ctx,
                          std::uint8_t pricing_base, sim::Rng& rng);
std::uint32_t difficulty_scaled_pay(std::uint32_t pay, std::int32_t difficulty);
std::uint32_t expected_encounter_difficulty(BoardKind board, const DifficultyPilot& pilot);
std::string bonus_label(const BonusRule& rule);

inline constexpr std::uint32_t kMaxOfferPay = 10'000'000;
inline constexpr std::uint32_t kMaxBonus = 1'000'000;

}  // namespace voidhaul::misntext
