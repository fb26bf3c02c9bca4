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
    const std::uint32_t before = gpu::device_stats(device).textures;
    gpu::Texture* texture = make_texture(8, 8, gpu::kTextureUsageSampler);
    flight->speed_readout_textures.push_back(texture);
    flight->speed_readout_items.push_back(GpuDrawItem{texture});
    gpu::wait_for_idle(device);
    ASSERT_EQ(gpu::device_stats(device).textures, before + 1);
    EXPECT_EQ(gpu::device_stats(device).validation_messages, 0u);
    gpu::destroy_device(device);  // frees the texture the record still lists
    device = nullptr;
    // The device's end does not reach into the record: it still lists what it held.
    ASSERT_EQ(flight->speed_readout_textures.size(), 1u);
    EXPECT_EQ(flight->speed_readout_textures[0], texture);
    ASSERT_EQ(flight->speed_readout_items.size(), 1u);
    flight.reset();  // under the sanitizers a use of the freed texture would fail here
    EXPECT_EQ(flight, nullptr);
    // A device made afterwards starts clean: nothing was handed back to a device.
    gpu::DeviceCreateInfo info;
    info.debug_mode = true;
    device = gpu::create_device(info);
    ASSERT_NE(device, nullptr) << gpu::last_error();
    EXPECT_EQ(gpu::device_stats(device).textures, before);
    EXPECT_EQ(gpu::device_stats(device).pending_releases, 0u);
}

}  // namespace
}  // namespace voidhaul::screens
