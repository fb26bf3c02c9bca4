#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/missions/misntext_category.h"
#include "formats/missions/misntext_constrained.h"
#include "formats/missions/misntext_context.h"
#include "formats/missions/misntext_offer.h"
#include "formats/tables/sectors_queries.h"
#include "game/bases/destroyed_base.h"
#include "game/missions/mod_records.h"
#include "game/mod_records/shipstuff_mods.h"

// The mission boards of a base: which mod mission types may appear there and with what
// weight against the stock offers, and the rolling of a board's slots.
namespace voidhaul::game {

class JumpRegistry;

// The base whose board is filled.
struct BoardSite {
    std::uint8_t base = 0;
    std::string mod_base_key;  // "<system key>#<nav key>"; empty at a stock base
    std::uint8_t system = 255;  // 255: none
    std::string base_name;      // $BN of mod texts
    shipstuff_mods::DealerBase dealer_base;
    bool stock_offers = true;
};

// What generating offers needs besides the site; the pointers belong to the application.
struct BoardOfferEnv {
    const JumpRegistry* registry = nullptr;
    sectors::RouteLocks route_locks;
    const std::vector<shipstuff_mods::DealerBase>* stock_bases = nullptr;
    const std::vector<shipstuff_mods::DealerBase>* mod_bases = nullptr;
    std::uint64_t table_systems = 0;  // codes below this are in the generator's jump table
    std::string language;
    std::function<bool(std::uint8_t)> is_anchor;  // a code at or past table_systems that is a mission anchor
    const std::vector<DestroyedBase>* destroyed_bases = nullptr;
    std::function<bool(std::uint8_t)> stock_base_destroyed;
};

struct BoardOffers {
    misntext::BoardKind kind = misntext::BoardKind::terminal;
    bool stock_enabled = true;
    std::vector<const mission_mods::MissionType*> types;
    std::vector<std::int32_t> weights;  // parallel to types
    const mission_mods::BoardRules* rules = nullptr;
    std::int32_t stock_weight = 100;
    BoardSite site;
    BoardOfferEnv env;
    std::unordered_map<std::uint32_t, std::int32_t> jump_hops;
};

struct BoardOfferFilter {
    std::uint8_t system = 0;
    bool local_only = false;  // accept only offers that need no jump from system
    std::int32_t attempts = 64;
};

using BoardSlots = std::vector<std::optional<misntext::GeneratedOffer>>;

BoardOffers make_board_offers(const mission_mods::MissionMods& mods, misntext::BoardKind kind, const BoardSite& site,
                              const BoardOfferEnv& env, std::int32_t missions_to_date);
// Exactly `count` slots (none for 0 or less); `offers` is null while mission mods are off.
BoardSlots roll_board_offers(std::int32_t count, misntext::BoardKind kind, const BoardOffers* offers, bool at_mod_base,
                             const misntext::GenerationContext& ctx, sim::Rng& rng, const BoardOfferFilter& filter);
std::optional<misntext::GeneratedOffer> roll_stock_offer(misntext::BoardKind kind, const mission_mods::BoardRules* rules,
                                                         const misntext::GenerationContext& ctx, sim::Rng& rng);
void apply_stock_encounter(misntext::GeneratedOffer& offer, const mission_mods::BoardRules* rules,
                           const misntext::GenerationContext& ctx, sim::Rng& rng);
// Nothing when every type fits; else a copy holding only the fitting types.
std::optional<BoardOffers> without_unfit_types(const BoardOffers& offers, const misntext::GenerationContext& ctx);
bool mod_type_fits_pilot(const mission_mods::MissionType& type, misntext::BoardKind kind,
                         const misntext::GenerationContext& ctx);

using StockBaseFilter = std::function<bool(std::uint8_t)>;
using ModBaseFilter = std::function<bool(const std::string&)>;
// Wrap a filter so that destroyed bases are refused; an empty filter accepts the rest.
StockBaseFilter stock_destination_filter(const BoardOfferEnv& env, StockBaseFilter filter);
ModBaseFilter mod_destination_filter(const BoardOfferEnv& env, ModBaseFilter filter);

// Breadth-first jump counts over the registry's jump points under the locks, through stock
// star systems only; empty when the origin is not one.
std::unordered_map<std::uint32_t, std::int32_t> flight_jump_hops(const JumpRegistry& registry, std::uint32_t origin,
                                                                 const sectors::RouteLocks& locks);

}  // namespace voidhaul::game
