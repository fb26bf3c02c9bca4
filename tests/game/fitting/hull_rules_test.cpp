#include "game/fitting/hull_rules.h"

#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/session/ship_loadout.h"
#include "support/alloc/allocation_counter.h"

namespace voidhaul::game {
namespace {

using H = savegame::HullClass;

ShipLoadout ship(H hull, std::optional<std::uint16_t> hold = std::nullopt, std::string key = {}) {
    ShipLoadout s;
    s.hull = hull;
    s.cargo_capacity = hold;
    s.mod_hull_key = std::move(key);
    return s;
}

TEST(HullRules, ScaleHold) {
    const struct {
        std::uint16_t capacity, percent, held;
    } kCases[] = {{65535, 150, 65535}, {100, 150, 150}, {51, 150, 76}, {43690, 150, 65535}, {43691, 150, 65535},
                  {65534, 150, 65535}, {150, 200, 300},   {0, 1000, 0},  {65535, 100, 65535}, {6553, 1000, 65530}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " x " << c.percent);
        EXPECT_EQ(scale_hold(c.capacity, c.percent), c.held);
    }
    EXPECT_EQ(hull_cargo_limit_at(H::dozeva, false, 150), 100);
    EXPECT_EQ(hull_cargo_limit_at(H::dozeva, true, 150), 150);
    EXPECT_EQ(hull_cargo_limit_at(H::zadave, true, 200), 300);
    EXPECT_EQ(hull_cargo_limit_at(H::none, true, 150), 0);
}

TEST(HullRules, ShipOfNoClass) {
    test::GameStateGuard guard;
    detail::cargo_expansion_percent_storage() = 200;
    detail::jump_drive_tank_storage() = 9;
    const ShipLoadout s = ship(H::none, 80);
    EXPECT_EQ(ship_hull_cargo_limit_in_effect(s, true), 0);
    EXPECT_FALSE(ship_has_cargo_expansion(s));
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 200);
    EXPECT_EQ(ship_jump_drive_tank(s), 9);
}

TEST(HullRules, RecordedHold) {
    test::GameStateGuard guard;
    EXPECT_EQ(ship_cargo_limit(ship(H::zadave, 225)), 225);
    detail::cargo_expansion_percent_storage() = 200;
    EXPECT_EQ(ship_cargo_limit(ship(H::zadave, 225)), 300);
    EXPECT_EQ(ship_cargo_limit(ship(H::zadave, 150)), 150);  // no expansion: the hold stands
    EXPECT_EQ(ship_cargo_limit(ship(H::dozeva)), std::nullopt);
    EXPECT_FALSE(ship_has_cargo_expansion(ship(H::dozeva)));
    EXPECT_TRUE(ship_has_cargo_expansion(ship(H::dozeva, 101)));
    EXPECT_FALSE(ship_has_cargo_expansion(ship(H::dozeva, 100)));
    EXPECT_EQ(ship_hull_cargo_limit_in_effect(ship(H::zadave), true), 300);
    EXPECT_EQ(ship_hull_cargo_limit_in_effect(ship(H::zadave), false), 150);
}

TEST(HullRules, OverrideCapacityWhileShipModsAreInEffect) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    HullProfile over = test::override_of(3);
    over.cargo_capacity = 80;
    registry.overrides[3] = over;
    const ShipLoadout tug = ship(H::zaziz, 75);
    EXPECT_EQ(ship_cargo_limit(tug), 75);  // mods off: the override is ignored
    registry.ship_mods_in_effect = true;
    EXPECT_EQ(ship_cargo_limit(tug), 120);
    EXPECT_EQ(ship_cargo_limit(ship(H::zaziz, 50)), 80);  // not expanded against its own 50
    EXPECT_EQ(ship_hull_cargo_limit_in_effect(tug, false), 80);
}

TEST(HullRules, FittedNewItemDecidesThePercent) {
    test::GameStateGuard guard;
    detail::cargo_expansion_percent_storage() = 200;
    NewItemDef big = test::new_item("m/big", ItemBay::cargo_expansion);
    big.cargo_expansion_percent = 5000;
    NewItemDef plain = test::new_item("m/plain", ItemBay::cargo_expansion);
    NewItemDef other_bay = test::new_item("m/drive", ItemBay::jump_drive);
    other_bay.cargo_expansion_percent = 400;
    detail::new_item_registry_storage().items = {big, plain, other_bay};
    ShipLoadout s = ship(H::zadave, 225);

    s.mod_items = {{ItemBay::cargo_expansion, "m/big"}};
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 200);  // new items not in effect
    detail::new_items_in_effect_storage() = true;
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 1000);
    s.mod_items = {{ItemBay::cargo_expansion, "m/plain"}};
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 150);
    s.mod_items = {{ItemBay::cargo_expansion, "m/drive"}};  // an item of another bay does not count
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 200);
}

