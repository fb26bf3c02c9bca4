// Real players read the recordings: ffprobe describes them and ffmpeg decodes every frame.
// Without ffmpeg (Debian's "ffmpeg" package) these tests report themselves skipped.
#include <gtest/gtest.h>

#include <map>

#include "support/video_player.h"
#include "render/capture/capture_test_util.h"

namespace voidhaul {
namespace {

using capture::CapturePixelOrder;
using fixtures::Bytes;

std::vector<Bytes> moving_frames(int w, int h, int count) {
    std::vector<Bytes> frames;
    for (int i = 0; i < count; ++i) frames.push_back(test::hashed_picture(w, h, std::uint32_t(i / 4), i * 3));
    return frames;
}

TEST(AviPlayerTest, FfprobeDescribesTheFile) {
    const auto tools = test::player_tools();
    if (!tools) GTEST_SKIP() << test::kNoPlayerMessage;
    test::TempDir dir;
    const std::string path = (dir.path() / "probe.avi").string();
    // 12 frames over a quarter of a second: 48 frames a second.
    ASSERT_EQ(test::record(path, 64, 48, moving_frames(64, 48, 12), CapturePixelOrder::Bgrx, 250'000'000), 12u);
    std::string error;
    const auto fields = test::probe(*tools, path, &error);
    ASSERT_TRUE(fields) << error;
    const std::map<std::string, std::string> expected = {
        {"codec_name", "zmbv"}, {"width", "64"},          {"height", "48"},
        {"r_frame_rate", "48/1"}, {"nb_frames", "12"}, {"nb_read_frames", "12"},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(fields->count(key));
        EXPECT_EQ(fields->at(key), value);
    }
}

TEST(AviPlayerTest, FfmpegDecodesEveryFrameInBothPixelOrders) {
    const auto tools = test::player_tools();
    if (!tools) GTEST_SKIP() << test::kNoPlayerMessage;
    const struct {
        const char* name;
        int w, h, frames;
        CapturePixelOrder order;
    } kCases[] = {
        {"64x48 BGRX", 64, 48, 20, CapturePixelOrder::Bgrx},
        {"64x48 RGBA", 64, 48, 20, CapturePixelOrder::Rgba},
        {"354x200, partial blocks", 354, 200, 6, CapturePixelOrder::Rgba},
        {"710x400, partial blocks", 710, 400, 4, CapturePixelOrder::Bgrx},
        {"past a second key frame", 32, 16, 305, CapturePixelOrder::Bgrx},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = (dir.path() / "decode.avi").string();
        const auto frames = moving_frames(c.w, c.h, c.frames);
        ASSERT_EQ(test::record(path, c.w, c.h, frames, c.order, 1'000'000'000), std::uint32_t(c.frames));
        std::string error;
        const auto rgb = test::decode_rgb24(*tools, path, &error);
        ASSERT_TRUE(rgb) << error;
        const std::size_t frame_bytes = std::size_t(c.w) * std::size_t(c.h) * 3;
        ASSERT_EQ(rgb->size(), frame_bytes * frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Bytes got(rgb->begin() + long(i * frame_bytes), rgb->begin() + long((i + 1) * frame_bytes));
            ASSERT_EQ(got, test::rgb_of(frames[i], c.order == CapturePixelOrder::Bgrx)) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace voidhaul
