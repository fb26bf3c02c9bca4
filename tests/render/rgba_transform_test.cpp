#include "render/rgba_transform.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "render/rgba_test_pictures.h"

namespace voidhaul::render {
namespace {

using test::picture;
using test::solid;
using test::pixel;
using test::Px;

TEST(ResampleRgbaBox, AveragesBlocksWeightedByAlpha) {
    Px bytes;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) bytes.insert(bytes.end(), {std::uint8_t(x < 2 ? 0 : 200), 0, 0, 255});
    }
    const RgbaImage half = resample_rgba_box(picture(4, 4, bytes), 0.5);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(pixel(half, 0, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(pixel(half, 1, 1), (Px{200, 0, 0, 255}));

    SCOPED_TRACE("a transparent neighbour halves alpha but keeps the colour");
    const Px row{255, 0, 0, 255, 0, 255, 0, 0};
    Px rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    EXPECT_EQ(resample_rgba_box(picture(2, 2, rows), 0.5).pixels, (Px{255, 0, 0, 128}));
    SCOPED_TRACE("an output pixel reaching past the picture counts the outside as clear");
    EXPECT_EQ(resample_rgba_box(picture(2, 1, row), 0.5).pixels, (Px{255, 0, 0, 64}));

    SCOPED_TRACE("3x3 by 0.5 is 2x2");
    const RgbaImage three = resample_rgba_box(solid(3, 3, {1, 2, 3, 255}), 0.5);
    EXPECT_EQ(three.width, 2);
    EXPECT_EQ(three.height, 2);
    EXPECT_EQ(pixel(three, 0, 0), (Px{1, 2, 3, 255}));
}

TEST(ResampleRgbaBox, UnusableInputGivesTheEmptyPicture) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        RgbaImage image;
        double f;
    } kCases[] = {
        {"factor 0", solid(2, 2, {1, 1, 1, 255}), 0},
        {"negative factor", solid(2, 2, {1, 1, 1, 255}), -1},
        {"not a number", solid(2, 2, {1, 1, 1, 255}), nan},
        {"infinite", solid(2, 2, {1, 1, 1, 255}), inf},
        {"bytes missing", picture(2, 2, Px(12, 0)), 1},
        {"bytes over", picture(1, 1, Px(8, 0)), 1},
        {"empty", RgbaImage{}, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RgbaImage out = resample_rgba_box(c.image, c.f);
        EXPECT_EQ(out.width, 0);
        EXPECT_TRUE(out.pixels.empty());
    }
}

TEST(RotateRgba, QuarterTurnsMovePixelsExactly) {
    const Px a{1, 1, 1, 255};
    const Px b{2, 2, 2, 100};
    const RgbaImage ab = picture(2, 1, {1, 1, 1, 255, 2, 2, 2, 100});
    const auto concat = [](Px x, const Px& y) {
        x.insert(x.end(), y.begin(), y.end());
        return x;
    };
    const struct {
        const char* name;
        double degrees;
        std::int32_t w, h;
        Px pixels;
    } kCases[] = {
        {"90: B above A", 90, 1, 2, concat(b, a)},
        {"-90: A above B", -90, 1, 2, concat(a, b)},
        {"270 is -90", 270, 1, 2, concat(a, b)},
        {"0 copies", 0, 2, 1, concat(a, b)},
        {"360 copies", 360, 2, 1, concat(a, b)},
        {"180", 180, 2, 1, concat(b, a)},
        {"180.0000000001 is the exact half turn", 180.0000000001, 2, 1, concat(b, a)},
        {"-450 is -90", -450, 1, 2, concat(a, b)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RgbaImage out = rotate_rgba(ab, c.degrees);
        EXPECT_EQ(out.width, c.w);
        EXPECT_EQ(out.height, c.h);
        EXPECT_EQ(out.pixels, c.pixels);
    }
}

TEST(RotateRgba, OtherAnglesSampleIntoTheBoundingSize) {
    const RgbaImage out = rotate_rgba(solid(10, 10, {50, 100, 150, 255}), 45);
    ASSERT_EQ(out.width, 15);
    ASSERT_EQ(out.height, 15);
    for (const auto& [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}}) {
        SCOPED_TRACE(x * 100 + y);
        EXPECT_EQ(pixel(out, x, y), (Px{0, 0, 0, 0}));
    }
    // The middle is fully inside the square: its colour comes through unchanged.
    EXPECT_EQ(pixel(out, 7, 7), (Px{50, 100, 150, 255}));
}

TEST(RotateRgba, FaintSamplesComeOutClear) {
    // A single pixel of alpha 1 turned by 45 degrees spreads over four samples of less than
    // 0.5 / 255 each: whatever its colour, they are (0, 0, 0, 0).
    const RgbaImage out = rotate_rgba(picture(1, 1, {255, 255, 255, 1}), 45);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, Px(16, 0));
}

TEST(RotateRgba, UnusableInputGivesTheEmptyPicture) {
    const struct {
        const char* name;
        RgbaImage image;
        double degrees;
    } kCases[] = {
        {"bytes missing", picture(2, 2, Px(3, 0)), 30},
        {"empty", RgbaImage{}, 90},
        {"not a number", solid(2, 2, {1, 1, 1, 255}), std::numeric_limits<double>::quiet_NaN()},
        {"infinite", solid(2, 2, {1, 1, 1, 255}), std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RgbaImage out = rotate_rgba(c.image, c.degrees);
        EXPECT_EQ(out.width, 0);
        EXPECT_TRUE(out.pixels.empty());
    }
}

}  // namespace
}  // namespace voidhaul::render
