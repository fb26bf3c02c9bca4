#include "screens/hud/target_phase_outline.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::screens {
namespace {

std::vector<shp::Image> pictures_with(int facing, std::vector<shp::Pixel> own) {
    std::vector<shp::Image> list(static_cast<std::size_t>(3 * facing + 5));
    list[static_cast<std::size_t>(3 * facing + 4)].pixels = std::move(own);
    return list;
}

TEST(PhaseOutline, OnePixelGetsItsOuterNeighbours) {
    const shp::Image out = target_phase_layer(pictures_with(0, {{3, 0, 9}}), 0);
    const std::vector<shp::Pixel> want{{3, -1, 117}, {4, 0, 117}, {3, 1, 117}};
    EXPECT_EQ(out.pixels, want);
    EXPECT_EQ(out.left + out.right + out.top + out.bottom, 0);
}

TEST(PhaseOutline, OtherPicturesBlockTheOutline) {
    std::vector<shp::Image> list = pictures_with(1, {{3, 0, 9}});
    list[0].pixels = {{5, 0, 4}};  // touches (4, 0)
    list[2].left = -10;            // its pixel lands at (10, 1) in picture space
    list[2].pixels = {{0, 1, 4}};
    const shp::Image out = target_phase_layer(list, 1);
    const std::vector<shp::Pixel> want{{3, -1, 117}, {3, 1, 117}};
    EXPECT_EQ(out.pixels, want);
}

TEST(PhaseOutline, BadFacingOrShortList) {
    EXPECT_TRUE(target_phase_layer(pictures_with(3, {{1, 1, 1}}), 4).pixels.empty());
    EXPECT_TRUE(target_phase_layer(pictures_with(0, {{1, 1, 1}}), 1).pixels.empty());
    EXPECT_TRUE(target_phase_layer(pictures_with(2, {}), 2).pixels.empty());
}

}  // namespace
}  // namespace voidhaul::screens
