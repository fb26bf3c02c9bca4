#include "screens/flight/screen_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/gpu_fixture.h"
#include "render/rgba_image.h"
#include "render/scene_fixture.h"
#include "render/upload_batch.h"
#include "support/experience_mode.h"
#include "support/filled_picture.h"
#include "screens/cockpit/hull_gpu_assets.h"
#include "support/flight_screen_rig.h"
#include "support/space_view_scene.h"

// Whole flight frames on the software Vulkan device: the cockpit view, the chase view with its
// HUD on and off, and an external view, told apart by the colours of their pictures.
namespace voidhaul::screens {
namespace {

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kView = 0x2040C0FF;
constexpr std::uint32_t kCrosshair = 0xFFFFFFFF;
constexpr std::uint32_t kNpc = 0xE02020FF;
constexpr std::uint32_t kOwn = 0x20E020FF;

using Rect = test::PixelRect;
using test::filled;
using test::placed;
constexpr Rect kWindow{100, 50, 120, 100};
constexpr Rect kCross{150, 20, 5, 5};  // on the cockpit picture, above the window

class FlightScreenDrawGpuTest : public test::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (!device) return;
        test::FlightScreenRig& r = *rig;
        r.device = device;
        // Slot 0 a cockpit with its window; slot 1 a chase-view HUD with only the crosshair.
        CockpitHullAssets cockpit;
        cockpit.views[0] = CockpitViewAssets{};
        cockpit.views[0]->picture.image = filled(320, 200, kView, &kWindow);
        cockpit.crosshair = placed(kCross, kCrosshair);
        CockpitHullAssets chase;
        chase.crosshair = placed(kCross, kCrosshair);
        chase.twin_chase = true;
        r.art.cockpit_assets = {cockpit, chase};
        gpu_cockpits = upload_cockpit_gpu_list(device, r.art.cockpit_assets);
        r.render_refs.cockpits = &r.art.cockpit_assets;
        r.scene_refs.cockpits = &gpu_cockpits;
        r.scene_refs.world = &r.world;

        npc_texture = upload_texture(device, filled(20, 10, kNpc));
        own_texture = upload_texture(device, filled(20, 10, kOwn));
        black = upload_texture(device, filled(1, 1, kBlack));
        r.art.black_texture = black;
        r.scene_refs.cover_texture = black;
        for (gpu::Texture* t : {npc_texture, own_texture}) {
            EncounterHullGpu hull = test::space_view_hull(t, 20, 10);
            r.ships.hull_set.hulls.push_back(hull.stats);
            r.ships.hull_gpu.push_back(std::move(hull));
        }
        r.world.player = &r.world.add(std::make_unique<sim::GameObject>());
        r.flight.ship_radius = 10.0f;
        sim::NpcShip& npc = test::add_space_view_ship(r.world, {0, 0, 200}, 0);
        r.flight.target_id = std::int32_t(npc.id);
        r.own_hull_appearance = 1;

        quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        sampler = nearest_sampler();
        target = make_texture(320, 200, gpu::kTextureUsageColorTarget);
    }
    void TearDown() override {
        if (device) {
            gpu::wait_for_idle(device);
            release_cockpit_gpu_list(device, gpu_cockpits);
            for (gpu::Texture* t : {npc_texture, own_texture, black, target}) gpu::release_texture(device, t);
            gpu::release_sampler(device, sampler);
            render::quad_renderer_destroy(quads);
        }
        GpuTest::TearDown();
    }

    std::vector<std::uint8_t> frame() {
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        SceneDraw scene = test::begin_classic_scene(cb, target, quads, nullptr, sampler);
        g_iExperienceMode = 1;
        const std::uint32_t textures = gpu::device_stats(device).textures;
        const SceneDrawContext ctx = rig->context();
        draw_flight_screen(ctx, scene);
        EXPECT_EQ(gpu::device_stats(device).textures, textures) << "nothing is uploaded during the draw";
        gpu::end_render_pass(scene.pass);
        finish(cb);
        return read(target);
    }

    static int count(const std::vector<std::uint8_t>& pixels, std::uint32_t colour) {
        int n = 0;
        for (std::uint32_t y = 0; y < 200; ++y)
            for (std::uint32_t x = 0; x < 320; ++x) n += test::pixel(pixels, 320, x, y) == colour;
        return n;
    }

    std::unique_ptr<test::FlightScreenRig> rig = std::make_unique<test::FlightScreenRig>();
    std::vector<std::optional<CockpitHullGpuAssets>> gpu_cockpits;
    gpu::Texture* npc_texture = nullptr;
    gpu::Texture* own_texture = nullptr;
    gpu::Texture* black = nullptr;
    gpu::Texture* target = nullptr;
    gpu::Sampler* sampler = nullptr;
    render::QuadRenderer* quads = nullptr;
    test::ExperienceMode experience_{g_iExperienceMode};  // the mode comes back even without a device
};

TEST_F(FlightScreenDrawGpuTest, TheCockpitViewShowsTheShipAheadThroughTheWindow) {
    const std::vector<std::uint8_t> pixels = frame();
    EXPECT_EQ(test::pixel(pixels, 320, 10, 10), kView);    // the cockpit picture
    EXPECT_EQ(test::pixel(pixels, 320, 310, 190), kView);
    EXPECT_EQ(test::pixel(pixels, 320, 152, 22), kCrosshair);
    EXPECT_GT(count(pixels, kNpc), 0);  // the target through the window
    EXPECT_EQ(count(pixels, kOwn), 0);  // no own hull from the cockpit
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (test::pixel(pixels, 320, std::uint32_t(x), std::uint32_t(y)) == kNpc) {
                ASSERT_TRUE(kWindow.contains(x, y)) << x << "," << y;
            }
}

TEST_F(FlightScreenDrawGpuTest, AnExternalViewShowsTheOwnHullAndNoCockpit) {
    rig->flight.external_camera.mode = 2;
    rig->flight.external_camera.position = {0, 0, -60};
    const std::vector<std::uint8_t> pixels = frame();
    EXPECT_EQ(test::pixel(pixels, 320, 160, 100), kOwn);  // the player's ship at the view's centre
    EXPECT_EQ(count(pixels, kView), 0);
    EXPECT_EQ(count(pixels, kCrosshair), 0);
}

TEST_F(FlightScreenDrawGpuTest, TheChaseViewDrawsItsHudOnlyWhileTheToggleIsClear) {
    rig->flight.external_camera.mode = 4;
    rig->flight.cockpit_index = 1;
    const std::vector<std::uint8_t> on = frame();
    EXPECT_GT(count(on, kOwn), 0);
    EXPECT_GT(count(on, kNpc), 0);
    EXPECT_GT(count(on, kCrosshair), 0);  // the crosshair at the aim reticle
    EXPECT_EQ(count(on, kView), 0);

    rig->flight.chase_hud_shown = 1;
    const std::vector<std::uint8_t> off = frame();
    EXPECT_GT(count(off, kOwn), 0);
    EXPECT_EQ(count(off, kCrosshair), 0);
    EXPECT_NE(on, off);
}

}  // namespace
}  // namespace voidhaul::screens
