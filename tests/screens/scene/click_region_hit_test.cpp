#include "screens/scene/click_region_hit.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

ClickRegion quad(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                 std::int16_t y2, std::int16_t x3, std::int16_t y3) {
    ClickRegion region;
    region.quad = true;
    region.corners = {{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}};
    return region;
}

TEST(ClickRegionHit, QuadrilateralEdgesOnTheFlooredPoint) {
    const ClickRegion sloped = quad(10, 10, 50, 20, 10, 60, 50, 60);
    const struct {
        const char* name;
        float x, y;
        bool inside;
    } kCases[] = {
        {"the top edge lies at 15 there", 30.7f, 15.9f, true},
        {"just above the top edge", 30.7f, 14.9f, false},
        {"the left edge is a plain comparison", 9.9f, 30.0f, false},
        {"on the left edge", 10.0f, 30.0f, true},
        {"on the bottom edge", 40.0f, 60.9f, true},
        {"below the bottom edge", 40.0f, 61.0f, false},
        {"past the right edge", 51.0f, 40.0f, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(region_contains(sloped, c.x, c.y), c.inside);
    }
}

// With every product cut to 16 bits, 300 * (0 - 199) wrapped and moved the right edge of a
// full-screen slanted region far from where it lies.
TEST(ClickRegionHit, LargeQuadrilateralsAreHitWhereTheyLie) {
    const ClickRegion wide = quad(0, 0, 300, 0, 20, 199, 319, 199);
    const struct {
        const char* name;
        float x, y;
        bool inside;
    } kCases[] = {
        {"middle", 160.0f, 100.0f, true},
        {"near the slanted right edge", 308.0f, 100.0f, true},
        {"beyond the slanted right edge", 312.0f, 100.0f, false},
        {"near the slanted left edge", 12.0f, 100.0f, true},
        {"before the slanted left edge", 8.0f, 100.0f, false},
        {"bottom edge near the right corner", 318.0f, 199.0f, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quad_region_contains(wide, c.x, c.y), c.inside);
    }
}

TEST(ClickRegionHit, RectanglesIncludeTheirEdgesOnTheUnroundedPoint) {
    ClickRegion region;
    region.x = 300;
    region.y = 10;
    region.width = 20;
    region.height = 10;
    EXPECT_TRUE(region_contains(region, 320.0f, 20.0f));
    EXPECT_TRUE(region_contains(region, 300.0f, 10.0f));
    EXPECT_FALSE(region_contains(region, 299.9f, 15.0f));
    EXPECT_FALSE(region_contains(region, 310.0f, 20.1f));
}

TEST(ClickRegionHit, WindowPointsMapThroughTheViewportBothEndsIncluded) {
    const LetterboxRect viewport{10, 20, 640, 400};
    const struct {
        const char* name;
        float x, y;
        bool on_picture;
        float px, py;
    } kCases[] = {
        {"centre", 330.0f, 220.0f, true, 160.0f, 100.0f},
        {"u = 1.0 gives x 320", 650.0f, 220.0f, true, 320.0f, 100.0f},
        {"top left corner", 10.0f, 20.0f, true, 0.0f, 0.0f},
        {"bottom edge", 330.0f, 420.0f, true, 160.0f, 200.0f},
        {"left of the picture", 9.0f, 220.0f, false, 0, 0},
        {"below the picture", 330.0f, 421.0f, false, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<ScenePoint> point = window_to_canvas(viewport, c.x, c.y);
        ASSERT_EQ(point.has_value(), c.on_picture);
        if (!point) continue;
        EXPECT_FLOAT_EQ(point->x, c.px);
        EXPECT_FLOAT_EQ(point->y, c.py);
    }
    EXPECT_FALSE(window_to_canvas(LetterboxRect{0, 0, 0, 400}, 0.0f, 0.0f));
    EXPECT_FALSE(window_to_canvas(LetterboxRect{0, 0, 640, 0}, 0.0f, 0.0f));

    ClickRegion last_column;
    last_column.x = 300;
    last_column.width = 20;
    last_column.height = 200;
    const std::optional<ScenePoint> right_edge = window_to_canvas(viewport, 650.0f, 220.0f);
    ASSERT_TRUE(right_edge);
    EXPECT_TRUE(region_contains(last_column, right_edge->x, right_edge->y));
}

}  // namespace
}  // namespace voidhaul::screens
