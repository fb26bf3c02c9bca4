#include "render/cpu_image.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "render/rgba_test_pictures.h"

namespace voidhaul::render {
namespace {

using test::picture;
using test::solid;

using Taps = std::vector<std::pair<std::int32_t, double>>;

Taps flat(const std::vector<AreaTap>& taps) {
    Taps out;
    for (const AreaTap& t : taps) out.push_back({t.index, t.weight});
    return out;
}

TEST(AreaTaps, CoverEachDestinationPixelWithWeightsSummingToOne) {
    const auto shrink = area_taps(4, 2);
    ASSERT_EQ(shrink.size(), 2u);
    EXPECT_EQ(flat(shrink[0]), (Taps{{0, 0.5}, {1, 0.5}}));
    EXPECT_EQ(flat(shrink[1]), (Taps{{2, 0.5}, {3, 0.5}}));

    const auto grow = area_taps(2, 4);
    ASSERT_EQ(grow.size(), 4u);
    EXPECT_EQ(flat(grow[1]), (Taps{{0, 1.0}}));

    const auto uneven = area_taps(3, 2);
    ASSERT_EQ(uneven.size(), 2u);
    EXPECT_EQ(flat(uneven[0]).size(), 2u);
    double sum = 0;
    for (const AreaTap& t : uneven[1]) sum += t.weight;
    EXPECT_DOUBLE_EQ(sum, 1.0);

    EXPECT_TRUE(area_taps(5, 0).empty());
}

TEST(ResampleArea, TransparentColourNeverTintsVisiblePixels) {
    // Opaque red beside fully transparent green: red at half alpha, 127.5 rounded away from 0.
    const RgbaImage in = picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 0});
    const RgbaImage out = resample_area(in, 1, 1);
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.height, 1);
    EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{255, 0, 0, 128}));

    SCOPED_TRACE("all transparent stays black");
    EXPECT_EQ(resample_area(picture(2, 1, {9, 9, 9, 0, 7, 7, 7, 0}), 1, 1).pixels,
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(ResampleArea, AveragesAndEnlarges) {
    const RgbaImage quad = picture(2, 2, {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 40, 40, 40, 255});
    EXPECT_EQ(resample_area(quad, 1, 1).pixels, (std::vector<std::uint8_t>{85, 85, 85, 255}));

    const RgbaImage big = resample_area(quad, 4, 4);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 4);
    EXPECT_EQ(big.pixels[(1 * 4 + 3) * 4], 100);  // (3, 1) lies in the top-right source pixel
    EXPECT_EQ(big.origin_x, 0);
}

TEST(ResampleArea, UnusableInputGivesTheEmptyPicture) {
    const struct {
        const char* name;
        RgbaImage image;
        std::int32_t w, h;
    } kCases[] = {
        {"bytes missing", picture(2, 2, std::vector<std::uint8_t>(15, 1)), 1, 1},
        {"no width", picture(0, 2, {}), 1, 1},
        {"zero target", solid(2, 2, {1, 1, 1, 255}), 0, 1},
        {"negative target", solid(2, 2, {1, 1, 1, 255}), 1, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const RgbaImage out = resample_area(c.image, c.w, c.h);
        EXPECT_EQ(out.width, 0);
        EXPECT_EQ(out.height, 0);
        EXPECT_TRUE(out.pixels.empty());
    }
}

TEST(MipChain, HalvesDownToOnePixel) {
    using Size = std::pair<std::int32_t, std::int32_t>;
    const struct {
        const char* name;
        std::int32_t w, h;
        std::vector<Size> levels;
    } kCases[] = {
        {"1x1", 1, 1, {}},
        {"2x1", 2, 1, {{1, 1}}},
        {"1x5", 1, 5, {{1, 2}, {1, 1}}},
        {"64x16", 64, 16, {{32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {"3x3", 3, 3, {{1, 1}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<Size> sizes;
        for (const RgbaImage& level : mip_chain(solid(c.w, c.h, {10, 20, 30, 255}))) {
            sizes.push_back({level.width, level.height});
            EXPECT_EQ(level.pixels, solid(level.width, level.height, {10, 20, 30, 255}).pixels);
        }
        EXPECT_EQ(sizes, c.levels);
    }
    EXPECT_TRUE(mip_chain(RgbaImage{}).empty());
    EXPECT_TRUE(mip_chain(picture(4, 4, {})).empty());
}

}  // namespace
}  // namespace voidhaul::render
