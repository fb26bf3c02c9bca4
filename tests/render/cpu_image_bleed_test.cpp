#include "render/cpu_image.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "render/rgba_test_pictures.h"

namespace voidhaul::render {
namespace {

using test::picture;
using test::pixel;
using test::Px;

TEST(BleedTransparentColour, FillsOneRingPerPass) {
    {
        SCOPED_TRACE("a lone centre colours all eight neighbours, alpha stays 0");
        Px bytes(36, 0);
        bytes[16] = 90;
        bytes[17] = 60;
        bytes[18] = 30;
        bytes[19] = 255;
        RgbaImage image = picture(3, 3, bytes);
        bleed_transparent_colour(image, 1);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(pixel(image, x, y), (x == 1 && y == 1 ? Px{90, 60, 30, 255} : Px{90, 60, 30, 0}));
            }
        }
    }
    const Px row{10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    {
        SCOPED_TRACE("one pass reaches one step");
        RgbaImage image = picture(3, 1, row);
        bleed_transparent_colour(image, 1);
        EXPECT_EQ(image.pixels, (Px{10, 20, 30, 255, 10, 20, 30, 0, 0, 0, 0, 0}));
    }
    {
        SCOPED_TRACE("two passes reach two");
        RgbaImage image = picture(3, 1, row);
        bleed_transparent_colour(image, 2);
        EXPECT_EQ(image.pixels, (Px{10, 20, 30, 255, 10, 20, 30, 0, 10, 20, 30, 0}));
    }
}

TEST(BleedTransparentColour, AveragesTruncate) {
    // Known neighbours of red 1 and 2 (and 7 and 8 in green) give 1 and 7.
    RgbaImage image = picture(3, 1, {1, 7, 0, 255, 0, 0, 0, 0, 2, 8, 0, 9});
    bleed_transparent_colour(image, 1);
    EXPECT_EQ(pixel(image, 1, 0), (Px{1, 7, 0, 0}));
}

TEST(BleedTransparentColour, LeavesPicturesWithNothingToDo) {
    const struct {
        const char* name;
        RgbaImage image;
        std::int32_t passes;
    } kCases[] = {
        {"nothing opaque keeps its colour", picture(2, 1, {5, 6, 7, 0, 8, 9, 10, 0}), 3},
        {"nothing transparent", picture(2, 1, {5, 6, 7, 1, 8, 9, 10, 255}), 3},
        {"no passes", picture(2, 1, {5, 6, 7, 255, 8, 9, 10, 0}), 0},
        {"negative passes", picture(2, 1, {5, 6, 7, 255, 8, 9, 10, 0}), -2},
        {"one pixel", picture(1, 1, {5, 6, 7, 0}), 2},
        {"bytes missing", picture(2, 1, {5, 6, 7, 255, 8}), 2},
        {"empty", RgbaImage{}, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RgbaImage image = c.image;
        bleed_transparent_colour(image, c.passes);
        EXPECT_EQ(image.pixels, c.image.pixels);
    }
}

}  // namespace
}  // namespace voidhaul::render
