#include "game/fitting/fitted_equipment.h"

#include "game/game_state_guard.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_stat_sources.h"
#include "game/item_stat_fixtures.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

using K = ShipItemKind;

NewItemDef def(std::string key, K kind, int id, ItemBay bay) {
    NewItemDef d;
    d.key = std::move(key);
    d.base_kind = kind;
    d.base_id = id;
    d.bay = bay;
    return d;
}

NewItemStats stats_of(std::string key, K kind, int id) {
    NewItemStats s;
    s.key = std::move(key);
    s.kind = kind;
    s.id = id;
    return s;
}

// Player tables with turret stats per kind and a few new items.
ItemStatTables tables() {
    ItemStatTables t;
    t.shield_tiers = test::stock_tiers();
    t.player.turrets[0].traverse_value = 10;
    t.player.turrets[1].traverse_value = 11;
    t.player.turrets[2].traverse_value = 12;
    NewItemStats shield = stats_of("m/shield6", K::shield, 6);
    shield.shield_tier = t.shield_tiers[0];
    shield.shield_tier->regen = 99;
    NewItemStats engine = stats_of("m/engine", K::engine, 2);
    for (std::size_t s = 0; s < 4; ++s) engine.engine_pools[s] = {100.0f + s, 5.0f, true};
    NewItemStats armour = stats_of("m/armour", K::armour, 1);
    armour.player.armour[1] = std::array<float, 4>{1, 2, 3, 4};
    armour.player.armour[0] = std::array<float, 4>{9, 9, 9, 9};  // not its own id: never copied
    NewItemStats turret = stats_of("m/top", K::turret, 1);
    turret.player.turrets[1].traverse_value = 77;
    t.new_items = {shield, engine, armour, turret};
    return t;
}

