#include "screens/combat/weapon_selection.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

guns::MissileType round_type(int id, std::string type_name = "MISLTYPE") {
    guns::MissileType m;
    m.id = static_cast<std::uint8_t>(id);
    m.type_name = std::move(type_name);
    return m;
}

guns::MissileType mod_type(int id, std::string family, std::uint8_t code = guns::kFamilyMissile) {
    guns::MissileType m = round_type(id);
    m.has_family = true;
    m.family = code;
    m.family_name = std::move(family);
    return m;
}

struct Ship {
    std::vector<guns::MissileType> types{round_type(1, "TORPTYPE"), round_type(2), round_type(4)};
    std::vector<savegame::LauncherMount> launchers{{50, 1, 0}};
    guns::OrdnanceSet carried;
    sim::PlayerHardpointLayout layout;

    Ship() {
        carried.set(2);
        carried.set(4);
    }
    std::pair<int, int> forward(int ordnance, int tractor) const {
        advance_weapon_selection(ordnance, tractor, types, launchers, carried, layout, nullptr);
        return {ordnance, tractor};
    }
    std::pair<int, int> back(int ordnance, int tractor) const {
        retreat_weapon_selection(ordnance, tractor, types, launchers, carried, layout, nullptr);
        return {ordnance, tractor};
    }
};

TEST(WeaponSelection, CyclesDfHsWithoutATractor) {
    const Ship ship;
    EXPECT_EQ(ship.forward(4, -1), std::make_pair(2, -1));
    EXPECT_EQ(ship.forward(2, -1), std::make_pair(4, -1));
}

TEST(WeaponSelection, CyclesThroughAForwardTractorBothWays) {
    Ship ship;
    ship.launchers.push_back({52, 2, 0});
    EXPECT_EQ(ship.forward(4, -1), std::make_pair(2, -1));
    EXPECT_EQ(ship.forward(2, -1), std::make_pair(2, 1));
    EXPECT_EQ(ship.forward(2, 1), std::make_pair(4, -1));
    EXPECT_EQ(ship.back(4, -1), std::make_pair(4, 1));
    EXPECT_EQ(ship.back(4, 1), std::make_pair(2, -1));
    EXPECT_EQ(ship.back(2, -1), std::make_pair(4, -1));
    EXPECT_TRUE(weapon_selection_valid(4, 1, ship.types, ship.launchers, ship.carried, ship.layout, nullptr));
    EXPECT_FALSE(weapon_selection_valid(4, 0, ship.types, ship.launchers, ship.carried, ship.layout, nullptr));
}

TEST(WeaponSelection, ForwardLaunchersOnly) {
    Ship ship;
    ship.carried.set(1);
    ship.launchers = {{51, 6, 0}};
    ship.layout.launcher_turret[6] = 1;  // a turret's
    EXPECT_FALSE(ship_can_launch_ordnance(1, ship.types, ship.launchers, ship.carried, ship.layout, nullptr));
    ship.launchers = {{51, 0, 0}};
    sim::PlayerHardpointLayout unknown;
    EXPECT_TRUE(ship_can_launch_ordnance(1, ship.types, ship.launchers, ship.carried, unknown, nullptr));
    ship.launchers = {{51, 5, 0}};
    EXPECT_FALSE(ship_can_launch_ordnance(1, ship.types, ship.launchers, ship.carried, unknown, nullptr));
    EXPECT_FALSE(ship_can_launch_ordnance(1, ship.types, {{51, 40, 0}}, ship.carried, unknown, nullptr));
}

TEST(WeaponSelection, NothingLaunchableFallsBackToNone) {
    Ship ship;
    ship.carried.reset();
    EXPECT_EQ(ship.forward(4, -1), std::make_pair(-1, -1));
    EXPECT_EQ(ship.back(4, -1), std::make_pair(-1, -1));
    int ordnance = 4;
    advance_selected_ordnance(ordnance, ship.types, ship.launchers, ship.carried, ship.layout, nullptr);
    EXPECT_EQ(ordnance, -1);
}

TEST(OrdnanceCycle, StockIdsFirstThenModsByFamily) {
    const std::vector<guns::MissileType> types{
        mod_type(6, "torpedo", guns::kFamilyTorpedo), mod_type(7, "missile"),    mod_type(9, "zeta"),
        mod_type(8, "alpha"),  mod_type(10, "decoy", guns::kFamilyDecoy), round_type(0), round_type(2)};
    EXPECT_EQ(ordnance_cycle_order(types), (std::vector<int>{1, 4, 2, 5, 3, 0, 7, 6, 8, 9}));
}

TEST(OrdnanceCycle, DecoysAreNeverLaunched) {
    guns::OrdnanceSet carried;
    carried.set(10);
    const std::vector<guns::MissileType> types{mod_type(10, "decoy", guns::kFamilyDecoy)};
    std::vector<guns::LauncherType> launcher_types(1);
    launcher_types[0].id = 60;
    launcher_types[0].family = "decoy";
    EXPECT_FALSE(ship_can_launch_ordnance(10, types, {{60, 1, 0}}, carried, {}, &launcher_types));
}

TEST(OrdnanceForId, TheFirstTypeOfAnId) {
    std::vector<guns::MissileType> types{round_type(3), round_type(3)};
    types[1].short_name = "second";
    EXPECT_EQ(ordnance_for_id(types, 3), &types[0]);
    EXPECT_EQ(ordnance_for_id(types, 4), nullptr);
}

}  // namespace
}  // namespace voidhaul::screens
