#include "render/cpu_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace voidhaul::render {
namespace {

using Offset = std::optional<std::pair<int, int>>;

shp::Image frame(std::vector<shp::Pixel> pixels) {
    shp::Image image;
    image.pixels = std::move(pixels);
    return image;
}

// A 30 x 30 base of scattered colours above a large area of colour 0.
shp::Image patterned_base() {
    std::vector<shp::Pixel> pixels;
    for (std::int16_t y = -10; y < 20; ++y) {
        for (std::int16_t x = 0; x < 30; ++x) {
            const int v = x * x * 7 + (y + 10) * 13 + x * (y + 10) * 3;
            pixels.push_back({x, y, static_cast<std::uint8_t>(1 + v % 251)});
        }
    }
    for (std::int16_t y = 30; y < 60; ++y) {
        for (std::int16_t x = 0; x < 30; ++x) pixels.push_back({x, y, 0});
    }
    return frame(pixels);
}

TEST(FindBakedOffset, FindsWhereTheOverlayWasBaked) {
    const shp::Image base = patterned_base();
    // The region (8..13, 2..6) of the base, moved by (-5, +3).
    std::vector<shp::Pixel> overlay;
    for (const shp::Pixel& p : base.pixels) {
        if (p.x >= 8 && p.x <= 13 && p.y >= 2 && p.y <= 6) {
            overlay.push_back({static_cast<std::int16_t>(p.x - 5), static_cast<std::int16_t>(p.y + 3), p.index});
        }
    }
    EXPECT_EQ(find_baked_offset(base, frame(overlay)), (Offset{{5, -3}}));
}

TEST(FindBakedOffset, NoProposalNoResult) {
    std::vector<shp::Pixel> flood;
    for (std::int16_t i = 0; i < 500; ++i) flood.push_back({i, 0, 3});
    const struct {
        const char* name;
        shp::Image base;
        shp::Image overlay;
    } kCases[] = {
        {"colours absent from the base", patterned_base(), frame({{0, 0, 253}, {1, 0, 254}})},
        {"colours filling more than 499 places", frame(flood), frame({{0, 0, 3}, {1, 0, 3}})},
        {"empty overlay", patterned_base(), frame({})},
        {"empty base", frame({}), frame({{0, 0, 1}})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_baked_offset(c.base, c.overlay), Offset{});
    }
}

TEST(FindBakedOffset, TiesGoToTheSmallerDxThenDy) {
    const struct {
        const char* name;
        shp::Image base;
        Offset offset;
    } kCases[] = {
        {"smaller dx", frame({{3, 4, 7}, {1, 9, 7}}), Offset{{1, 9}}},
        {"then smaller dy", frame({{2, 5, 7}, {2, -1, 7}}), Offset{{2, -1}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_baked_offset(c.base, frame({{0, 0, 7}})), c.offset);
    }
}

TEST(FindBakedOffset, BestProposalEvenWithoutAGoodMatch) {
    // Each offset matches one pixel only: the first of the set wins.
    const shp::Image base = frame({{10, 10, 1}, {50, 50, 2}});
    EXPECT_EQ(find_baked_offset(base, frame({{0, 0, 1}, {1, 0, 2}})), (Offset{{10, 10}}));
    // Two pixels agree at (20, 0), one at each of the others.
    const shp::Image two = frame({{20, 0, 1}, {21, 0, 2}, {5, 5, 2}});
    EXPECT_EQ(find_baked_offset(two, frame({{0, 0, 1}, {1, 0, 2}})), (Offset{{20, 0}}));
}

TEST(FindBakedOffset, TheLaterBasePixelAtAPlaceCounts) {
    // Position (4, 4) first holds colour 1, then colour 2: only colour 2 matches there.
    const shp::Image base = frame({{4, 4, 1}, {4, 4, 2}, {9, 9, 1}});
    EXPECT_EQ(find_baked_offset(base, frame({{0, 0, 1}, {1, 1, 5}})), (Offset{{9, 9}}));
}

}  // namespace
}  // namespace voidhaul::render
