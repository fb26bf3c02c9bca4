#include "mods/media/mod_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::mod_media {
namespace {

Palette test_palette() {
    Palette p{};
    p[0] = {255, 0, 0};  // never chosen: index 0 is transparent
    p[1] = {0, 0, 0};
    p[2] = {200, 0, 0};
    p[3] = {200, 0, 0};  // a tie with 2: the lower index wins
    p[4] = {0, 0, 250};
    for (std::size_t i = 5; i < p.size(); ++i) p[i] = {0, 0, 0};
    return p;
}

RgbaPixels picture(std::int32_t w, std::int32_t h, std::vector<std::uint8_t> rgba) {
    return RgbaPixels{w, h, std::move(rgba)};
}

TEST(ModPalette, NearestIndex) {
    const Palette p = test_palette();
    const struct {
        std::uint8_t r, g, b;
        std::uint8_t index;
    } kCases[] = {
        {255, 0, 0, 2},   // exact index 0 colour lands on the nearest other
        {190, 10, 0, 2},  // ties go low
        {0, 0, 200, 4},
        {1, 1, 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        EXPECT_EQ(nearest_palette_index(c.r, c.g, c.b, p), c.index);
    }
}

TEST(ModPalette, ToIndexedKeepsOpaquePixelsAtTheirPlace) {
    const Palette p = test_palette();
    // 2x2: opaque red, alpha 127 (dropped), alpha 128 blue, transparent.
    const RgbaPixels pixels = picture(2, 2, {255, 0, 0, 255, 0, 0, 250, 127, 0, 0, 250, 128, 9, 9, 9, 0});
    const shp::Image placed = to_indexed(pixels, p, 10, 20, std::nullopt);
    EXPECT_EQ(placed.pixels, (std::vector<shp::Pixel>{{10, 20, 2}, {10, 21, 4}}));
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.right, 11);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.bottom, 21);

    const shp::Image fixed = to_indexed(pixels, p, 0, 0, std::uint8_t{16});
    EXPECT_EQ(fixed.pixels, (std::vector<shp::Pixel>{{0, 0, 16}, {0, 1, 16}}));

    // 5x3 centred: pixel (2, 1) at the origin; left and top bounds 0.
    std::vector<std::uint8_t> rgba(5 * 3 * 4, 0);
    rgba[(1 * 5 + 2) * 4 + 3] = 255;
    rgba[(2 * 5 + 4) * 4 + 3] = 255;
    const shp::Image centred = to_indexed_centred(picture(5, 3, rgba), p, std::uint8_t{16});
    EXPECT_EQ(centred.pixels, (std::vector<shp::Pixel>{{0, 0, 16}, {2, 1, 16}}));
    EXPECT_EQ(centred.left, 0);
    EXPECT_EQ(centred.top, 0);
    EXPECT_EQ(centred.right, 2);
    EXPECT_EQ(centred.bottom, 1);
}

TEST(ModPalette, TooLargeOrOutOfRangeGivesNothing) {
    const Palette p = test_palette();
    const struct {
        const char* name;
        std::int32_t w, h, x, y;
        bool empty;
    } kCases[] = {
        {"4096 wide", 4096, 1, 0, 0, false},
        {"4097 wide", 4097, 1, 0, 0, true},
        {"4097 tall", 1, 4097, 0, 0, true},
        {"last x in range", 2, 1, 32766, 0, false},
        {"past the 16-bit range", 2, 1, 32767, 0, true},
        {"below the 16-bit range", 1, 1, 0, -32769, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RgbaPixels pixels = picture(c.w, c.h, std::vector<std::uint8_t>(std::size_t(c.w) * c.h * 4, 255));
        EXPECT_EQ(to_indexed(pixels, p, c.x, c.y, std::uint8_t{16}).pixels.empty(), c.empty);
    }
}

}  // namespace
}  // namespace voidhaul::mod_media
