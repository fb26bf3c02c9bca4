#include "game/fitting/dealer_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/game_state_guard.h"

namespace voidhaul::game {
namespace {

using K = ShipItemKind;

TEST(DealerLabelTable, FortyNineStockLabels) {
    const ShipItemLabelTable& table = ship_item_label_table();
    EXPECT_EQ(table.size(), 49u);
    EXPECT_EQ(&table, &ship_item_label_table());
    const struct {
        const char* label;
        K kind;
        int id;
    } kFound[] = {{"Duraplate Armor", K::armour, 2}, {"Tail Turret", K::turret, 0},      {"Laser", K::gun, 5},
                  {"Cargo Expansion", K::cargo_expansion, 0}, {"DF Missile", K::missile, 1},
                  {"Fusion Cannon", K::gun, 8},           {"Tractor Beam", K::launcher, 52},
                  {"Shield Generator 7", K::shield, 7},   {"Engine Upgrade 6", K::engine, 6},
                  {"ECM Package 3", K::ecm, 3},           {"Advanced Droid", K::repair_droid, 1},
                  {"Shield Regenerator", K::shield_regenerator, 0}};
    for (const auto& c : kFound) {
        SCOPED_TRACE(c.label);
        const auto it = table.find(c.label);
        ASSERT_NE(it, table.end());
        EXPECT_EQ(it->second, std::make_pair(c.kind, c.id));
    }
    for (const char* absent : {"laser", "Maneuvering Jets", "Duraplate Armour", ""}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(table.count(absent), 0u);
    }
}

TEST(StockItems, GroupedRowsRiseTogether) {
    std::set<std::string> labels;
    for (const StockItem& item : kStockItems) labels.insert(item.label);
    EXPECT_EQ(labels.size(), kStockItems.size());  // no label twice

    const struct {
        std::size_t row;
        const char* label;
        K kind;
        int id, info_kind, info_number;
        ItemBay bay;
        const char* tag;
        int value;
        const char* key;
        bool expansion;
    } kRows[] = {
        {0, "Laser", K::gun, 5, 0, 5, ItemBay::none, "GUNS", 5, "", false},
        {8, "Fusion Cannon", K::gun, 8, 8, 11, ItemBay::none, "GUNS", 8, "", true},
        {12, "Proton Torpedo", K::missile, 0, 16, 1, ItemBay::none, "MISL", 1, "proton_torpedo", false},
        {17, "Shield Generator 1", K::shield, 1, 45, 90, ItemBay::shield, "SHLD", 90, "", false},
        {21, "Shield Generator 5", K::shield, 5, 49, 94, ItemBay::shield, "SHLD", 94, "", false},
        {22, "Shield Generator 6", K::shield, 6, 50, 101, ItemBay::shield, "SHLD", 101, "", true},
        {24, "Shield Regenerator", K::shield_regenerator, 0, 69, 130, ItemBay::shield_regenerator, "SHBO", 320, "", true},
        {31, "Engine Upgrade 7", K::engine, 7, 66, 86, ItemBay::engine, "ENER", 7, "", true},
        {32, "Afterburner", K::afterburner, 0, 19, -1, ItemBay::afterburner, "AFTB", 0, "", false},
        {37, "Bottom Turret", K::turret, 2, 43, 3, ItemBay::bottom_turret, "TRRT", 3, "bottom", false},
        {40, "Duraplate Armor", K::armour, 2, 72, 72, ItemBay::armour, "ARMR", 3000, "duraplate", true},
        {44, "Advanced Droid", K::repair_droid, 1, 73, 110, ItemBay::repair_droid, "REPR", 200, "advanced_droid", true},
        {46, "ECM Package 2", K::ecm, 2, 53, 2, ItemBay::ecm, "ECMS", 50, "", false},
        {48, "Cargo Expansion", K::cargo_expansion, 0, 27, -1, ItemBay::cargo_expansion, "CRGI", 1, "", false},
    };
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.label);
        const StockItem& item = kStockItems[r.row];
        EXPECT_STREQ(item.label, r.label);
        EXPECT_EQ(item.kind, r.kind);
        EXPECT_EQ(item.id, r.id);
        EXPECT_EQ(item.info_kind, r.info_kind);
        EXPECT_EQ(item.info_number, r.info_number);
        EXPECT_EQ(item.bay, r.bay);
        EXPECT_STREQ(item.tag, r.tag);
        EXPECT_EQ(item.value, r.value);
        EXPECT_STREQ(item.key, r.key);
        EXPECT_EQ(item.expansion, r.expansion);
    }
}

TEST(NewItems, Defaults) {
    const NewItemDef item;
    EXPECT_EQ(item.base_kind, K::shield);
    EXPECT_EQ(item.bay, ItemBay::none);
    EXPECT_FALSE(item.cargo_expansion_percent || item.jump_drive_jumps);
    EXPECT_TRUE(item.hull_cargo_expansion_percents.empty() && item.hull_jump_drive_jumps.empty());
    EXPECT_TRUE(detail::new_item_registry_storage().items.empty());
    EXPECT_FALSE(detail::new_items_in_effect_storage());
}

TEST(NewItems, LookupTakesTheFirstKeyAndItsBay) {
    test::GameStateGuard guard;
    detail::new_item_registry_storage().items = {test::new_item("m/a", ItemBay::top_turret),
                                                 test::new_item("m/a", ItemBay::tail_turret),
                                                 test::new_item("m/b", ItemBay::tail_turret)};
    EXPECT_EQ(new_item_in_bay("m/b", ItemBay::tail_turret), nullptr);  // not in effect
    detail::new_items_in_effect_storage() = true;
    EXPECT_EQ(new_item_in_bay("m/b", ItemBay::tail_turret), &detail::new_item_registry_storage().items[2]);
    EXPECT_EQ(new_item_in_bay("m/a", ItemBay::top_turret), &detail::new_item_registry_storage().items[0]);
    EXPECT_EQ(new_item_in_bay("m/a", ItemBay::tail_turret), nullptr);
    EXPECT_EQ(new_item_in_bay("", ItemBay::none), nullptr);
}

}  // namespace
}  // namespace voidhaul::game
