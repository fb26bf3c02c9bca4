#include "screens/base/widget_draw.h"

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
#include "support/flight_screen_rig.h"

// The Commodity Exchange on the software Vulkan device: the panel steps down into place in
// Classic, so a tenth of a second in it stands 90 pixels above its place.
namespace voidhaul::screens {
namespace {

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kPanel = 0x30A050FF;
constexpr std::uint64_t kMs = 1'000'000;

using test::filled;

class CommodityExchangeGpuTest : public test::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (!device) return;
        panel = upload_texture(device, filled(320, 100, kPanel));
        quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        sampler = nearest_sampler();
        target = make_texture(320, 200, gpu::kTextureUsageColorTarget);
        test::FlightScreenRig& r = *rig;
        r.device = device;
        r.commodity_widget_art.background = {panel, 0, 100, 320, 100, 0, {}};
        r.commodity_widget_art.loaded = true;
        r.commodity.slide_ns = r.now_ns - 100 * kMs;
    }
    void TearDown() override {
        if (device) {
            gpu::wait_for_idle(device);
            for (gpu::Texture* t : {panel, target}) gpu::release_texture(device, t);
            gpu::release_sampler(device, sampler);
            render::quad_renderer_destroy(quads);
        }
        GpuTest::TearDown();
    }

    std::unique_ptr<test::FlightScreenRig> rig = std::make_unique<test::FlightScreenRig>();
    gpu::Texture* panel = nullptr;
    gpu::Texture* target = nullptr;
    gpu::Sampler* sampler = nullptr;
    render::QuadRenderer* quads = nullptr;
    test::ExperienceMode experience_{g_iExperienceMode};  // the mode comes back even without a device
};

TEST_F(CommodityExchangeGpuTest, ClassicPanelStandsNinetyPixelsHighAfterATenthOfASecond) {
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    SceneDraw scene = test::begin_classic_scene(cb, target, quads, nullptr, sampler);
    const std::uint32_t textures = gpu::device_stats(device).textures;
    draw_commodity_exchange_widget(rig->context(), scene);
    EXPECT_EQ(gpu::device_stats(device).textures, textures) << "nothing is uploaded during the draw";
    gpu::end_render_pass(scene.pass);
    finish(cb);
    const std::vector<std::uint8_t> pixels = read(target);
    EXPECT_EQ(test::pixel(pixels, 320, 160, 9), kBlack);
    EXPECT_EQ(test::pixel(pixels, 320, 160, 10), kPanel);
    EXPECT_EQ(test::pixel(pixels, 320, 160, 109), kPanel);
    EXPECT_EQ(test::pixel(pixels, 320, 160, 110), kBlack);
}

}  // namespace
}  // namespace voidhaul::screens
