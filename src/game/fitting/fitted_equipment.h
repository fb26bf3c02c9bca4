#pragma once

#include "formats/tables/shields.h"
#include "game/fitting/dealer_items.h"
#include "game/fitting/item_stat_tables.h"
#include "game/fitting/player_item_stats.h"
#include "game/session/ship_loadout.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The item stats in effect for what one ship has fitted, turret seats included, and the
// per-hull cargo and jump-drive values the hull rules put in effect.
namespace voidhaul::game {

struct HullProfile;

struct FittedItemTables {
    std::vector<shields::ShieldTier> shield_tiers;
    EnginePoolTable engine_pools{};
    PlayerItemStats player;  // its turrets are those of the base tables
    std::array<TurretStats, 8> seat_turrets;  // by turret seat
};

// The twelve bays that take an items-mod new item, with the stock kind each holds.
struct ModItemBay {
    ItemBay bay;
    const char* key;
    ShipItemKind kind;
};
extern const std::array<ModItemBay, 12> kModItemBays;

// The ship's new items (while new items are in effect), its hull profile as it flies and its
// seats' turret items, resolved by the form below.
FittedItemTables resolve_fitted_equipment(const ShipLoadout& loadout, const ItemStatTables& tables);

// The work once the profile (may be null), the fitted new items (nulls skipped) and each seat's
// turret item (null: none) are known. The server feeds it from a spawn request, so an item is
// also skipped when its bay is not the one its kind goes into, when its stats are missing or
// belong to another stock item, or when its id is out of its kind's range.
FittedItemTables resolve_fitted_equipment(const ItemStatTables& tables, const HullProfile* profile,
                                          const std::vector<const NewItemDef*>& items,
                                          const std::array<const NewItemDef*, 8>& seat_items);

// Hulls whose percent (150 when unset) differs from the general one, in hull table order.
std::vector<std::pair<std::string, std::uint16_t>> hull_cargo_expansion_percents(const ItemStatTables& tables);
// Likewise the jumps of a full tank (6 when unset).
std::vector<std::pair<std::string, std::int32_t>> hull_jump_drive_tanks(const ItemStatTables& tables);

}  // namespace voidhaul::game
