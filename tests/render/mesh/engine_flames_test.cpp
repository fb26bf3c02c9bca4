#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "render/mesh/engine_flames.h"

namespace voidhaul {
namespace {

using render::MeshFlameRamp;
using Rgb = std::array<std::uint8_t, 3>;

TEST(EngineFlames, Ramps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        MeshFlameRamp ramp;
        float t;
        Rgb rgb;
    } kCases[] = {
        {"warm top", MeshFlameRamp::Hot, 1, {255, 255, 218}},
        {"warm bottom", MeshFlameRamp::Hot, 0, {48, 16, 0}},
        {"warm 0.8", MeshFlameRamp::Hot, 0.8f, {255, 206, 47}},
        {"warm negative", MeshFlameRamp::Hot, -1, {48, 16, 0}},
        {"warm NaN", MeshFlameRamp::Hot, nan, {48, 16, 0}},
        {"warm infinity", MeshFlameRamp::Hot, inf, {48, 16, 0}},
        {"warm 2.5", MeshFlameRamp::Hot, 2.5f, {255, 255, 218}},
        {"cool top", MeshFlameRamp::Cool, 1, {255, 255, 255}},
        {"cool bottom", MeshFlameRamp::Cool, 0, {0, 20, 32}},
        {"any other value is cool", static_cast<MeshFlameRamp>(7), 0, {0, 20, 32}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render::mesh_flame_ramp_rgb(c.ramp, c.t), c.rgb);
    }
}

TEST(EngineFlames, RampOfTheHullsOwnFlames) {
    const std::uint8_t pixels[] = {200, 100, 40, 255,   // reddish
                                   40, 100, 200, 255,   // bluish
                                   200, 100, 200, 255,  // neither: red equals blue
                                   100, 80, 60, 255,    // neither: too grey
                                   40, 100, 200, 0,     // transparent: skipped
                                   210, 90, 30, 255};   // reddish
    render::MeshFlameColourCount counts;
    render::mesh_flame_count_colours(pixels, 6, counts);
    EXPECT_EQ(counts.bluish, 1u);
    EXPECT_EQ(counts.reddish, 2u);
    EXPECT_EQ(render::mesh_flame_ramp_of(counts), MeshFlameRamp::Hot);
    render::mesh_flame_count_colours(pixels + 4, 1, counts);  // counts accumulate
    EXPECT_EQ(render::mesh_flame_ramp_of(counts), MeshFlameRamp::Cool);  // a tie
    render::mesh_flame_count_colours(nullptr, 6, counts);
    EXPECT_EQ(counts.bluish, 2u);
    EXPECT_EQ(render::mesh_flame_ramp_of({}), MeshFlameRamp::Cool);
}

TEST(EngineFlames, Texels) {
    std::uint8_t t[4];
    render::mesh_flame_streak_texel(MeshFlameRamp::Hot, 0.5f, 0.5f, t);
    const Rgb core = render::mesh_flame_ramp_rgb(MeshFlameRamp::Hot, 0.95f);
    EXPECT_EQ((std::array<std::uint8_t, 4>{t[0], t[1], t[2], t[3]}),
              (std::array<std::uint8_t, 4>{core[0], core[1], core[2], 255}));
    for (const auto& [u, v] : {std::pair{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.02f}}) {
        render::mesh_flame_streak_texel(MeshFlameRamp::Hot, u, v, t);
        EXPECT_EQ((std::array<std::uint8_t, 4>{t[0], t[1], t[2], t[3]}), (std::array<std::uint8_t, 4>{}));
    }

    render::mesh_flame_disc_texel(MeshFlameRamp::Cool, 0, 0, t);
    const Rgb centre = render::mesh_flame_ramp_rgb(MeshFlameRamp::Cool, 0.85f);
    EXPECT_EQ(t[0], centre[0]);
    EXPECT_EQ(t[3], 255);
    render::mesh_flame_disc_texel(MeshFlameRamp::Cool, 0.8f, 0, t);
    const Rgb ring = render::mesh_flame_ramp_rgb(MeshFlameRamp::Cool, 0.306f);
    EXPECT_EQ(t[3], 128);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(t[c], ring[std::size_t(c)] * 0.5, 0.5 + 1e-9);
    render::mesh_flame_disc_texel(MeshFlameRamp::Cool, 0, 1, t);
    EXPECT_EQ(t[3], 0);

    EXPECT_EQ(render::mesh_flame_core_heat(0.2f), 1.0f);
    EXPECT_NEAR(render::mesh_flame_core_heat(0.5f), 0.95f, 1e-6);
    EXPECT_NEAR(render::mesh_flame_core_heat(0.8f), 0.52f, 1e-6);
    EXPECT_NEAR(render::mesh_flame_core_heat(1.0f), 0.05f, 1e-6);
    EXPECT_EQ(render::mesh_flame_core_heat(1.5f), 0.05f);
}

TEST(EngineFlames, Pictures) {
    const render::ModelImage none = render::build_flame_streak(MeshFlameRamp::Hot, 0, 32);
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.rgba.empty());
    EXPECT_TRUE(render::build_flame_disc(MeshFlameRamp::Hot, -1).rgba.empty());
    const render::ModelImage disc = render::build_flame_disc(MeshFlameRamp::Hot, 32);
    EXPECT_EQ(disc.rgba.size(), 4096u);
    const render::ModelImage streak = render::build_flame_streak(MeshFlameRamp::Cool, 128, 32);
    ASSERT_EQ(streak.rgba.size(), 128u * 32u * 4u);
    std::uint8_t t[4];
    render::mesh_flame_streak_texel(MeshFlameRamp::Cool, (40 + 0.5f) / 128, (16 + 0.5f) / 32, t);
    EXPECT_EQ(streak.rgba[(16 * 128 + 40) * 4 + 3], t[3]);
    EXPECT_EQ(streak.rgba[(16 * 128 + 40) * 4 + 2], t[2]);
}

