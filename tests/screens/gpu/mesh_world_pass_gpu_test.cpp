#include <gtest/gtest.h>

#include <memory>

#include "render/mesh/mesh_scene_fixture.h"
#include "screens/space/mesh_collectors.h"
#include "sim/npc/ship.h"
#include "support/log_capture.h"

// The flight's world pass on the software Vulkan device.
namespace voidhaul::screens {
namespace {

class MeshWorldPassGpuTest : public test::MeshPassTest {
protected:
    // A scene whose plain 2D pass is open over the target, as the flight draw has it.
    SceneDraw open_scene(gpu::CommandBuffer* cb) {
        SceneDraw s;
        s.command_buffer = cb;
        s.target = target;
        s.target_width = test::kTargetWidth;
        s.target_height = test::kTargetHeight;
        s.meshes = renderer;
        gpu::ColorTargetInfo colour;
        colour.texture = target;
        colour.load_op = gpu::LoadOp::Load;
        colour.store_op = gpu::StoreOp::Store;
        s.pass = gpu::begin_render_pass(cb, &colour, 1, nullptr);
        return s;
    }
    static EncounterShipAssets one_hull() {
        EncounterShipAssets hulls;
        EncounterHullGpu hull;
        hull.stats.ship_class = "TESTHULL";
        hull.frames.resize(1);
        hull.stats.radius = 8.0f;
        hulls.hull_gpu.push_back(hull);
        return hulls;
    }
};

TEST_F(MeshWorldPassGpuTest, BoxModeDrawsNpcShipsAsBoxesAndLeavesTheOwnHullASprite) {
    ASSERT_NE(make_renderer(), nullptr);
    clear_target();
    sim::World world;
    auto npc = std::make_unique<sim::NpcShip>();
    npc->hull_index = 0;
    npc->position = {0, 0, 100};
    npc->orientation = test::turned(0.6f, -0.4f);
    const std::uint32_t npc_id = world.add(std::move(npc)).id;
    sim::GameObject own;
    own.id = 99;
    own.position = {-60, 0, 100};
    const OwnHullSprite own_hull{&own, 0, false, 0.0f};
    const EncounterShipAssets hulls = one_hull();
    sim::GameObject eye;
    const render::MeshCamera camera =
        mesh_camera_for_view(eye, cockpit::HudRegion{0, 0, 320, 200}, ViewProjection{}, CanvasFrame{});

    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    SceneDraw s = open_scene(cb);
    const std::vector<MeshShip> ships =
        collect_mesh_ships(s, render::ShipMeshMode::Box, world, hulls, &own_hull, camera, ViewProjection{}, 0);
    ASSERT_EQ(ships.size(), 1u);  // the own hull gets no box
    EXPECT_EQ(ships[0].id, npc_id);
    EXPECT_EQ(ships[0].model, render::mesh_renderer_synthetic_ship(renderer));
    EXPECT_FLOAT_EQ(ships[0].scale, 8.0f);
    ASSERT_TRUE(begin_world_pass(s, false));
    EXPECT_TRUE(s.mesh_pass);
    draw_mesh_ships(s, ships, camera, mesh_ship_look_for(s, false, false, 0, nullptr, 0));
    end_world_pass(s);
    EXPECT_FALSE(s.mesh_pass);
    gpu::end_render_pass(s.pass);
    finish(cb);

    const std::vector<std::uint8_t> rgba = picture();
    EXPECT_NE(test::pixel(rgba, test::kTargetWidth, 160, 100), test::kBackground);
    EXPECT_EQ(test::pixel(rgba, test::kTargetWidth, 44, 100), test::kBackground);  // where the own hull is
    EXPECT_EQ(test::pixel(rgba, test::kTargetWidth, 5, 5), test::kBackground);
}

TEST_F(MeshWorldPassGpuTest, AFailedDepthTargetFallsBackToSpritesKeepingThePicture) {
    ASSERT_NE(make_renderer(), nullptr);
    clear_target();
    test::LogCapture log;
    gpu::inject_fault_always(gpu::FaultPoint::CreateTexture, "no depth memory");
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    SceneDraw s = open_scene(cb);
    EXPECT_FALSE(begin_world_pass(s, false));
    ASSERT_NE(s.pass, nullptr);  // the 2D pass is open again
    EXPECT_FALSE(s.mesh_pass);
    EXPECT_FALSE(begin_world_pass(s, false));
    MeshShip ship;
    ship.model = render::mesh_renderer_synthetic_ship(renderer);
    ship.position = {0, 0, 100};
    ship.scale = 8.0f;
    ship.view_depth = 100.0f;
    sim::GameObject eye;
    const render::MeshCamera camera =
        mesh_camera_for_view(eye, cockpit::HudRegion{0, 0, 320, 200}, ViewProjection{}, CanvasFrame{});
    draw_mesh_ships(s, {ship}, camera, MeshShipLook{});  // no world pass: nothing
    gpu::end_render_pass(s.pass);
    finish(cb);
    gpu::reset_fault_injection();
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("ship meshes: the depth target could not be created") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    const std::vector<std::uint8_t> rgba = picture();
    for (const auto& [x, y] : {std::pair{160u, 100u}, std::pair{0u, 0u}, std::pair{319u, 199u}})
        EXPECT_EQ(test::pixel(rgba, test::kTargetWidth, x, y), test::kBackground);  // loaded, not cleared
}

}  // namespace
}  // namespace voidhaul::screens
