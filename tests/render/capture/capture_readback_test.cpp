#include "render/capture/capture_readback.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "render/capture/avi_capture.h"
#include "render/capture/capture_test_util.h"
#include "render/gpu_fixture.h"
#include "support/game_home.h"
#include "support/video_player.h"

// The read-back ring on the GPU device: drawn targets become AVI frames.
namespace voidhaul {
namespace {

using capture::CaptureReadback;
using fixtures::Bytes;

// While set, no download counts as finished unless the ring waits for it.
bool g_hold_fences = false;
bool fence_poll(gpu::Device* device, gpu::Fence* fence) { return !g_hold_fences && gpu::query_fence(device, fence); }

class CaptureReadbackTest : public test::GpuTest {
protected:
    void SetUp() override {
        test::g_test_now_ns = 5'000'000'000;
        GpuTest::SetUp();
    }
    void TearDown() override {
        capture::avi_capture_shutdown();
        readback.release(device);
        gpu::release_texture(device, target);
        GpuTest::TearDown();
    }

    // Draws picture k into the target (an RGBA8 colour target).
    void draw(std::uint32_t w, std::uint32_t h, const Bytes& rgba) {
        if (!target) target = make_texture(w, h, gpu::kTextureUsageColorTarget | gpu::kTextureUsageSampler);
        upload(target, 0, rgba);
    }
    // One frame: the clock moves on by a 60th of a second and the ring steps.
    void frame(std::uint32_t w, std::uint32_t h) {
        test::g_test_now_ns += CaptureReadback::kCaptureIntervalNs + 1;
        readback.step(device, target, int(w), int(h));
    }
    // Lets every download finish and hands it over without starting another capture.
    void drain(std::uint32_t w, std::uint32_t h) {
        g_hold_fences = false;
        gpu::wait_for_idle(device);
        readback.step(device, target, int(w), int(h));
        EXPECT_EQ(readback.pending(), 0);
    }
    std::string capture_path(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "capture/capture_%04d.avi", n);
        return home_.home() + name;
    }
    std::vector<Bytes> decoded(const std::string& path) {
        std::string error;
        auto frames = test::decode_file(test::read_bytes(path), &error);
        EXPECT_TRUE(frames) << error;
        return frames ? *frames : std::vector<Bytes>{};
    }

    test::GameHome home_;
    CaptureReadback readback{test::test_now_ns, fence_poll};
    gpu::Texture* target = nullptr;
};

// Three downloads stay pending; the fourth capture waits for the oldest and hands it over.
TEST_F(CaptureReadbackTest, ThreePendingTheFourthWaitsForTheOldest) {
    const std::uint32_t w = 64, h = 40;
    ASSERT_TRUE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSizeWindow, 60.0f));
    std::vector<Bytes> drawn;
    g_hold_fences = true;
    for (int k = 0; k < 6; ++k) {
        drawn.push_back(test::hashed_picture(int(w), int(h), 40, k * 2));
        draw(w, h, drawn.back());
        frame(w, h);
        EXPECT_EQ(readback.pending(), std::min(k + 1, 3)) << "frame " << k;
    }
    drain(w, h);
    // A step that is not yet due captures nothing.
    readback.step(device, target, int(w), int(h));
    EXPECT_EQ(readback.pending(), 0);
    capture::avi_capture_toggle(0, 0, 0, 0.0f);
    readback.step(device, target, int(w), int(h));
    EXPECT_EQ(readback.width(), 0);

    const std::string path = capture_path(1);
    const auto frames = decoded(path);
    ASSERT_EQ(frames.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(frames[i], test::as_stored(drawn[i], capture::CapturePixelOrder::Rgba)) << "frame " << i;

    const auto tools = test::player_tools();
    if (!tools) GTEST_SKIP() << test::kNoPlayerMessage << "; checked with the test decoder only";
    std::string error;
    const auto rgb = test::decode_rgb24(*tools, path, &error);
    ASSERT_TRUE(rgb) << error;
    Bytes expected;
    for (const Bytes& d : drawn) {
        const Bytes f = test::rgb_of(d, false);
        expected.insert(expected.end(), f.begin(), f.end());
    }
    EXPECT_EQ(*rgb, expected);
}

// A picture of another size goes through the staging texture; a whole multiple is scaled
// without filtering.
TEST_F(CaptureReadbackTest, ASmallerPictureIsScaledUp) {
    const std::uint32_t w = 160, h = 100;
    ASSERT_TRUE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSize320x200, 60.0f));
    ASSERT_EQ(capture::avi_capture_width(), 320);
    std::vector<Bytes> drawn;
    for (int k = 0; k < 3; ++k) {
        drawn.push_back(test::hashed_picture(int(w), int(h), 50, k));
        draw(w, h, drawn.back());
        frame(w, h);
    }
    drain(w, h);
    capture::avi_capture_shutdown();
    const auto frames = decoded(capture_path(1));
    ASSERT_EQ(frames.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        Bytes doubled(320 * 200 * 4);
        for (std::size_t y = 0; y < 200; ++y)
            for (std::size_t x = 0; x < 320; ++x)
                std::copy_n(&drawn[i][((y / 2) * w + x / 2) * 4], 4, &doubled[(y * 320 + x) * 4]);
        EXPECT_EQ(frames[i], test::as_stored(doubled, capture::CapturePixelOrder::Rgba)) << "frame " << i;
    }
}

// Captures come at most 60 times a second whatever the frame rate.
TEST_F(CaptureReadbackTest, CapturesArePaced) {
    const std::uint32_t w = 32, h = 16;
    ASSERT_TRUE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSizeWindow, 60.0f));
    draw(w, h, test::hashed_picture(int(w), int(h), 1));
    // 240 frames a second for half a second: 30 captures.
    for (int k = 0; k < 120; ++k) {
        test::g_test_now_ns += CaptureReadback::kCaptureIntervalNs / 4;
        readback.step(device, target, int(w), int(h));
    }
    drain(w, h);
    capture::avi_capture_shutdown();
    EXPECT_EQ(decoded(capture_path(1)).size(), 30u);
}

// Downloads of a recording that was stopped are released, never written to the next one.
TEST_F(CaptureReadbackTest, AStaleSessionsDownloadsAreDropped) {
    const std::uint32_t w = 48, h = 32;
    ASSERT_TRUE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSizeWindow, 60.0f));
    g_hold_fences = true;
    for (int k = 0; k < 2; ++k) {
        draw(w, h, test::hashed_picture(int(w), int(h), 60, k));
        frame(w, h);
    }
    EXPECT_EQ(readback.pending(), 2);
    EXPECT_FALSE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSizeWindow, 60.0f));
    ASSERT_TRUE(capture::avi_capture_toggle(int(w), int(h), capture::kRecordingSizeWindow, 60.0f));
    const Bytes fresh = test::hashed_picture(int(w), int(h), 61);
    draw(w, h, fresh);
    g_hold_fences = false;
    gpu::wait_for_idle(device);
    frame(w, h);
    drain(w, h);
    capture::avi_capture_shutdown();
    EXPECT_EQ(decoded(capture_path(1)).size(), 0u);
    const auto frames = decoded(capture_path(2));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], test::as_stored(fresh, capture::CapturePixelOrder::Rgba));
}

}  // namespace
}  // namespace voidhaul