TEST(EngineFlames, Shapes) {
    using render::MeshGlowMode;
    const struct {
        const char* name;
        MeshGlowMode mode;
        bool afterburner;
        float throttle;
        render::MeshFlameShape shape;
    } kCases[] = {
        {"off with the afterburner", MeshGlowMode::Off, true, 1, {}},
        {"afterburner mode, afterburner on", MeshGlowMode::Afterburner, true, 0, {true, 1, 1, 1}},
        {"afterburner mode, afterburner off", MeshGlowMode::Afterburner, false, 1, {}},
        {"original at half throttle", MeshGlowMode::Original, false, 0.5f, {true, 0.12f, 0.625f, 0.14f}},
        {"original over full throttle", MeshGlowMode::Original, false, 3, {true, 0.2f, 0.8f, 0.22f}},
        {"original at NaN throttle", MeshGlowMode::Original, false, std::nanf(""), {true, 0.04f, 0.45f, 0.06f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const render::MeshFlameShape s = render::mesh_flame_shape(c.mode, c.afterburner, c.throttle);
        EXPECT_EQ(s.visible, c.shape.visible);
        EXPECT_FLOAT_EQ(s.length, c.shape.length);
        EXPECT_FLOAT_EQ(s.width, c.shape.width);
        EXPECT_FLOAT_EQ(s.intensity, c.shape.intensity);
    }
    for (int setting : {0, 3, -1}) EXPECT_EQ(render::mesh_glow_mode_from_setting(setting), MeshGlowMode::Original);
    EXPECT_EQ(render::mesh_glow_mode_from_setting(1), MeshGlowMode::Afterburner);
    EXPECT_EQ(render::mesh_glow_mode_from_setting(2), MeshGlowMode::Off);
}

TEST(EngineFlames, Shimmer) {
    const float first = render::mesh_flame_shimmer(42, 1, 0, 0);
    for (std::uint64_t t = 1; t < 67; ++t) EXPECT_EQ(render::mesh_flame_shimmer(42, 1, 0, t), first);
    bool changed = false;
    for (std::uint64_t step = 1; step < 8; ++step)
        changed = changed || render::mesh_flame_shimmer(42, 1, 0, step * 67) != first;
    EXPECT_TRUE(changed);
    EXPECT_NE(render::mesh_flame_shimmer(42, 1, 1, 0), first);
    EXPECT_EQ(render::mesh_flame_shimmer(42, 1, 0x10000, 0), first);  // only the low 16 bits of the channel
    for (std::uint32_t id = 0; id < 200; ++id) {
        const float s = render::mesh_flame_shimmer(id, id % 3, id % 2, id * 1000);
        EXPECT_GE(s, -1.0f);
        EXPECT_LT(s, 1.0f);
    }
}

render::MeshCamera looking_along_z() {
    render::MeshCamera c;
    c.centre_x = 160;
    c.centre_y = 100;
    c.focal = 160;
    return c;
}

TEST(EngineFlames, Geometry) {
    const render::MeshCamera cam = looking_along_z();
    const sim::Matrix3x3 upright;  // model y (the nose) along world +z, away from the camera
    render::ModelExhaust e;  // at the origin, pointing back (model -y): at the camera
    e.position[1] = -1;
    // Radius 0 on a model of radius 2: re = 0.07, the full length 0.525.
    const render::MeshFlameQuads q = render::mesh_flame_geometry(cam, {0, 0, 50}, upright, 1, e, 2, 1, 1);
    ASSERT_TRUE(q.visible);
    EXPECT_NEAR(q.disc_depth[0], 49 - 0.07f, 1e-4);
    EXPECT_NEAR(q.streak_depth[1], 49 - 0.525f - 0.07f, 1e-4);
    // Looking into the nozzle: the disc only, its half-size 0.9 x focal x re / depth.
    EXPECT_EQ(q.streak_alpha, 0.0f);
    EXPECT_EQ(q.disc_alpha, 1.0f);
    EXPECT_NEAR(q.disc[1][0] - 160, 0.9 * 160 * 0.07 / 49, 1e-4);
    EXPECT_NEAR(q.disc[2][1] - 100, 0.9 * 160 * 0.07 / 49 / 1.2, 1e-4);

    // Seen from the side (the flame along world x): the streak only, from the nozzle to the tail.
    render::ModelExhaust side;
    side.direction[0] = 1;
    side.direction[1] = 0;
    side.flame_radius = 0.5f;
    side.flame_length = 4;
    const render::MeshFlameQuads s = render::mesh_flame_geometry(cam, {0, 0, 40}, upright, 2, side, 2, 1, 1);
    ASSERT_TRUE(s.visible);
    EXPECT_EQ(s.disc_alpha, 0.0f);
    EXPECT_EQ(s.streak_alpha, 1.0f);
    const float tail_x = 160 + 160 * 8.0f / 40;  // length 4 at scale 2
    EXPECT_NEAR((s.streak[1][0] + s.streak[3][0]) / 2, tail_x, 1e-3);
    EXPECT_NEAR(s.streak[1][1] - s.streak[3][1], 2 * 160 * 1.0 / 40 / 1.2, 1e-3);  // half-width 1 at the tail
    // The nozzle end reaches 0.6 of its half-width behind the nozzle.
    EXPECT_NEAR((s.streak[0][0] + s.streak[2][0]) / 2, 160 - 0.6 * 160 * 1.0 / 40, 1e-3);

    // Pointing away from the camera: neither part.
    render::ModelExhaust away;
    away.direction[1] = 1;
    const render::MeshFlameQuads a = render::mesh_flame_geometry(cam, {0, 0, 50}, upright, 1, away, 2, 1, 1);
    EXPECT_EQ(a.streak_alpha, 0.0f);
    EXPECT_EQ(a.disc_alpha, 0.0f);
}

TEST(EngineFlames, NearPlane) {
    const render::MeshCamera cam = looking_along_z();
    const sim::Matrix3x3 upright;
    render::ModelExhaust e;  // points at the camera
    EXPECT_FALSE(render::mesh_flame_geometry(cam, {0, 0, 0.5f}, upright, 1, e, 2, 1, 1).visible);
    e.flame_length = 10;
    e.flame_radius = 0.1f;
    // The nozzle at depth 3, the tail would be at -7: pulled in to 99 % of the way to the plane.
    const render::MeshFlameQuads q = render::mesh_flame_geometry(cam, {0, 0, 3}, upright, 1, e, 2, 1, 1);
    ASSERT_TRUE(q.visible);
    EXPECT_NEAR(q.streak_depth[1] + 0.1f, 3 - 2 * 0.99f, 1e-5);
    EXPECT_FALSE(render::mesh_flame_geometry(cam, {0, 0, 50}, upright, 0, e, 2, 1, 1).visible);
    EXPECT_FALSE(render::mesh_flame_geometry(cam, {0, 0, 50}, upright, 1, e, 2, 1, 0).visible);
    EXPECT_FALSE(render::mesh_flame_geometry(cam, {0, 0, 50}, upright, 1, e, 2, -1, 1).visible);
}

}  // namespace
}  // namespace voidhaul
