#include "screens/flight/scene_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/hud_settings.h"
#include "render/gpu_fixture.h"
#include "render/gpu_screen.h"
#include "render/scene_fixture.h"
#include "render/upload_batch.h"
#include "support/filled_picture.h"
#include "screens/cockpit/hull_gpu_assets.h"
#include "sim/world/flight_world.h"

// One cockpit frame per view drawn on the software Vulkan device and compared pixel by pixel
// with the picture the steps paint.
namespace voidhaul::screens {
namespace {

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kCover = 0x00FF00FF;
constexpr std::uint32_t kComm = 0xFFFF00FF;
constexpr std::uint32_t kMfd = 0x00FFFFFF;
constexpr std::uint32_t kCrosshair = 0xFFFFFFFF;
constexpr std::uint32_t kViewColours[] = {0xC00000FF, 0x00C000FF, 0x0000C0FF, 0xC0C000FF, 0xC000C0FF};

using Rect = test::PixelRect;
using test::filled;
using test::placed;
// Every picture but the view straddles the window's edge, so the order shows in the pixels.
constexpr Rect kWindow{100, 50, 120, 100};  // transparent in every view picture
constexpr Rect kFrontMfd{90, 60, 20, 20};
constexpr Rect kTurretMfd{90, 90, 20, 20};
constexpr Rect kCommItem{95, 65, 10, 10};
constexpr Rect kMfdItem{215, 140, 10, 10};
constexpr Rect kCross{97, 120, 5, 5};

cockpit::GaugeBox box_of(const Rect& r) {
    return {std::uint16_t(r.x), std::uint16_t(r.y), std::uint16_t(r.x + r.w - 1), std::uint16_t(r.y + r.h - 1)};
}

class FlightSceneDrawGpuTest : public test::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (!device) return;
        g_iPlaquePosition = 1;
        CockpitHullAssets cockpit;
        for (std::size_t slot = 0; slot < 5; ++slot) {
            CockpitViewAssets view;
            view.picture.image = filled(320, 200, kViewColours[slot], &kWindow);
            cockpit.views[slot] = view;
        }
        cockpit.crosshair = placed(kCross, kCrosshair);
        cockpit.mfd_slots = {{box_of(kFrontMfd), 0, 0, 'l'}, {box_of(kTurretMfd), 1, 0, 'l'}};
        cpu.push_back(cockpit);
        gpu = upload_cockpit_gpu_list(device, cpu);
        cover = upload_texture(device, filled(1, 1, kCover));
        upload_draw_items(device, {placed(kCommItem, kComm)}, owned, state.mfd_draw_slots[0].items);
        upload_draw_items(device, {placed(kMfdItem, kMfd)}, owned, state.mfd_draw_slots[1].items);
        state.mfd_draw_slots[0].incoming_comm = true;

        world.player = &world.add(std::make_unique<sim::GameObject>());
        render.cockpits = &cpu;
        refs.cockpits = &gpu;
        refs.world = &world;
        refs.cover_texture = cover;
        quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        sampler = nearest_sampler();
        target = make_texture(320, 200, gpu::kTextureUsageColorTarget);
    }
    void TearDown() override {
        if (device) {
            gpu::wait_for_idle(device);
            release_cockpit_gpu_list(device, gpu);
            release_owned_textures(device, owned);
            gpu::release_texture(device, cover);
            gpu::release_texture(device, target);
            gpu::release_sampler(device, sampler);
            render::quad_renderer_destroy(quads);
        }
        GpuTest::TearDown();
    }

    std::vector<std::uint8_t> frame(int view) {
        state.camera_view = view;
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        SceneDraw scene = test::begin_classic_scene(cb, target, quads, nullptr, sampler);
        const std::uint32_t textures = gpu::device_stats(device).textures;
        draw_flight_scene(scene, 0, state, render, refs);
        EXPECT_EQ(gpu::device_stats(device).textures, textures) << "nothing is uploaded during the draw";
        gpu::end_render_pass(scene.pass);
        finish(cb);
        return read(target);
    }

