#include "screens/cockpit_view_rules.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

TEST(CockpitViews, FKeysAndTurretSeatCycle) {
    EXPECT_EQ(cockpit_view_for_fkey(1, {false, false}), 0);
    EXPECT_EQ(cockpit_view_for_fkey(4, {false, false}), 3);
    EXPECT_FALSE(cockpit_view_for_fkey(6, {true, false}));
    EXPECT_FALSE(cockpit_view_for_fkey(5, {false, false}));
    EXPECT_EQ(cockpit_view_for_fkey(5, {true, false}), 4);

    const std::vector<bool> seats{false, true, true};
    EXPECT_EQ(flight_cycle_turret_seat(0, seats, true), 5);
    EXPECT_EQ(flight_cycle_turret_seat(5, seats, false), 6);
    EXPECT_FALSE(flight_cycle_turret_seat(0, {false, false}, true));
    EXPECT_FALSE(flight_cycle_turret_seat(0, {}, true));
    EXPECT_EQ(flight_cycle_turret_seat(4, {true}, true), 4);

    EXPECT_EQ(flight_view_group(3), 0);
    EXPECT_EQ(flight_view_group(4), 1);
    EXPECT_EQ(flight_view_group(5), 2);
    EXPECT_EQ(flight_view_group(11), 1);
    EXPECT_EQ(turret_seat_plaque(2), "Turret 3");
}

TEST(CockpitViews, OffsetsAndOrigins) {
    EXPECT_EQ(windshield_projection_origin({}, 0), (cockpit::HudRegion{160, 100, 160, 100}));
    EXPECT_EQ(view_projection_offset_y({}, 0), 0.0f);
    const std::vector<std::int16_t> one{-12};
    EXPECT_EQ(windshield_projection_origin(one, 5), (cockpit::HudRegion{160, 88, 160, 88}));
    const std::vector<std::int16_t> two{-10, 6};
    EXPECT_EQ(view_projection_offset_y(two, 5), -10.0f);  // group 2 past the list: offsets[0]
    EXPECT_EQ(crosshair_view_offset_y(two, 4), 16.0f);
    EXPECT_EQ(crosshair_view_offset_y({}, 4), 0.0f);
}

TEST(CockpitViews, ProjectionIntoARegion) {
    sim::GameObject eye;
    const cockpit::HudRegion centre{160, 100, 160, 100};
    const ProjectedSprite ahead = project_world_sprite(eye, {10.0f, 5.0f, 100.0f}, 4.0f, 2.0f, centre, 194.0f);
    ASSERT_TRUE(ahead.visible);
    EXPECT_NEAR(ahead.x, 160.0f + 19.4f, 1e-3f);
    EXPECT_NEAR(ahead.y, 100.0f - 9.7f, 1e-3f);
    EXPECT_FALSE(project_world_sprite(eye, {}, 4.0f, 1.0f, centre, 194.0f).visible);
    const ProjectedSprite beside = project_world_sprite(eye, {10.0f, 0.0f, 0.0f}, 4.0f, 1.0f, centre, 194.0f);
    EXPECT_FALSE(beside.visible);
    EXPECT_EQ(beside.x, 0.0f);
}

}  // namespace
}  // namespace voidhaul::screens
