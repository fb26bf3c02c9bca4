#include "screens/flight/textures.h"

#include <gtest/gtest.h>

#include <memory>

#include "render/gpu_fixture.h"

// The flight record's textures on the software Vulkan device.
namespace voidhaul::screens {
namespace {

class FlightTexturesGpuTest : public test::GpuTest {};

TEST_F(FlightTexturesGpuTest, ShutdownReleaseGivesEveryTextureBackWhileTheDeviceLives) {
    auto flight = std::make_unique<FlightState>();
    const std::uint32_t before = gpu::device_stats(device).textures;
    for (int i = 0; i < 3; ++i) flight->speed_readout_textures.push_back(make_texture(8, 8, gpu::kTextureUsageSampler));
    flight->hud_text_textures.push_back(make_texture(4, 4, gpu::kTextureUsageSampler));
    flight->speed_readout_items.push_back(GpuDrawItem{flight->speed_readout_textures[0]});
    ASSERT_EQ(gpu::device_stats(device).textures, before + 4);

    release_flight_textures(device, *flight);
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, before);
    EXPECT_TRUE(flight->speed_readout_textures.empty());
    EXPECT_TRUE(flight->hud_text_textures.empty());
    EXPECT_TRUE(flight->speed_readout_items.empty());
}

TEST_F(FlightTexturesGpuTest, ARecordDestroyedAfterTheDeviceTouchesNothing) {
    auto flight = std::make_unique<FlightState>();
    flight->speed_readout_textures.push_back(make_texture(8, 8, gpu::kTextureUsageSampler));
    flight->speed_readout_items.push_back(GpuDrawItem{flight->speed_readout_textures[0]});
    gpu::wait_for_idle(device);
    gpu::destroy_device(device);  // frees the texture the record still lists
    device = nullptr;
    flight.reset();  // under the sanitizers a use of the freed texture would fail here
    SUCCEED();
}

}  // namespace
}  // namespace voidhaul::screens