TEST(HullRules, PerHullValues) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    registry.overrides[3] = test::override_of(3);
    detail::hull_cargo_expansion_percents_storage() = {{"zaziz", 300}, {"player_hulls.zaziz", 400}, {"zadave", 120}};
    detail::hull_jump_drive_tanks_storage() = {{"zaziz", 8}, {"player_hulls.zaziz", 12}};
    const ShipLoadout tug = ship(H::zaziz, 75);
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(tug), 300);
    EXPECT_EQ(ship_jump_drive_tank(tug), 8);
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(ship(H::zadave)), 120);
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(ship(H::dozeva)), 150);
    registry.ship_mods_in_effect = true;  // the override's layer key rules over its plain key
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(tug), 400);
    EXPECT_EQ(ship_jump_drive_tank(tug), 12);

    NewItemDef drive = test::new_item("m/drive", ItemBay::jump_drive);
    drive.jump_drive_jumps = 99;
    drive.hull_jump_drive_jumps = {{"player_hulls.zaziz", 20}, {"zaziz", 3}};
    detail::new_item_registry_storage().items = {drive};
    detail::new_items_in_effect_storage() = true;
    ShipLoadout fitted = tug;
    fitted.mod_items = {{ItemBay::jump_drive, "m/drive"}};
    EXPECT_EQ(ship_jump_drive_tank(fitted), 20);  // the layer key wins though listed first
    registry.ship_mods_in_effect = false;
    EXPECT_EQ(ship_jump_drive_tank(fitted), 3);
    fitted.hull = H::dozeva;
    EXPECT_EQ(ship_jump_drive_tank(fitted), 60);  // its own 99, clamped
    drive.jump_drive_jumps.reset();
    drive.hull_jump_drive_jumps.clear();
    detail::new_item_registry_storage().items = {drive};
    detail::jump_drive_tank_storage() = 9;
    EXPECT_EQ(ship_jump_drive_tank(fitted), 6);
}

TEST(HullRules, UnofferedModHullTakesTheStockTankButKeepsItsPercent) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    test::register_hull(test::mod_hull_on(3, "m/tug"));
    registry.ship_mods_in_effect = true;
    registry.multiplayer = true;
    detail::hull_cargo_expansion_percents_storage() = {{"m/tug", 250}};
    detail::hull_jump_drive_tanks_storage() = {{"m/tug", 15}};
    const ShipLoadout s = ship(H::zaziz, 75, "m/tug");
    EXPECT_EQ(ship_jump_drive_tank(s), 6);
    EXPECT_EQ(ship_cargo_expansion_percent_in_effect(s), 250);
    registry.profiles[4].session_offered = true;
    EXPECT_EQ(ship_jump_drive_tank(s), 15);
}

TEST(HullRules, ModHullKeyOfAnotherClassIsTheStockHull) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    HullProfile big = test::mod_hull_on(3, "m/tug");
    big.cargo_capacity = 500;
    test::register_hull(big);
    registry.ship_mods_in_effect = true;
    const ShipLoadout s = ship(H::dozeva, 150, "m/tug");
    EXPECT_EQ(ship_hull_cargo_limit_in_effect(s, false), 100);
    EXPECT_TRUE(ship_has_cargo_expansion(s));
    EXPECT_EQ(ship_cargo_limit(s), 150);
}

TEST(HullRules, PercentAndTankAllocateAtMostOneShortString) {
    test::GameStateGuard guard;
    auto& registry = detail::hull_profile_registry();
    registry.overrides[3] = test::override_of(3);
    registry.ship_mods_in_effect = true;
    detail::hull_cargo_expansion_percents_storage() = {{"zadave", 120}, {"player_hulls.zaziz", 400}};
    detail::hull_jump_drive_tanks_storage() = {{"player_hulls.zaziz", 12}};
    NewItemDef hold = test::new_item("m/hold", ItemBay::cargo_expansion);
    hold.hull_cargo_expansion_percents = {{"player_hulls.zaziz", 500}};
    detail::new_item_registry_storage().items = {hold};
    detail::new_items_in_effect_storage() = true;
    ShipLoadout tug = ship(H::zaziz, 75);
    ShipLoadout fitted = tug;
    fitted.mod_items = {{ItemBay::cargo_expansion, "m/hold"}};
    for (const ShipLoadout* s : {&tug, &fitted}) {
        const long before = test::allocations();
        const std::uint16_t percent = ship_cargo_expansion_percent_in_effect(*s);
        EXPECT_LE(test::allocations() - before, 1);
        const long between = test::allocations();
        const std::int32_t tank = ship_jump_drive_tank(*s);
        EXPECT_LE(test::allocations() - between, 1);
        EXPECT_EQ(tank, 12);
        EXPECT_EQ(percent, s == &tug ? 400 : 500);
    }
}

}  // namespace
}  // namespace voidhaul::game