    std::vector<std::optional<CockpitHullAssets>> cpu;
    std::vector<std::optional<CockpitHullGpuAssets>> gpu;
    TextureOwnerList owned;
    gpu::Texture* cover = nullptr;
    gpu::Texture* target = nullptr;
    gpu::Sampler* sampler = nullptr;
    render::QuadRenderer* quads = nullptr;
    sim::World world;
    FlightState state;
    FlightRenderRefs render;
    FlightSceneRenderRefs refs;
};

TEST_F(FlightSceneDrawGpuTest, EachViewPaintsItsStepsInOrder) {
    const struct {
        int view;
        std::uint32_t picture;
        const Rect* backing;  // the view group's MFD box, filled with the cover texture
        bool mfds;            // comm face, MFD pictures and crosshair
    } cases[] = {
        {0, kViewColours[0], &kFrontMfd, true},
        {1, kViewColours[3], nullptr, false},
        {4, kViewColours[4], &kTurretMfd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const std::vector<std::uint8_t> pixels = frame(c.view);
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                std::uint32_t expected = kBlack;
                if (c.backing && c.backing->contains(x, y)) expected = kCover;
                if (c.mfds && kCommItem.contains(x, y)) expected = kComm;
                if (!kWindow.contains(x, y)) expected = c.picture;
                if (c.mfds && kCross.contains(x, y)) expected = kCrosshair;
                if (c.mfds && kMfdItem.contains(x, y)) expected = kMfd;
                const std::uint32_t got = test::pixel(pixels, 320, std::uint32_t(x), std::uint32_t(y));
                if (got != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FlightSceneDrawGpuTest, UploadKeepsEveryPictureInItsPlace) {
    CockpitHullAssets cockpit;
    cockpit.views[2] = CockpitViewAssets{placed(kMfdItem, kMfd)};
    cockpit.shield_frames = {placed(kCross, kCrosshair), placed(kCommItem, kComm)};
    cockpit.energy_pictures[1] = placed(kCross, kCrosshair);
    cockpit.damage_decals = {placed(kCross, kCrosshair)};
    render::CpuDrawItem atlas;
    atlas.image = filled(256, 10, kBlack);
    cockpit.twin_palette_atlas = atlas;
    std::vector<std::optional<CockpitHullAssets>> list{std::nullopt, cockpit};
    std::vector<std::optional<CockpitHullGpuAssets>> uploaded = upload_cockpit_gpu_list(device, list);
    ASSERT_EQ(uploaded.size(), 2u);
    EXPECT_FALSE(uploaded[0].has_value());
    ASSERT_TRUE(uploaded[1].has_value());
    const CockpitHullGpuAssets& g = *uploaded[1];
    for (std::size_t slot = 0; slot < g.views.size(); ++slot) EXPECT_EQ(g.views[slot].has_value(), slot == 2) << slot;
    EXPECT_FLOAT_EQ(g.views[2]->x, float(kMfdItem.x));
    EXPECT_FLOAT_EQ(g.views[2]->width, float(kMfdItem.w));
    ASSERT_EQ(g.shield_frames.size(), 2u);
    EXPECT_FLOAT_EQ(g.shield_frames[1].y, float(kCommItem.y));
    EXPECT_FALSE(g.energy_pictures[0].has_value());
    EXPECT_TRUE(g.energy_pictures[1].has_value());
    EXPECT_EQ(g.damage_decals.size(), 1u);
    EXPECT_FALSE(g.crosshair.has_value());
    EXPECT_NE(g.palette_atlas, nullptr);
    EXPECT_FLOAT_EQ(g.palette_atlas_width, 256.0f);
    EXPECT_FLOAT_EQ(g.palette_atlas_height, 10.0f);
    EXPECT_EQ(g.textures.size(), 6u);
    gpu::wait_for_idle(device);
    release_cockpit_gpu_list(device, uploaded);
    EXPECT_TRUE(uploaded.empty());
}

}  // namespace
}  // namespace voidhaul::screens
