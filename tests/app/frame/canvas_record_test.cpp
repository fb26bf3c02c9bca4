// The canvas settled at start-up: width, offset and the sizes of the post chain from the
// PixelScaler and RenderScale settings, the narrowed letterbox and the calibration beep.
#include "app/frame/canvas_record.h"

#include <gtest/gtest.h>

namespace voidhaul::app {
namespace {

struct CanvasCase {
    const char* name;
    std::int32_t wanted;
    std::int32_t pixel_scaler;
    std::int32_t render_scale;
    // Expected.
    std::int32_t width, offset;
    bool xbrz;
    std::int32_t scene_w, scene_h, output_w, output_h;
};

TEST(CanvasRecord, WidthOffsetAndSizes) {
    const CanvasCase cases[] = {
        {"classic at render scale 1", 320, 0, 1, 320, 0, false, 640, 400, 640, 400},
        {"853 becomes 852", 853, 0, 0, 852, 266, false, 852, 200, 852, 200},
        {"427 becomes 426", 427, 0, 0, 426, 53, false, 426, 200, 426, 200},
        {"300 becomes 320", 300, 0, 0, 320, 0, false, 320, 200, 320, 200},
        {"pixel scaler 2 ignores the render scale", 426, 2, 3, 426, 53, true, 426, 200, 1278, 600},
        {"pixel scaler above 4 is factor 5", 320, 9, 0, 320, 0, true, 320, 200, 1600, 1000},
        {"render scale 7 is factor 4", 426, 0, 7, 426, 53, false, 1704, 800, 1704, 800},
        {"render scale 3 is factor 4 too", 426, 0, 3, 426, 53, false, 1704, 800, 1704, 800},
        {"render scale -1 is factor 1", 426, 0, -1, 426, 53, false, 426, 200, 426, 200},
    };
    for (const CanvasCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasRecord r = settle_canvas(c.wanted, c.pixel_scaler, c.render_scale);
        EXPECT_EQ(r.wanted_canvas_width, c.wanted);
        EXPECT_EQ(r.pixel_scaler, c.pixel_scaler);
        EXPECT_EQ(r.render_scale, c.render_scale);
        EXPECT_EQ(r.canvas_width, c.width);
        EXPECT_EQ(r.canvas_offset, c.offset);
        EXPECT_EQ(r.xbrz_on, c.xbrz);
        EXPECT_EQ(r.scene_width, c.scene_w);
        EXPECT_EQ(r.scene_height, c.scene_h);
        EXPECT_EQ(r.output_width, c.output_w);
        EXPECT_EQ(r.output_height, c.output_h);
    }
}

TEST(CanvasRecord, AScaledPictureLargerThanTheDevicesTexturesIsNotScaled) {
    struct Case {
        const char* name;
        std::int32_t pixel_scaler;
        std::uint32_t limit;
        bool dropped;
        std::int32_t output_w, output_h;
    };
    const Case cases[] = {
        {"852 x 5 on a 4096 device", 4, 4096, true, 852, 200},
        {"852 x 5 on a 16384 device", 4, 16384, false, 4260, 1000},
        {"852 x 4 fits 4096", 3, 4096, false, 3408, 800},
        {"exactly the limit fits", 4, 4260, false, 4260, 1000},
        {"no scaler, nothing to drop", 0, 100, false, 852, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasRecord r = settle_canvas(852, c.pixel_scaler, 0);
        EXPECT_EQ(drop_scaling_beyond(r, c.limit), c.dropped);
        EXPECT_EQ(r.xbrz_on, c.pixel_scaler != 0 && !c.dropped);
        EXPECT_EQ(r.scene_width, 852);
        EXPECT_EQ(r.scene_height, 200);
        EXPECT_EQ(r.output_width, c.output_w);
        EXPECT_EQ(r.output_height, c.output_h);
    }
}

TEST(CanvasRecord, WantedWidthFollowsTheWindowOutsideClassic) {
    struct Case {
        const char* name;
        std::int32_t w, h;
        int experience_mode;
        std::int32_t wanted;
    };
    const Case cases[] = {
        {"classic keeps 320 in a wide window", 1920, 1080, 0, 320},
        {"4:3 window", 640, 480, 1, 320},
        {"16:9 window, even", 1920, 1080, 1, 426},
        {"very wide window stops at 852", 4000, 400, 2, 852},
        {"tall window stops at 320", 400, 1000, 1, 320},
        {"a minimised window of no size", 0, 0, 1, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wanted_canvas_width(c.w, c.h, c.experience_mode), c.wanted);
    }
}

TEST(CanvasRecord, TheLetterboxIsNarrowedToTheStockColumns) {
    // 640 x 480 window, 426 x 200 picture: the whole width, 360 lines from y 59; the stock
    // columns start round(53 * 640 / 426) = 80 in and are round(320 * 640 / 426) = 481 wide.
    const screens::LetterboxRect wide = stock_picture_letterbox(640, 480, settle_canvas(426, 0, 0));
    EXPECT_EQ(wide.x, 80);
    EXPECT_EQ(wide.y, 59);
    EXPECT_EQ(wide.width, 481);
    EXPECT_EQ(wide.height, 360);
    // A 320-wide canvas is the stock picture itself: the letterbox as it is.
    const screens::LetterboxRect stock = stock_picture_letterbox(640, 480, settle_canvas(320, 0, 1));
    const screens::LetterboxRect plain = screens::compute_letterbox(640, 480, 640, 400);
    EXPECT_EQ(stock.x, plain.x);
    EXPECT_EQ(stock.y, plain.y);
    EXPECT_EQ(stock.width, plain.width);
    EXPECT_EQ(stock.height, plain.height);
}

TEST(CanvasRecord, TheCalibrationBeepIsA1000HzSquareOf77Samples) {
    const voc::Sample beep = calibration_reject_beep();
    EXPECT_EQ(beep.rate, 11025u);
    ASSERT_EQ(beep.data.size(), 77u);
    // Half a period is 5.5125 samples: 0..5 high, 6..11 low, 12..16 high ...
    const std::pair<std::size_t, std::uint8_t> points[] = {{0, 192}, {5, 192}, {6, 64},  {11, 64},
                                                           {12, 192}, {16, 192}, {17, 64}, {76, 64}};
    for (const auto& [i, value] : points) {
        SCOPED_TRACE(i);
        EXPECT_EQ(beep.data[i], value);
    }
    for (const std::uint8_t s : beep.data) EXPECT_TRUE(s == 192 || s == 64);
}

}  // namespace
}  // namespace voidhaul::app
