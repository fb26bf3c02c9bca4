#include "screens/generic_hud_pictures.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

TEST(TintCrosshair, RecoloursOpaquePixelsAndKeepsAlpha) {
    render::RgbaImage image = render::blank_rgba(2, 1);
    image.pixels = {1, 2, 3, 128, 4, 5, 6, 0};
    pal::Palette palette{};
    palette[9] = {200, 100, 50};
    const render::CpuDrawItem item = tint_crosshair(image, 9, palette);
    EXPECT_EQ(item.image.width, 2);
    EXPECT_EQ(item.image.pixels, (std::vector<std::uint8_t>{200, 100, 50, 128, 4, 5, 6, 0}));
}

}  // namespace
}  // namespace voidhaul::screens
