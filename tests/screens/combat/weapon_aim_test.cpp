#include "screens/combat/weapon_aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/gun_types.h"

namespace voidhaul::screens {
namespace {

using test::bolt_gun;

// Entry 0 a Laser, 1 a Mass Driver.
const std::vector<guns::GunType> kGuns{bolt_gun(1000.0f, 2.0f), bolt_gun(800.0f, 1.5f)};

sim::GameObject at(float z) {
    sim::GameObject o;
    o.position = {0.0f, 0.0f, z};
    return o;
}

TEST(IttsLeadPoints, OneMarkPerGunTypeInHardpointOrder) {
    const sim::PlayerHardpointLayout layout;
    const struct {
        const char* name;
        std::vector<savegame::GunMount> mounts;
        std::array<bool, 8> enabled;
        std::array<int, 3> guns;
    } kCases[] = {
        {"two lasers and a mass driver", {{0, 1, 0}, {0, 2, 0}, {1, 3, 0}}, {true, true, true}, {0, 1, -1}},
        {"first laser off", {{0, 1, 0}, {0, 2, 0}}, {false, true}, {0, -1, -1}},
        {"only type off leaves its place", {{0, 1, 0}, {1, 2, 0}}, {false, true}, {-1, 1, -1}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto marks = compute_itts_lead_points(at(0.0f), 0.0f, at(500.0f), {}, c.mounts, kGuns, c.enabled, layout);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(marks[i].gun, c.guns[i]) << i;
        EXPECT_EQ(marks[3].gun, -1);
    }
}

TEST(IttsLeadPoints, SolvesTheInterceptAndRefusesWhatCannotReach) {
    const sim::PlayerHardpointLayout layout;
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    const std::array<bool, 8> on{true};
    EXPECT_FALSE(compute_itts_lead_points(at(0.0f), 0.0f, at(0.0f), {}, mounts, kGuns, on, layout)[0].valid);

    const auto far = compute_itts_lead_points(at(0.0f), 0.0f, at(2500.0f), {}, mounts, kGuns, on, layout)[0];
    EXPECT_FALSE(far.valid);
    EXPECT_EQ(far.point, sim::Vector3{});
    EXPECT_EQ(far.gun, 0);

    // A target 1000 ahead crossing at 100/s: the bolt meets it where it will be.
    const auto crossing =
        compute_itts_lead_points(at(0.0f), 0.0f, at(1000.0f), {100.0f, 0.0f, 0.0f}, mounts, kGuns, on, layout)[0];
    ASSERT_TRUE(crossing.valid);
    const float t = crossing.point.x / 100.0f;
    EXPECT_NEAR(std::hypot(crossing.point.x, 1000.0f), 1000.0f * t, 0.5f);

    guns::GunType beam = bolt_gun(0.0f, 0.0f);
    beam.beam = true;
    beam.beam_range = 600.0f;
    const std::vector<guns::GunType> beams{beam};
    EXPECT_TRUE(compute_itts_lead_points(at(0.0f), 0.0f, at(600.0f), {}, mounts, beams, on, layout)[0].valid);
    EXPECT_FALSE(compute_itts_lead_points(at(0.0f), 0.0f, at(601.0f), {}, mounts, beams, on, layout)[0].valid);
}

TEST(TurretLead, AimsByTheRelativeVelocity) {
    const sim::PlayerHardpointLayout layout;
    const std::vector<savegame::GunMount> mounts{{1, 6, 0}, {0, 5, 0}};  // turret 0 by the stock rule
    sim::Vector3 aim{9.0f, 9.0f, 9.0f};
    // The target moves exactly with the shooter: aim straight at it.
    EXPECT_TRUE(turret_lead_aim_point({}, {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}, {50.0f, 0.0f, 0.0f}, mounts,
                                      kGuns, 0, layout, aim));
    EXPECT_EQ(aim, (sim::Vector3{0.0f, 0.0f, 1000.0f}));
    // The lowest hardpoint's gun (the Laser, 2000 reach) decides.
    EXPECT_FALSE(turret_lead_aim_point({}, {}, {0.0f, 0.0f, 2100.0f}, {}, mounts, kGuns, 0, layout, aim));
    EXPECT_FALSE(turret_lead_aim_point({}, {}, {0.0f, 0.0f, 100.0f}, {}, mounts, kGuns, 1, layout, aim));
}

TEST(GunReach, ForwardAndTurretRanges) {
    const sim::PlayerHardpointLayout layout;
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}, {1, 2, 0}, {0, 7, 0}};
    EXPECT_EQ(forward_gun_max_range(mounts, kGuns, {false, true}, layout), 1200.0f);
    EXPECT_EQ(forward_gun_max_range(mounts, kGuns, {true, true}, layout), 2000.0f);
    EXPECT_EQ(forward_gun_max_range({}, kGuns, {true}, layout), 0.0f);
    EXPECT_EQ(turret_gun_max_range(mounts, kGuns, 0, layout), 2000.0f);
    EXPECT_EQ(turret_gun_max_range(mounts, kGuns, 1, layout), 0.0f);
}

TEST(SpriteScale, ClampsAndDividesByTheDistanceBeyondTheBias) {
    EXPECT_EQ(world_sprite_scale_fixed(2, 10, 5.9f, 100.4f), 1536);
    EXPECT_EQ(world_sprite_scale_fixed(2, 10, 20.7f, 100.4f), 320);
    EXPECT_EQ(explosion_sprite_scale_fixed(2, 10, 5.9f, 100.4f), 1024);
    EXPECT_EQ(world_sprite_scale_fixed(-2, 0, 5.0f, 100.0f), 0);
    EXPECT_EQ(world_sprite_scaled_width_px(256.0f, 10), 10.0f);
    EXPECT_EQ(world_sprite_scaled_width_px(0.0f, 10), 0.0f);
    EXPECT_EQ(world_sprite_scaled_width_px(128.0f, -1), 0.0f);
}

}  // namespace
}  // namespace voidhaul::screens
