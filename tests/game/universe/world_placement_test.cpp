#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/stock_records.h"
#include "game/universe/world_placement.h"

namespace voidhaul::game {
namespace {

using sim::Vector3;

// Base 5 hosted by nav 3 (companion sphere 12 of body 2); base 6 only in a base record; base
// 7's nav point (nav 4) names a body sphere that does not exist.
std::vector<sectors::System> systems() {
    sectors::System s = test::stock_system(0, "A");
    s.spheres = {test::sphere(2, 1000, 2000, 3000, 500), test::sphere(12, 0, 0, 0, 0, 3, 1, 5),
                 test::sphere(13, 0, 0, 0, 0, 4, 1, 7)};
    sectors::BaseRecord b6, b7;
    b6.code = 6;
    b6.x = 10;
    b7.code = 7;
    b7.y = 20;
    s.bases = {b6, b7};
    return {s};
}

TEST(WorldPlacement, BaseAndLaunchPositions) {
    const auto all = systems();
    const BaseSystemMap map = {{5, 0}, {6, 0}, {7, 0}, {8, 1}};
    EXPECT_EQ(base_world_position(5, map, all), (Vector3{1000, 2000, 3000}));
    EXPECT_EQ(launch_position_for_base(5, map, all), (Vector3{1000, 9000, 3000}));
    EXPECT_EQ(base_world_position(6, map, all), (Vector3{10, 0, 0}));
    EXPECT_FALSE(base_world_position(7, map, all));  // the record is not consulted
    EXPECT_FALSE(launch_position_for_base(7, map, all));
    EXPECT_EQ(base_record_position(all[0], 7), (Vector3{0, 20, 0}));
    EXPECT_FALSE(base_world_position(8, map, all));  // system index past the list
    EXPECT_FALSE(sector_index_for_base(8, map, all));
    EXPECT_FALSE(base_world_position(9, map, all));
}

TEST(WorldPlacement, ExpansionBaseIds) {
    std::vector<sectors::System> all = systems();
    all[0].bases[0].code = 60;
    all[0].bases[1].code = 255;
    all[0].spheres[1].nav_object = 60;
    all[0].spheres.push_back(test::sphere(14, 0, 0, 0, 0, 255, 1, 60));  // no nav number
    std::vector<sectors::System> unchanged = all;
    normalize_system_base_ids(unchanged, false);
    EXPECT_EQ(unchanged, all);
    normalize_system_base_ids(all, true);
    EXPECT_EQ(all[0].bases[0].code, 59);
    EXPECT_EQ(all[0].bases[1].code, 255);
    EXPECT_EQ(all[0].spheres[1].nav_object, 59);
    EXPECT_EQ(all[0].spheres[3].nav_object, 60);
}

TEST(WorldPlacement, NearestPlacedBaseAndNavPositions) {
    sectors::System s = test::stock_system(0, "A");
    s.bases.resize(4);
    s.bases[0].code = 255;
    s.bases[1].code = 1;
    s.bases[1].x = 100;
    s.bases[2].code = 2;
    s.bases[2].x = -100;
    s.bases[3].code = 3;
    s.bases[3].x = 10;
    EXPECT_EQ(nearest_placed_base_code(s, {}, {0, 0, 0}), std::optional<std::uint8_t>(3));
    EXPECT_EQ(nearest_placed_base_code(s, {true, true, true, false}, {0, 0, 0}), std::optional<std::uint8_t>(1));
    EXPECT_EQ(nearest_placed_base_code(s, {true, false}, {0, 0, 0}), std::optional<std::uint8_t>(3));
    EXPECT_FALSE(nearest_placed_base_code(test::stock_system(1, "B"), {}, {}));

    // Nav 2 on body 4 (no sphere), then again on body 1 (a sphere): the later one answers.
    s.spheres = {test::sphere(14, 0, 0, 0, 0, 2), test::sphere(11, 0, 0, 0, 0, 2), test::sphere(1, 5, 6, 7)};
    EXPECT_EQ(nav_point_world_position(s, 2), (Vector3{5, 6, 7}));
    EXPECT_FALSE(nav_point_world_position(s, 3));
}

TEST(Autopilot, NearRangeAndArrival) {
    EXPECT_FALSE(autopilot_distance_allows({0, 0, 0}, {11700, 0, 0}));
    EXPECT_TRUE(autopilot_distance_allows({0, 0, 0}, {11700.5f, 0, 0}));
    EXPECT_TRUE(autopilot_navpoint_near(nullptr, {0, 0, 0}, {11700, 0, 0}));
    EXPECT_FALSE(autopilot_navpoint_near(nullptr, {0, 0, 0}, {11701, 0, 0}));

    const auto arrival = autopilot_arrival({0, 0, 0}, {20000, 0, 0});
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->point, (Vector3{8301, 0, 0}));
    EXPECT_EQ(arrival->facing, (Vector3{1, 0, 0}));
    const sectors::System s = test::stock_system(0, "A");
    for (const Vector3 target : {Vector3{0.001f, 0, 0}, Vector3{0, 0, 0}}) {
        EXPECT_FALSE(autopilot_arrival({0, 0, 0}, target));
        EXPECT_FALSE(autopilot_drop_out_point(&s, {0, 0, 0}, target, 1));
        EXPECT_FALSE(autopilot_run_end(&s, {0, 0, 0}, target, 1));
    }
    // A line that cannot be walked gives nothing instead of an endless search.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(autopilot_drop_out_point(&s, {0, 0, 0}, {nan, 0, 0}, 1));
    EXPECT_FALSE(autopilot_drop_out_point(&s, {0, 0, 0}, {inf, 0, 0}, 1));
    EXPECT_FALSE(autopilot_run_end(&s, {nan, 0, 0}, {0, 0, 0}, 1));
}

TEST(Autopilot, RunsStopAtTheFirstNewZone) {
    sectors::System s = test::stock_system(0, "A");
    // Sphere 0: target zone at x 100000 (radius 20000); sphere 1: another zone at x 50000.
    s.spheres = {test::sphere(0, 100000, 0, 0, 20000), test::sphere(1, 50000, 0, 0, 5000)};
    const Vector3 start{0, 0, 0};

    const auto end = autopilot_run_end(&s, start, {100000, 0, 0}, 1000);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->at_zone_edge);
    EXPECT_EQ(end->zone_kind, other_zone);
    EXPECT_EQ(end->zone, &s.spheres[1]);
    EXPECT_EQ(end->point, (Vector3{46000, 0, 0}));
    EXPECT_EQ(end->facing, (Vector3{1, 0, 0}));

