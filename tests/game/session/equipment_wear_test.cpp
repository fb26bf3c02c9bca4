// The flight's wear carried back into the loadout.
#include "game/session/equipment_wear.h"

#include <gtest/gtest.h>

namespace voidhaul::game {
namespace {

TEST(EquipmentWear, DrivesGeneratorsAndFittedComponentsAreStored) {
    sim::EquipmentCondition condition;
    for (int i = 0; i < 9; ++i) condition.mobility.damage[static_cast<std::size_t>(i)] = i * 10;
    condition.generators.resize(2);
    condition.generators[1].damage_percent = 35.0f;
    condition.scanner = {true, 15.0f};
    condition.jump_drive = {false, 90.0f};  // not fitted in flight: the loadout's value stays

    ShipLoadout loadout;
    loadout.generator_damage_pct = {1, 2, 3};
    loadout.jump_drive_damage_pct = 5.0f;
    store_equipment_condition(condition, loadout);
    EXPECT_EQ(loadout.drive_damage_pct, (std::array<float, 9>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(loadout.generator_damage_pct, (std::vector<float>{0.0f, 35.0f}));
    EXPECT_EQ(loadout.scanner_damage_pct, 15.0f);
    EXPECT_EQ(loadout.jump_drive_damage_pct, 5.0f);
}

}  // namespace
}  // namespace voidhaul::game