TEST(FittedEquipment, WithoutProfile) {
    const ItemStatTables t = tables();
    const NewItemDef shield = def("m/shield6", K::shield, 6, ItemBay::shield);
    const NewItemDef engine = def("m/engine", K::engine, 2, ItemBay::engine);
    const NewItemDef armour = def("m/armour", K::armour, 1, ItemBay::armour);
    const FittedItemTables f = resolve_fitted_equipment(t, nullptr, {nullptr, &shield, &engine, &armour}, {});
    for (const TurretStats& seat : f.seat_turrets) {
        EXPECT_EQ(seat, TurretStats{});
        EXPECT_EQ(seat.traverse_mul, 1.0f);
    }
    EXPECT_EQ(f.shield_tiers[11].regen, 99);  // id 6 is tier 11
    EXPECT_EQ(f.shield_tiers[0].regen, 10);
    for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(f.engine_pools[s][2].capacity, 100.0f + s);
    EXPECT_EQ(f.player.armour[1], (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(f.player.armour[0]);
    EXPECT_EQ(f.player.turrets, t.player.turrets);
}

TEST(FittedEquipment, ShieldTierMissingFromTheList) {
    ItemStatTables t = tables();
    t.shield_tiers.resize(5);
    const NewItemDef shield = def("m/shield6", K::shield, 6, ItemBay::shield);
    const FittedItemTables f = resolve_fitted_equipment(t, nullptr, {&shield}, {});
    EXPECT_EQ(f.shield_tiers.size(), 5u);
    for (const auto& tier : f.shield_tiers) EXPECT_EQ(tier.regen, 10);
}

TEST(FittedEquipment, ServerFormSkipsWhatDoesNotFit) {
    const ItemStatTables t = tables();
    const NewItemDef wrong_bay = def("m/armour", K::armour, 1, ItemBay::ecm);
    const NewItemDef unknown = def("m/none", K::armour, 1, ItemBay::armour);
    const NewItemDef other_item = def("m/armour", K::armour, 2, ItemBay::armour);
    const NewItemDef other_kind = def("m/armour", K::ecm, 1, ItemBay::ecm);
    NewItemStats bad = stats_of("m/bad", K::armour, 7);
    ItemStatTables with_bad = t;
    with_bad.new_items.push_back(bad);
    const NewItemDef out_of_range = def("m/bad", K::armour, 7, ItemBay::armour);
    const FittedItemTables f = resolve_fitted_equipment(
        with_bad, nullptr, {nullptr, &wrong_bay, &unknown, &other_item, &other_kind, &out_of_range}, {});
    EXPECT_EQ(f.player, with_bad.player);
    EXPECT_EQ(f.engine_pools, with_bad.engine_pools);
}

TEST(FittedEquipment, HullTablesAndSeats) {
    test::GameStateGuard guard;
    const HullProfile& zadave = *hull_profile_by_save_code(3);  // seats: top, bottom
    ItemStatTables t = tables();
    HullItemTables hull;
    hull.hull = "zadave";
    hull.save_code = -1;
    hull.player.turrets[1].traverse_value = 21;
    hull.new_items = t.new_items;
    t.hulls.push_back(hull);
    const NewItemDef engine = def("m/engine", K::engine, 2, ItemBay::engine);
    const NewItemDef top = def("m/top", K::turret, 1, ItemBay::top_turret);
    const NewItemDef top_in_bottom = def("m/top", K::turret, 1, ItemBay::bottom_turret);
    std::array<const NewItemDef*, 8> seats{};
    seats[0] = &top;
    seats[1] = &top_in_bottom;  // a top turret item on the bottom seat: its base id is not the seat's kind
    const FittedItemTables f = resolve_fitted_equipment(t, &zadave, {&engine}, seats);
    EXPECT_EQ(f.player.turrets[1].traverse_value, 21);
    EXPECT_EQ(f.seat_turrets[0].traverse_value, 77);
    EXPECT_EQ(f.seat_turrets[1].traverse_value, 0);  // the hull's bottom turret stats: stock
    for (std::size_t s = 2; s < 8; ++s) EXPECT_EQ(f.seat_turrets[s], TurretStats{});
    for (const auto& slot : f.engine_pools) EXPECT_FALSE(slot[2].set);  // save code -1: no cell

    // A stock hull without tables: the player tables, seats by kind.
    const FittedItemTables stock = resolve_fitted_equipment(t, hull_profile_by_save_code(1), {&engine}, {});
    EXPECT_EQ(stock.seat_turrets[0].traverse_value, 10);  // the Zaziz's tail seat
    EXPECT_TRUE(stock.engine_pools[3][2].set);
}

TEST(FittedEquipment, PlayerHullsProfileFallsBackToItsPlainKey) {
    test::GameStateGuard guard;
    ItemStatTables t = tables();
    HullItemTables hull;
    hull.hull = "dazivazaz";
    hull.player.jump_drive_jumps = 9;
    t.hulls.push_back(hull);
    const HullProfile marked = test::override_of(1);
    EXPECT_EQ(resolve_fitted_equipment(t, &marked, {}, {}).player.jump_drive_jumps, 9);
    hull.hull = "player_hulls.dazivazaz";
    hull.player.jump_drive_jumps = 12;
    t.hulls.insert(t.hulls.begin(), hull);
    EXPECT_EQ(resolve_fitted_equipment(t, &marked, {}, {}).player.jump_drive_jumps, 12);
}

TEST(FittedEquipment, LoadoutForm) {
    test::GameStateGuard guard;
    detail::new_item_registry_storage().items = {def("m/armour", K::armour, 1, ItemBay::armour),
                                                 def("m/shield6", K::shield, 6, ItemBay::engine)};
    ShipLoadout ship = test::loadout_of(savegame::HullClass::dozeva);
    ship.mod_items = {{ItemBay::armour, "m/armour"}, {ItemBay::shield, "m/shield6"}};
    const ItemStatTables t = tables();
    detail::new_items_in_effect_storage() = false;
    FittedItemTables f = resolve_fitted_equipment(ship, t);
    EXPECT_FALSE(f.player.armour[1]);
    detail::new_items_in_effect_storage() = true;
    f = resolve_fitted_equipment(ship, t);
    EXPECT_EQ(f.player.armour[1], (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(f.shield_tiers[11].regen, 10);  // registered for another bay: nothing
}

TEST(FittedEquipment, PerHullListings) {
    ItemStatTables t;
    HullItemTables a, b, c;
    a.hull = "a";
    a.player.cargo_expansion_percent = 150;
    b.hull = "b";
    b.player.cargo_expansion_percent = 200;
    b.player.jump_drive_jumps = 6;
    c.hull = "c";
    c.player.jump_drive_jumps = 3;
    t.hulls = {a, b, c};
    EXPECT_EQ(hull_cargo_expansion_percents(t), (std::vector<std::pair<std::string, std::uint16_t>>{{"b", 200}}));
    EXPECT_EQ(hull_jump_drive_tanks(t), (std::vector<std::pair<std::string, std::int32_t>>{{"c", 3}}));
    t.player.cargo_expansion_percent = 200;
    EXPECT_EQ(hull_cargo_expansion_percents(t),
              (std::vector<std::pair<std::string, std::uint16_t>>{{"a", 150}, {"c", 150}}));
}

TEST(FittedEquipment, ModItemBays) {
    ASSERT_EQ(kModItemBays.size(), 12u);
    EXPECT_EQ(kModItemBays[0].bay, ItemBay::shield);
    EXPECT_STREQ(kModItemBays[4].key, "repair_droid");
    EXPECT_EQ(kModItemBays[10].kind, K::afterburner);
    EXPECT_EQ(kModItemBays[11].bay, ItemBay::jump_drive);
}

TEST(HullStatSources, StockOnly) {
    test::GameStateGuard guard;
    const auto sources = registered_hull_stat_sources();
    ASSERT_EQ(sources.size(), 4u);
    const char* keys[] = {"dozeva", "dazivazaz", "zadave", "zaziz"};
    const int codes[] = {0, 2, 3, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(sources[i].hull, keys[i]);
        EXPECT_EQ(sources[i].save_code, codes[i]);
        EXPECT_FALSE(sources[i].mod_hull || sources[i].changed_stock);
        EXPECT_TRUE(sources[i].mod.empty() && sources[i].items.empty());
    }
}

TEST(HullStatSources, ModHullsAndChangedStockHulls) {
    test::GameStateGuard guard;
    HullProfile gladiator = test::mod_hull_on(2, "fleet/gladiator");
    auto data = std::make_shared<ModHull>(*gladiator.mod_hull);
    data->item_stats = {{"Laser", {}, {}}};
    gladiator.mod_hull = data;
    gladiator.key = data->key.c_str();
    test::register_hull(gladiator);
    HullProfile changed = test::override_of(3);
    auto changed_data = std::make_shared<ModHull>(*changed.mod_hull);
    changed_data->mod = "tweaks";
    changed_data->item_stats = {{"Tungsten Armor", {}, {}}};
    changed.mod_hull = changed_data;
    detail::hull_profile_registry().overrides[3] = changed;
    HullProfile plain = *hull_profile_by_save_code(0);
    const auto sources = hull_stat_sources({gladiator, plain, changed}, {nullptr, &plain, &changed});
    ASSERT_EQ(sources.size(), 6u);
    EXPECT_EQ(sources[4].hull, "fleet/gladiator");
    EXPECT_EQ(sources[4].save_code, 3);
    EXPECT_TRUE(sources[4].mod_hull);
    EXPECT_EQ(sources[4].items, data->item_stats);
    EXPECT_EQ(sources[5].hull, "player_hulls.zaziz");
    EXPECT_TRUE(sources[5].changed_stock);
    EXPECT_EQ(sources[5].mod, "tweaks");
    EXPECT_EQ(sources[5].save_code, 1);
    EXPECT_EQ(sources[5].items, changed_data->item_stats);

    const auto registered = registered_hull_stat_sources();
    ASSERT_EQ(registered.size(), 6u);
    EXPECT_EQ(registered[4], sources[4]);
    EXPECT_EQ(registered[5], sources[5]);
}

}  // namespace
}  // namespace voidhaul::game
