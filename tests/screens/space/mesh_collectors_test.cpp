#include "screens/space/mesh_collectors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/mesh/engine_flames.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

TEST(MeshModelKeys, StemsAndPrefixes) {
    const struct {
        const char* name;
        const char* prefix;
        const char* want;
    } kCases[] = {
        {"ASTROID1.IFF", "ROCK_", "ROCK_ASTROID1"},
        {"astroid2.iff", "ROCK_", "ROCK_ASTROID2"},
        {"X.IFF", "POD_", "POD_X"},
        {"ABCDEFGHI.IFF", "BASE_", ""},  // nine characters
        {"AB CD.IFF", "BASE_", ""},      // a blank
        {".IFF", "DEBRIS_", ""},         // four characters: kept, and the point fails
        {"", "MISSILE_", ""},
        {"TORP-2_A", "MISSILE_", "MISSILE_TORP-2_A"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mesh_model_key(c.prefix, c.name), c.want);
    }
    EXPECT_EQ(ship_lod_key(0x1234, 1), 0x123401u);
}

TEST(MeshTumble, SplitmixAxesDifferPerSlot) {
    std::uint64_t state = 0;
    EXPECT_EQ(splitmix64_next(state), 0xE220A8397B1DCDAFull);  // the generator's published first output
    const std::uint64_t stamp = 123'456'789;
    const sim::Matrix3x3 a = tumble_orientation(stamp ^ (std::uint64_t{0} << 56), 0.25);
    const sim::Matrix3x3 b = tumble_orientation(stamp ^ (std::uint64_t{1} << 56), 0.25);
    EXPECT_NE(a, b);
    EXPECT_EQ(tumble_orientation(stamp, 0.25), a);  // the same object turns the same way
    EXPECT_EQ(tumble_orientation(stamp, 3.0), sim::Matrix3x3{});  // whole turns: back at rest
    for (int i = 0; i < 3; ++i) {
        const float len = std::sqrt(a.m[3 * i] * a.m[3 * i] + a.m[3 * i + 1] * a.m[3 * i + 1] + a.m[3 * i + 2] * a.m[3 * i + 2]);
        EXPECT_NEAR(len, 1.0f, 1e-5f);
    }
}

TEST(MeshFlames, FactorsClampTheThrottle) {
    const render::MeshFlameShape high = render::mesh_flame_shape(render::MeshGlowMode::Original, false, 1.5f);
    EXPECT_FLOAT_EQ(high.length, 0.2f);
    EXPECT_FLOAT_EQ(high.width, 0.8f);
    EXPECT_FLOAT_EQ(high.intensity, 0.22f);
    const render::MeshFlameShape low = render::mesh_flame_shape(render::MeshGlowMode::Original, false, -0.1f);
    EXPECT_FLOAT_EQ(low.length, 0.04f);
    EXPECT_FLOAT_EQ(low.width, 0.45f);
    EXPECT_FLOAT_EQ(low.intensity, 0.06f);
    EXPECT_FALSE(render::mesh_flame_shape(render::MeshGlowMode::Afterburner, false, 1.0f).visible);
    EXPECT_FLOAT_EQ(render::mesh_flame_shape(render::MeshGlowMode::Afterburner, true, 0.0f).length, 1.0f);
}

TEST(MeshCollectors, NothingWithoutARendererAndMarksCleared) {
    SceneDraw scene;
    AsteroidFieldState field;
    field.rocks[0].active = true;
    std::vector<bool> meshed(3, true);
    sim::GameObject viewer;
    const render::MeshCamera camera;
    EXPECT_TRUE(collect_mesh_rocks(scene, render::ShipMeshMode::On, render::MeshObjectScope::All, field, {4, 4}, viewer,
                                   camera, ViewProjection{}, 0, meshed)
                    .empty());
    EXPECT_EQ(meshed, std::vector<bool>(7, false));
    sim::World world;
    EncounterShipAssets hulls;
    EXPECT_TRUE(collect_mesh_ships(scene, render::ShipMeshMode::Box, world, hulls, nullptr, camera, ViewProjection{}, 0)
                    .empty());
    std::vector<unsigned> ids{5};
    EXPECT_TRUE(collect_mesh_pods(scene, render::ShipMeshMode::On, render::MeshObjectScope::All, {}, viewer, camera,
                                  ViewProjection{}, 0, 0, ids)
                    .empty());
    EXPECT_TRUE(ids.empty());
    std::vector<bool> rounds;
    sim::Projectile pool[4];
    collect_mesh_missiles(scene, render::ShipMeshMode::On, render::MeshObjectScope::All, pool, 4, viewer, camera,
                          ViewProjection{}, 0, 0, rounds);
    EXPECT_EQ(rounds, std::vector<bool>(4, false));
}

TEST(MeshWorldPass, WithoutARendererThePassStaysOpen) {
    SceneDraw scene;
    EXPECT_FALSE(begin_world_pass(scene, false));
    EXPECT_FALSE(scene.mesh_pass);
    MeshShip ship;
    EXPECT_FALSE(draw_mesh_ship_alone(scene, ship, render::MeshCamera{}, MeshShipLook{}, 1));
}

TEST(MeshWorldPass, SunDirectionAndLook) {
    std::vector<sectors::SunsRecord> suns{{"PLANET", 1, 2, 3, 0}, {"SUN", 0, 0, 0, 0}, {"SUNB", -4, 0, 3, 0}};
    const auto dir = system_sun_direction(suns);
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(dir->x, -4.0f);
    EXPECT_FALSE(system_sun_direction({{"SUN", 0, 0, 0, 0}}).has_value());
    SceneDraw scene;
    const MeshShipLook look = mesh_ship_look_for(scene, true, true, 7, &suns, 5'000'123'456);
    EXPECT_TRUE(look.sun_present);
    EXPECT_FALSE(look.palette_look);  // no renderer
    EXPECT_EQ(look.glow_mode, 0);
    EXPECT_EQ(look.time_ms, 5000u);
    EXPECT_FALSE(mesh_ship_look_for(scene, false, false, 2, &suns, 0).sun_present);
    EXPECT_EQ(mesh_ship_lighting(MeshShipLook{}, sim::Matrix3x3{}), render::default_ship_lighting());
}

TEST(MeshWorldPass, CameraOfAView) {
    sim::GameObject viewer;
    viewer.position = {1, 2, 3};
    const render::MeshCamera c = mesh_camera_for_view(viewer, cockpit::HudRegion{10, 20, 110, 80}, ViewProjection{},
                                                      CanvasFrame{400});
    EXPECT_EQ(c.centre_x, 60.0f);
    EXPECT_EQ(c.centre_y, 50.0f);
    EXPECT_EQ(c.focal, 194.0f);
    EXPECT_EQ(c.far_plane, 43240.0f);
    EXPECT_EQ(c.canvas_width, 400.0f);
    EXPECT_EQ(c.canvas_x_offset, 40.0f);
    EXPECT_EQ(c.position[2], 3.0f);
}

}  // namespace
}  // namespace voidhaul::screens
