#include "screens/cameras/view_rules.h"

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

std::vector<std::optional<CockpitHullAssets>> cockpits_with_offsets(std::vector<std::int16_t> offsets) {
    std::vector<std::optional<CockpitHullAssets>> cockpits(2);
    cockpits[1].emplace();
    cockpits[1]->projection_offsets = std::move(offsets);
    cockpits[1]->has_projection_offsets = !cockpits[1]->projection_offsets.empty();
    return cockpits;
}

TEST(CockpitViews, FlownOriginAndForwardWindow) {
    const auto cockpits = cockpits_with_offsets({-20, 4});
    EXPECT_EQ(flown_projection_origin(cockpits, 1, 4), (cockpit::HudRegion{160, 104, 160, 104}));
    EXPECT_EQ(flown_projection_origin(cockpits, 0, 4), (cockpit::HudRegion{160, 100, 160, 100}));
    EXPECT_EQ(flown_projection_origin(cockpits, 7, 0), (cockpit::HudRegion{160, 100, 160, 100}));

    sim::GameObject eye;
    const struct {
        const char* name;
        std::size_t slot;
        sim::Vector3 target;
        bool on;
    } kCases[] = {
        {"straight ahead", 1, {0.0f, 0.0f, 100.0f}, true},
        {"at the observer", 1, {0.0f, 0.0f, 0.0f}, false},
        {"at 90 degrees", 1, {100.0f, 0.0f, 0.0f}, false},
        {"behind", 1, {0.0f, 0.0f, -100.0f}, false},
        {"x 318.9", 1, {158.9f, 0.0f, 194.0f}, true},
        {"x 319.5", 1, {159.5f, 0.0f, 194.0f}, false},
        {"x -0.5", 1, {-160.5f, 0.0f, 194.0f}, false},
        // The centre row is 80 with the offset -20: 79 up still lands on row 1.
        {"79 rows up", 1, {0.0f, 79.0f, 194.0f}, true},
        {"81 rows up", 1, {0.0f, 81.0f, 194.0f}, false},
        {"81 rows up without a cockpit", 0, {0.0f, 81.0f, 194.0f}, true},
        {"118.5 rows down", 1, {0.0f, -118.5f, 194.0f}, true},
        {"120 rows down", 1, {0.0f, -120.0f, 194.0f}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(target_on_forward_cockpit_view(cockpits, c.slot, eye, c.target), c.on);
    }
}

TEST(CockpitViews, LockWarningOrLight) {
    CockpitHullAssets plain;
    CockpitHullAssets lit{};
    lit.lock_light = render::CpuDrawItem{};
    const struct {
        const char* name;
        const CockpitHullAssets* cockpit;
        bool suppressed, enabled, warning, light_lit;
        bool want_warning, want_light;
    } kCases[] = {
        {"suppressed", &lit, true, true, true, true, false, false},
        {"no cockpit", nullptr, false, true, true, true, true, false},
        {"no light picture", &plain, false, true, true, true, true, false},
        {"own light lit", &lit, false, true, true, true, false, true},
        {"own light disabled", &lit, false, false, true, true, false, false},
        {"own light dark", &lit, false, true, true, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const LockDraw draw = lock_draw(c.cockpit, c.suppressed, c.enabled, c.warning, c.light_lit);
        EXPECT_EQ(draw.scope_warning, c.want_warning);
        EXPECT_EQ(draw.light, c.want_light);
    }
}

}  // namespace
}  // namespace voidhaul::screens