    const auto direct = autopilot_run_end(&s, {60000, 0, 0}, {100000, 0, 0}, 1000);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->zone_kind, target_zone);
    EXPECT_EQ(direct->point, (Vector3{81000, 0, 0}));

    // Start and target in one zone: 11699 short of the target.
    const auto inside = autopilot_run_end(&s, {90000, 0, 0}, {110000, 0, 0}, 1000);
    ASSERT_TRUE(inside);
    EXPECT_FALSE(inside->at_zone_edge);
    EXPECT_EQ(inside->zone, nullptr);
    EXPECT_EQ(inside->point, (Vector3{98301, 0, 0}));
    EXPECT_TRUE(autopilot_navpoint_near(&s, {90000, 0, 0}, {110000, 0, 0}));
    EXPECT_FALSE(autopilot_navpoint_near(&s, {0, 0, 0}, {110000, 0, 0}));

    // A step of 0 uses 100; a very long line samples at length / 100000.
    EXPECT_EQ(autopilot_drop_out_point(&s, start, {100000, 0, 0}, 0)->point, (Vector3{45100, 0, 0}));
    sectors::System far = test::stock_system(1, "F");
    far.spheres = {test::sphere(0, 8000000, 0, 0, 30000)};
    EXPECT_EQ(autopilot_drop_out_point(&far, {0, 0, 0}, {20000000, 0, 0}, 1)->point, (Vector3{7970200, 0, 0}));
    EXPECT_FALSE(autopilot_drop_out_point(nullptr, start, {100000, 0, 0}, 1));
}

TEST(Autopilot, AsteroidZonesAndHazards) {
    sectors::System s = test::stock_system(0, "A");
    // Scene groups pair with the body spheres in order; a deactivate section marks a field.
    s.spheres = {test::sphere(0, 100000, 0, 0, 20000), test::sphere(1, 50000, 0, 0, 5000)};
    sectors::ScenRecord plain, field;
    plain.nav_key = 0;
    field.nav_key = 1;
    field.deactivate_section = 4;
    s.scenes = {plain, field};
    EXPECT_EQ(autopilot_run_end(&s, {0, 0, 0}, {100000, 0, 0}, 1000)->zone_kind, asteroid_zone);
    EXPECT_EQ(asteroid_field_zone_index(s, {50000, 0, 0}), std::optional<std::uint64_t>(1));
    EXPECT_TRUE(inside_asteroid_field(s, {51000, 0, 0}));
    EXPECT_FALSE(inside_asteroid_field(s, {100000, 0, 0}));
    EXPECT_TRUE(asteroid_hazard_near(&s, {50000, 0, 0}));
    EXPECT_FALSE(asteroid_hazard_near(nullptr, {50000, 0, 0}));
}

TEST(WorldPlacement, JumpConnections) {
    sectors::System s = test::stock_system(0, "A");
    s.spheres = {test::sphere(4, 100, 0, 0), test::sphere(6, -100, 0, 0)};
    s.jumps = {test::jump(9, 3), test::jump(4, 1)};
    s.optional_jumps = {test::jump(6, 2)};
    sectors::RouteLocks open, locked;
    locked.all = true;
    EXPECT_EQ(jump_connection_for_nav(s, 5, open)->destination, 1);
    EXPECT_FALSE(jump_connection_for_nav(s, 10, open));  // no sphere 9
    EXPECT_EQ(jump_connection_for_nav(s, 7, open)->position, (Vector3{-100, 0, 0}));
    EXPECT_FALSE(jump_connection_for_nav(s, 7, locked));
    float d = 0;
    EXPECT_EQ(nearest_jump_connection(s, {0, 0, 0}, open, &d)->nav, 5);  // equal distance: the earlier
    EXPECT_EQ(d, 100.0f);
    EXPECT_EQ(nearest_jump_connection(s, {-50, 0, 0}, open)->nav, 7);
}

TEST(WorldPlacement, ZoneDistanceIsStrict) {
    const sectors::SphrRecord s = test::sphere(0, 0, 0, 0, 1000);
    EXPECT_FALSE(inside_zone(s, {1000, 0, 0}));
    EXPECT_TRUE(inside_zone(s, {999.9f, 0, 0}));
    EXPECT_FALSE(inside_zone(s, {800, 800, 0}));  // 800 + 275 = 1075
    EXPECT_TRUE(inside_zone(s, {100, 600, 0}));   // 600 + 34.375
    EXPECT_FALSE(inside_zone(test::sphere(0, 0, 0, 0, 40000), {1, 0, 0}));  // read as signed 16 bits
}

}  // namespace
}  // namespace voidhaul::game
