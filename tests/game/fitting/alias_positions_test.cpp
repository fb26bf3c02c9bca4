#include "game/fitting/alias_positions.h"

#include <gtest/gtest.h>

#include "game/game_state_guard.h"
#include "game/mod_records/mod_guns.h"

namespace voidhaul::game {
namespace {

TEST(AliasPositions, StockHullsOverridesAndAliasPositionsStayPut) {
    test::GameStateGuard guard;
    const HullProfile stock = detail::stock_hull_profiles().at(1);
    const HullProfile over = test::override_of(1);
    const HullProfile mod = test::mod_hull_on(1, "m/barge");
    for (std::uint8_t position : {0, 1, 2, 7, 200}) {
        EXPECT_EQ(alias_position_for(stock, position, false), position);
        EXPECT_EQ(alias_position_for(over, position, true), position);
    }
    for (std::uint8_t position : mod.gun_hardpoints) EXPECT_EQ(alias_position_for(mod, position, false), position);
    for (std::uint8_t position : mod.launcher_hardpoints) EXPECT_EQ(alias_position_for(mod, position, true), position);
}

TEST(StockWeaponType, ModGunsStandForTheirAlias) {
    test::GameStateGuard guard;
    set_mod_gun_registry({});
    EXPECT_EQ(stock_weapon_type(5), 5);
    EXPECT_EQ(stock_weapon_type(130), 0);  // no such mod gun
    ModGunRegistry registry;
    registry.guns.resize(3);
    registry.guns[2].type = 130;
    registry.guns[2].alias = 7;
    set_mod_gun_registry(registry);
    EXPECT_EQ(stock_weapon_type(130), 7);
    EXPECT_EQ(stock_weapon_type(131), 0);
}

}  // namespace
}  // namespace voidhaul::game
