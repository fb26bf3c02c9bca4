#include "screens/scene/overlays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/gpu_fixture.h"
#include "render/rgba_image.h"
#include "render/scene_fixture.h"
#include "render/upload_batch.h"
#include "support/flight_screen_rig.h"

// The pointer drawn on the software Vulkan device: its picture lands on whole canvas pixels
// with its hot spot on the pointer.
namespace voidhaul::screens {
namespace {

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class SceneOverlaysGpuTest : public test::GpuTest {};

TEST_F(SceneOverlaysGpuTest, ThePointerCoversItsPictureAroundTheHotSpot) {
    const int experience = g_iExperienceMode;
    render::RgbaImage white = render::blank_rgba(8, 6);
    for (std::size_t i = 0; i < white.pixels.size(); ++i) white.pixels[i] = 255;
    gpu::Texture* cursor = upload_texture(device, white);
    ASSERT_NE(cursor, nullptr);
    render::QuadRenderer* quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
    gpu::Sampler* sampler = nearest_sampler();
    gpu::Texture* target = make_texture(320, 200, gpu::kTextureUsageColorTarget | gpu::kTextureUsageSampler);

    auto rig = std::make_unique<test::FlightScreenRig>();
    rig->current_screen = 0;
    rig->overlay_art.cursor.normal = white;
    rig->overlay_art.cursor.hotspot_x = 4;
    rig->overlay_art.cursor.hotspot_y = 3;
    rig->overlay_art.cursor_texture = cursor;
    rig->pointer_in_canvas = true;
    rig->pointer_u = 100.6f / 320.0f;
    rig->pointer_v = 60.9f / 200.0f;

    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    SceneDraw scene = test::begin_classic_scene(cb, target, quads, nullptr, sampler);
    draw_scene_cursor(rig->context(), scene);
    gpu::end_render_pass(scene.pass);
    finish(cb);
    const std::vector<std::uint8_t> pixels = read(target);

    // Top-left at (100 - 4, 60 - 3), 8 by 6.
    EXPECT_EQ(test::pixel(pixels, 320, 96, 57), kWhite);
    EXPECT_EQ(test::pixel(pixels, 320, 103, 62), kWhite);
    EXPECT_EQ(test::pixel(pixels, 320, 95, 57), kBlack);
    EXPECT_EQ(test::pixel(pixels, 320, 104, 62), kBlack);
    EXPECT_EQ(test::pixel(pixels, 320, 96, 56), kBlack);
    EXPECT_EQ(test::pixel(pixels, 320, 103, 63), kBlack);

    gpu::wait_for_idle(device);
    gpu::release_texture(device, cursor);
    gpu::release_texture(device, target);
    gpu::release_sampler(device, sampler);
    render::quad_renderer_destroy(quads);
    g_iExperienceMode = experience;
}

}  // namespace
}  // namespace voidhaul::screens
