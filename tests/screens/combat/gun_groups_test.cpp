#include "screens/combat/gun_groups.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using Layout = sim::PlayerHardpointLayout;

TEST(HardpointClassification, FollowsTheGunTableAndItsFallbacks) {
    Layout layout;  // no entries anywhere
    Layout listed;
    listed.gun_turret[6] = Layout::kForward;
    listed.gun_turret[9] = Layout::kForward;
    listed.gun_turret[2] = 3;
    listed.gun_turret[12] = 1;
    listed.gun_bay[12] = 0;
    listed.gun_turret[13] = 9;
    listed.gun_bay[13] = 2;
    const struct {
        const char* name;
        const Layout* layout;
        std::int32_t hardpoint;
        HardpointClass expected;
    } kCases[] = {
        {"no entry, hardpoint 1", &layout, 1, {HardpointRole::kForward}},
        {"no entry, hardpoint 4", &layout, 4, {HardpointRole::kForward}},
        {"no entry, hardpoint 0", &layout, 0, {}},
        {"no entry, hardpoint 5", &layout, 5, {HardpointRole::kTurret, 0, 0}},
        {"no entry, hardpoint 6", &layout, 6, {HardpointRole::kTurret, 0, 1}},
        {"no entry, hardpoint 7", &layout, 7, {HardpointRole::kTurret, 0, 2}},
        {"no entry, hardpoint 8", &layout, 8, {HardpointRole::kTurret, 1, 0}},
        {"above 31", &layout, 32, {}},
        {"forward entry 6", &listed, 6, {HardpointRole::kForward}},
        {"forward entry beyond 8", &listed, 9, {}},
        {"seat below 5 without position", &listed, 2, {HardpointRole::kTurret, 3, 2}},
        {"seat with a position entry", &listed, 12, {HardpointRole::kTurret, 1, 0}},
        {"seat above 7", &listed, 13, {HardpointRole::kTurret, 9, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classify_hardpoint(*c.layout, c.hardpoint), c.expected);
    }
}

TEST(HardpointClassification, OnlyGunPositionsOfSeatsUpToSevenHaveSwitches) {
    Layout layout;
    layout.gun_turret[13] = 9;
    ForwardGunSwitches forward{};
    TurretGunSwitches turret{};
    EXPECT_EQ(gun_switch(classify_hardpoint(layout, 3), 3, forward, turret), &forward[2]);
    EXPECT_EQ(gun_switch(classify_hardpoint(layout, 5), 5, forward, turret), &turret[0][0]);
    EXPECT_EQ(gun_switch(classify_hardpoint(layout, 7), 7, forward, turret), &turret[0][1]);
    EXPECT_EQ(gun_switch(classify_hardpoint(layout, 6), 6, forward, turret), nullptr);
    EXPECT_EQ(gun_switch(classify_hardpoint(layout, 13), 13, forward, turret), nullptr);
}

const GunMounts kThreeGuns = {{4, 1, 0}, {4, 2, 0}, {7, 3, 0}};

TEST(GunGroups, GroupsFollowTheLowestForwardHardpoint) {
    const GunMounts mounts = {{7, 3, 0}, {4, 2, 0}, {4, 1, 0}, {9, 5, 0}};
    std::array<std::uint8_t, 8> types{};
    ASSERT_EQ(forward_gun_group_types(mounts, Layout{}, types), 2);
    EXPECT_EQ(types[0], 4);
    EXPECT_EQ(types[1], 7);
}

TEST(GunGroups, ForwardStepRunsThroughTheCombinations) {
    ForwardGunSwitches s{1, 1, 1, 1, 1, 1, 1, 1};
    const struct {
        const char* name;
        std::array<std::uint8_t, 3> on;
    } kSteps[] = {{"all off", {0, 0, 0}}, {"first type", {1, 1, 0}}, {"second type", {0, 0, 1}}, {"all", {1, 1, 1}}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        advance_gun_enable_mask(s, kThreeGuns, Layout{});
        EXPECT_EQ((std::array<std::uint8_t, 3>{s[0], s[1], s[2]}), step.on);
    }
    EXPECT_EQ(s[3], 1);  // no gun there: untouched
}

TEST(GunGroups, OneTypeTogglesAllForwardGuns) {
    const GunMounts mounts = {{4, 1, 0}, {4, 2, 0}};
    ForwardGunSwitches s{1, 0, 1, 1, 1, 1, 1, 1};  // mixed counts as off
    advance_gun_enable_mask(s, mounts, Layout{});
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], 1);
    advance_gun_enable_mask(s, mounts, Layout{});
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 0);
}

TEST(GunGroups, ToggleFlipsEachGunOfTheGroup) {
    ForwardGunSwitches s{1, 0, 1, 1, 1, 1, 1, 1};
    toggle_gun_group(s, kThreeGuns, 0, Layout{});
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 1);
    EXPECT_EQ(s[2], 1);
    toggle_gun_group(s, kThreeGuns, 2, Layout{});
    EXPECT_EQ(s[2], 1);
}

TEST(GunGroups, WheelMask) {
    const GunMounts five_types = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}};
    const struct {
        const char* name;
        GunMounts mounts;
        bool grouping;
        std::uint32_t mask;
    } kCases[] = {{"no guns", {}, true, 0u},
                  {"two groups", kThreeGuns, true, 3u},
                  {"four groups", five_types, true, 15u},
                  {"ungrouped", kThreeGuns, false, 7u},
                  {"turret guns are not offered", {{4, 5, 0}, {4, 2, 0}}, false, 2u}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flight_gun_toggle_mask(c.mounts, Layout{}, c.grouping), c.mask);
    }
}

TEST(GunGroups, TurretSeatStepsItsTwoPositions) {
    TurretGunSwitches s{};
    for (auto& seat : s) seat = {1, 1};
    const GunMounts mounts = {{4, 8, 0}, {7, 10, 0}};  // seat 1, positions 0 and 2
    const std::array<std::array<std::uint8_t, 2>, 4> expected = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    for (const auto& e : expected) {
        advance_turret_gun_enable_mask(s, mounts, 1, Layout{});
        EXPECT_EQ(s[1], e);
    }
    EXPECT_EQ(s[0], (std::array<std::uint8_t, 2>{1, 1}));
    Layout layout;
    layout.seats[1] = {20, 21, 22};  // the layout's bays win over the fallback hardpoints
    const GunMounts bays = {{4, 20, 0}, {4, 22, 0}};
    advance_turret_gun_enable_mask(s, bays, 1, layout);
    EXPECT_EQ(s[1], (std::array<std::uint8_t, 2>{0, 0}));
}

}  // namespace
}  // namespace voidhaul::screens
