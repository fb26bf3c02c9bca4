#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "input/graphics_settings.h"
#include "input/mesh_settings.h"
#include "platform/os/perf_scope.h"
#include "render/mesh/mesh_scene_fixture.h"
#include "support/draw_recorder.h"
#include "support/space_view_scene.h"

// The space view on the software Vulkan device with the mesh renderer: the world pass is
// opened only outside Classic, the draw uploads nothing, and a hull without cockpit art draws
// nothing.
namespace voidhaul::screens {
namespace {

int sprite_tag;
gpu::Texture* sprite_texture() { return reinterpret_cast<gpu::Texture*>(&sprite_tag); }

std::uint32_t scope_calls(const char* name) {
    for (std::int32_t i = 0; i < perf::g_perf_log.scope_count; ++i)
        if (std::strcmp(perf::g_perf_log.scopes[static_cast<std::size_t>(i)].name, name) == 0)
            return perf::g_perf_log.scopes[static_cast<std::size_t>(i)].count;
    return 0;
}

class SpaceViewDrawGpuTest : public test::MeshPassTest {
protected:
    // Box meshes outside Classic over a cleared target; the settings come back afterwards.
    void SetUp() override {
        test::MeshPassTest::SetUp();
        g_iShipMeshes = 2;
        g_iExperienceMode = 1;
        ASSERT_NE(make_renderer(), nullptr);
        clear_target();
    }
    void TearDown() override {
        g_iExperienceMode = experience_;
        g_iShipMeshes = meshes_;
        test::MeshPassTest::TearDown();
    }
    // One NPC ship straight ahead drawn as the renderer's box, over a cleared target, with
    // the plain 2D pass open as the flight draw has it.
    std::unique_ptr<test::SpaceViewScene> scene(gpu::CommandBuffer* cb) {
        auto s = std::make_unique<test::SpaceViewScene>();
        s->draw.command_buffer = cb;
        s->draw.target = target;
        s->draw.target_width = test::kTargetWidth;
        s->draw.target_height = test::kTargetHeight;
        s->draw.meshes = renderer;
        gpu::ColorTargetInfo colour;
        colour.texture = target;
        colour.load_op = gpu::LoadOp::Load;
        colour.store_op = gpu::StoreOp::Store;
        s->draw.pass = gpu::begin_render_pass(cb, &colour, 1, nullptr);
        s->ships.hull_gpu.push_back(test::space_view_hull(sprite_texture(), 64, 32));
        s->ships.hull_gpu[0].stats.ship_class = "TESTHULL";
        s->ships.hull_gpu[0].stats.radius = 8.0f;
        test::add_space_view_ship(s->world, {0, 0, 100}, 0);
        s->asteroids.control = true;
        s->asteroids.control_on = true;
        s->asteroids.control_cap = 7;
        return s;
    }
    void draw_and_finish(gpu::CommandBuffer* cb, test::SpaceViewScene& s) {
        s.run();
        gpu::end_render_pass(s.draw.pass);
        finish(cb);
    }

private:
    int experience_ = g_iExperienceMode;
    int meshes_ = g_iShipMeshes;
};

TEST_F(SpaceViewDrawGpuTest, OnlyMeshesOutsideClassicOpenTheTwoWorldPasses) {
    struct Case {
        const char* name;
        int experience;
        int meshes;
        bool world_pass;
    };
    for (const Case& c : {Case{"Classic", 0, 2, false}, Case{"meshes off", 1, 0, false},
                          Case{"Enhanced with boxes", 1, 2, true}}) {
        SCOPED_TRACE(c.name);
        g_iExperienceMode = c.experience;
        g_iShipMeshes = c.meshes;
        clear_target();
        perf::start_session();
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        auto s = scene(cb);
        test::DrawRecorder recorder(s->draw);
        draw_and_finish(cb, *s);
        EXPECT_EQ(scope_calls("draw.mesh.begin_world_pass"), c.world_pass ? 2u : 0u);
        EXPECT_EQ(scope_calls("draw.space.mesh_world_pass"), c.world_pass ? 1u : 0u);
        EXPECT_EQ(recorder.draws().size(), c.world_pass ? 0u : 1u);  // the ship's sprite
        EXPECT_FALSE(s->draw.mesh_pass);
        const std::vector<std::uint8_t> rgba = picture();
        EXPECT_EQ(test::pixel(rgba, test::kTargetWidth, 160, 100) != test::kBackground, c.world_pass);
        perf::stop_session();
    }
}

TEST_F(SpaceViewDrawGpuTest, ADrawUploadsNothing) {
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        // The first frame may make the depth target once; after it a frame makes nothing.
        const gpu::DeviceStats before = gpu::device_stats(device);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        auto s = scene(cb);
        draw_and_finish(cb, *s);
        gpu::wait_for_idle(device);
        const gpu::DeviceStats after = gpu::device_stats(device);
        if (frame == 0) continue;
        EXPECT_EQ(after.textures, before.textures);
        EXPECT_EQ(after.buffers, before.buffers);
        EXPECT_EQ(after.transfer_buffers, before.transfer_buffers);
    }
}

TEST_F(SpaceViewDrawGpuTest, AHullWithoutCockpitArtDrawsNothingAndLeavesTheRocksAlone) {
    perf::start_session();
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    auto s = scene(cb);
    s->cockpits[0].reset();
    s->asteroid_art[0].push_back(test::space_picture(sprite_texture(), 16, 16));
    const std::uint64_t last_update = s->asteroids.last_update_ns;
    const std::int32_t spawned = s->asteroids.spawned;
    test::DrawRecorder recorder(s->draw);
    draw_and_finish(cb, *s);
    EXPECT_EQ(scope_calls("draw.mesh.begin_world_pass"), 0u);
    EXPECT_TRUE(recorder.draws().empty());
    EXPECT_EQ(s->asteroids.last_update_ns, last_update);
    EXPECT_EQ(s->asteroids.spawned, spawned);
    const std::vector<std::uint8_t> rgba = picture();
    for (std::uint32_t y = 0; y < test::kTargetHeight; y += 10)
        for (std::uint32_t x = 0; x < test::kTargetWidth; x += 10)
            ASSERT_EQ(test::pixel(rgba, test::kTargetWidth, x, y), test::kBackground) << x << "," << y;
    perf::stop_session();
}

}  // namespace
}  // namespace voidhaul::screens
