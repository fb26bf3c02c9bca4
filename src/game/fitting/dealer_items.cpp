#include "game/fitting/dealer_items.h"

namespace voidhaul::game {

namespace {
using K = ShipItemKind;
using B = ItemBay;
}  // namespace

// Label, kind, id, INFO kind, INFO number, bay, tag, value, key, expansion only.
const std::array<StockItem, kStockItemCount> kStockItems{{
    {"Laser", K::gun, 5, 0, 5, B::none, "GUNS", 5, "", false},
    {"Mass Driver", K::gun, 3, 1, 3, B::none, "GUNS", 3, "", false},
    {"Meson Blaster", K::gun, 1, 2, 1, B::none, "GUNS", 1, "", false},
    {"Neutron Gun", K::gun, 0, 3, 0, B::none, "GUNS", 0, "", false},
    {"Particle Cannon", K::gun, 4, 4, 4, B::none, "GUNS", 4, "", false},
    {"Tachyon Cannon", K::gun, 7, 5, 7, B::none, "GUNS", 7, "", false},
    {"Ionic Pulse Cannon", K::gun, 2, 6, 2, B::none, "GUNS", 2, "", false},
    {"Plasma Gun", K::gun, 6, 7, 6, B::none, "GUNS", 6, "", false},
    {"Fusion Cannon", K::gun, 8, 8, 11, B::none, "GUNS", 8, "", true},
    {"Missile Launcher", K::launcher, 50, 22, 50, B::none, "LNCH", 50, "", false},
    {"Torpedo Launcher", K::launcher, 51, 24, 51, B::none, "LNCH", 51, "", false},
    {"Tractor Beam", K::launcher, 52, 21, 52, B::none, "LNCH", 52, "", false},
    {"Proton Torpedo", K::missile, 0, 16, 1, B::none, "MISL", 1, "proton_torpedo", false},
    {"DF Missile", K::missile, 1, 11, 4, B::none, "MISL", 4, "df_missile", false},
    {"HS Missile", K::missile, 2, 12, 2, B::none, "MISL", 2, "hs_missile", false},
    {"IR Missile", K::missile, 3, 13, 5, B::none, "MISL", 5, "ir_missile", false},
    {"FF Missile", K::missile, 4, 14, 3, B::none, "MISL", 3, "ff_missile", false},
    {"Shield Generator 1", K::shield, 1, 45, 90, B::shield, "SHLD", 90, "", false},
    {"Shield Generator 2", K::shield, 2, 46, 91, B::shield, "SHLD", 91, "", false},
    {"Shield Generator 3", K::shield, 3, 47, 92, B::shield, "SHLD", 92, "", false},
    {"Shield Generator 4", K::shield, 4, 48, 93, B::shield, "SHLD", 93, "", false},
    {"Shield Generator 5", K::shield, 5, 49, 94, B::shield, "SHLD", 94, "", false},
    {"Shield Generator 6", K::shield, 6, 50, 101, B::shield, "SHLD", 101, "", true},
    {"Shield Generator 7", K::shield, 7, 51, 102, B::shield, "SHLD", 102, "", true},
    {"Shield Regenerator", K::shield_regenerator, 0, 69, 130, B::shield_regenerator, "SHBO", 320, "", true},
    {"Engine Upgrade 1", K::engine, 1, 60, 80, B::engine, "ENER", 1, "", false},
    {"Engine Upgrade 2", K::engine, 2, 61, 81, B::engine, "ENER", 2, "", false},
    {"Engine Upgrade 3", K::engine, 3, 62, 82, B::engine, "ENER", 3, "", false},
    {"Engine Upgrade 4", K::engine, 4, 63, 83, B::engine, "ENER", 4, "", false},
    {"Engine Upgrade 5", K::engine, 5, 64, 84, B::engine, "ENER", 5, "", false},
    {"Engine Upgrade 6", K::engine, 6, 65, 85, B::engine, "ENER", 6, "", true},
    {"Engine Upgrade 7", K::engine, 7, 66, 86, B::engine, "ENER", 7, "", true},
    {"Afterburner", K::afterburner, 0, 19, -1, B::afterburner, "AFTB", 0, "", false},
    {"Speed Enhancer", K::speed_enhancer, 0, 70, 140, B::speed_enhancer, "SPEE", 300, "", true},
    {"Thrust Enhancer", K::thrust_enhancer, 0, 71, 150, B::thrust_enhancer, "THRU", 300, "", true},
    {"Tail Turret", K::turret, 0, 44, 1, B::tail_turret, "TRRT", 1, "tail", false},
    {"Top Turret", K::turret, 1, 42, 2, B::top_turret, "TRRT", 2, "top", false},
    {"Bottom Turret", K::turret, 2, 43, 3, B::bottom_turret, "TRRT", 3, "bottom", false},
    {"Plasteel Armor", K::armour, 0, 25, 70, B::armour, "ARMR", 250, "plasteel", false},
    {"Tungsten Armor", K::armour, 1, 26, 71, B::armour, "ARMR", 500, "tungsten", false},
    {"Duraplate Armor", K::armour, 2, 72, 72, B::armour, "ARMR", 3000, "duraplate", true},
    {"Gun Cooler", K::gun_cooler, 0, 68, 120, B::gun_cooler, "COOL", 320, "", true},
    {"Jump Drive", K::jump_drive, 0, 67, -1, B::jump_drive, "JDRV", 0, "", false},
    {"Repair Droid", K::repair_droid, 0, 20, 110, B::repair_droid, "REPR", 400, "repair_droid", false},
    {"Advanced Droid", K::repair_droid, 1, 73, 110, B::repair_droid, "REPR", 200, "advanced_droid", true},
    {"ECM Package 1", K::ecm, 1, 52, 1, B::ecm, "ECMS", 25, "", false},
    {"ECM Package 2", K::ecm, 2, 53, 2, B::ecm, "ECMS", 50, "", false},
    {"ECM Package 3", K::ecm, 3, 54, 3, B::ecm, "ECMS", 75, "", false},
    {"Cargo Expansion", K::cargo_expansion, 0, 27, -1, B::cargo_expansion, "CRGI", 1, "", false},
}};

const ShipItemLabelTable& ship_item_label_table() {
    static const ShipItemLabelTable table = [] {
        ShipItemLabelTable t;
        t.reserve(kStockItems.size());
        for (const StockItem& item : kStockItems) t.emplace(item.label, std::pair{item.kind, static_cast<int>(item.id)});
        return t;
    }();
    return table;
}

const NewItemDef* new_item_in_bay(std::string_view key, ItemBay bay) {
    if (!detail::new_items_in_effect_storage() || key.empty()) return nullptr;
    for (const NewItemDef& item : detail::new_item_registry_storage().items) {
        if (item.key == key) return item.bay == bay ? &item : nullptr;
    }
    return nullptr;
}

namespace detail {

NewItemRegistry& new_item_registry_storage() {
    static NewItemRegistry registry;
    return registry;
}

bool& new_items_in_effect_storage() {
    static bool in_effect = false;
    return in_effect;
}

}  // namespace detail

}  // namespace voidhaul::game
