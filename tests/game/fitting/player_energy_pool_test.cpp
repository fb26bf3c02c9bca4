#include "game/fitting/player_energy_pool.h"

#include <gtest/gtest.h>

#include "game/fitting/hull_profile.h"

namespace voidhaul::game {
namespace {

std::vector<energy::GeneratorComponent> generators() {
    energy::GeneratorComponent main;
    main.id = 1;
    main.capacity = 100;
    main.recharge = 4030;  // 10.0 a second
    energy::GeneratorComponent booster;
    booster.id = 4;
    booster.capacity = 50;
    booster.recharge = 1209;  // 3.0 a second
    return {main, booster};
}

ShipLoadout loadout(savegame::HullClass hull, std::optional<std::uint8_t> level) {
    ShipLoadout l;
    l.hull = hull;
    l.engine_level = level;
    return l;
}

TEST(PlayerEnergyPool, SumsTheGeneratorsOfTheEngineLevel) {
    // Level 1: two of component 1, one each of 4 and 5; 5 is not in the list.
    const EnergyPool pool = player_energy_pool(loadout(savegame::HullClass::dozeva, 1), generators(), nullptr);
    EXPECT_FLOAT_EQ(pool.capacity, 250.0f);
    EXPECT_NEAR(pool.recharge, 2 * 4030 / 402.98102 + 1209 / 402.98102, 1e-3);
}

TEST(PlayerEnergyPool, AnOverrideForTheHullAndLevelWins) {
    EnginePoolOverrides overrides;
    const HullProfile* profile = hull_profile(savegame::HullClass::zaziz);
    ASSERT_NE(profile, nullptr);
    overrides.pools[profile->stock_slot][1] = EnergyPool{999.0f, 7.0f};
    const struct {
        const char* name;
        savegame::HullClass hull;
        std::optional<std::uint8_t> level;
        float capacity;
    } kCases[] = {
        {"hull and level overridden", savegame::HullClass::zaziz, 1, 999.0f},
        {"another level", savegame::HullClass::zaziz, 0, 200.0f},
        {"another hull", savegame::HullClass::dozeva, 1, 250.0f},
        {"no engine level", savegame::HullClass::zaziz, std::nullopt, 200.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(player_energy_pool(loadout(c.hull, c.level), generators(), &overrides).capacity, c.capacity);
    }
}

TEST(PlayerEnergyPool, NoGeneratorsGiveAnEmptyPool) {
    const EnergyPool pool = player_energy_pool(loadout(savegame::HullClass::dozeva, 3), {}, nullptr);
    EXPECT_EQ(pool.capacity, 0.0f);
    EXPECT_EQ(pool.recharge, 0.0f);
}

}  // namespace
}  // namespace voidhaul::game
