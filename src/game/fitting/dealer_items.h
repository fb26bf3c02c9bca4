#pragma once

#include "game/session/ship_loadout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The vocabulary of the stock dealer items: a kind with an item id, the table of the 49
// stock items, the English label table, and the new items the items mods add.
namespace voidhaul::game {

// The item id's meaning depends on the kind: gun type, launcher type, ordnance hold slot,
// shield tier, engine level, armour type, droid, ECM package, turret kind, or 0.
enum class ShipItemKind : std::int32_t {
    gun = 0,
    launcher = 1,
    missile = 2,
    shield = 3,
    engine = 4,
    afterburner = 5,
    armour = 6,
    jump_drive = 7,
    repair_droid = 8,
    ecm = 9,
    turret = 10,
    gun_cooler = 11,
    shield_regenerator = 12,
    speed_enhancer = 13,
    thrust_enhancer = 14,
    maneuvering_jets = 15,  // repair only: nothing can be fitted
    cargo_expansion = 16,
    gun_rounds = 17,  // ammunition of weapons-mod guns; never fitted as an item
};

struct StockItem {
    const char* label;  // English Ship Dealer label
    ShipItemKind kind;
    std::int32_t id;
    std::int32_t info_kind;    // INFO kind byte
    std::int32_t info_number;  // INFO number byte; -1: the INFO has none
    ItemBay bay;
    const char* tag;  // four letters naming the item's family
    std::int32_t value;
    const char* key;  // empty for most rows
    bool expansion;   // only the expansion's catalogue sells it
};

inline constexpr std::size_t kStockItemCount = 49;
extern const std::array<StockItem, kStockItemCount> kStockItems;

using ShipItemLabelTable = std::unordered_map<std::string, std::pair<ShipItemKind, int>>;

// Each stock label to its (kind, id). Process-wide: built once on first use (thread-safe)
// and never changed afterwards, so any thread may read it. Labels match byte for byte
// ("laser" is not "Laser").
const ShipItemLabelTable& ship_item_label_table();

// One new dealer item of the items mods, as registered for the session.
struct NewItemDef {
    std::string key;
    ShipItemKind base_kind = ShipItemKind::shield;
    std::int32_t base_id = 0;
    ItemBay bay = ItemBay::none;
    std::string base_label;
    std::string name;
    std::int32_t sell_price = 0;
    std::int32_t repair_price = 0;
    std::optional<std::uint16_t> cargo_expansion_percent;
    std::vector<std::pair<std::string, std::uint16_t>> hull_cargo_expansion_percents;  // by hull layer key
    std::optional<std::int32_t> jump_drive_jumps;
    std::vector<std::pair<std::string, std::int32_t>> hull_jump_drive_jumps;  // by hull layer key
    std::optional<std::int32_t> scanner_buy_price;
    std::optional<std::int32_t> scanner_sell_price;
    std::optional<std::int32_t> scanner_repair_price;

    bool operator==(const NewItemDef&) const = default;
};

struct NewItemRegistry {
    std::vector<NewItemDef> items;
};

// The first registered item whose key equals `key` when its bay is `bay`; null otherwise
// (a matching key in another bay does not count) and while new items are not in effect.
const NewItemDef* new_item_in_bay(std::string_view key, ItemBay bay);

namespace detail {

// Process-wide, created empty on first use (thread-safe). Replaced whole when the items
// mods load or reload; read and written only on the thread that owns the game state.
NewItemRegistry& new_item_registry_storage();
// Process-wide, false at start: the items mods are in effect now. The client sets it at the
// start of every frame; same thread rule as the registry.
bool& new_items_in_effect_storage();

}  // namespace detail

}  // namespace voidhaul::game
