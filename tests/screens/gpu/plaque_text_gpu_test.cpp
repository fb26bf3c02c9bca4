#include <gtest/gtest.h>

#include "render/gpu_fixture.h"
#include "render/gpu_screen.h"
#include "screens/cockpit/plaque_text.h"

// Plaque pictures and glyphs uploaded on the software Vulkan device.
namespace voidhaul::screens {
namespace {

shp::Image block(std::int16_t w, std::int16_t h) {
    shp::Image image;
    image.right = std::int16_t(w - 1);
    image.bottom = std::int16_t(h - 1);
    for (std::int16_t y = 0; y < h; ++y)
        for (std::int16_t x = 0; x < w; ++x) image.pixels.push_back({x, y, 3});
    return image;
}

class PlaqueTextGpuTest : public test::GpuTest {};

TEST_F(PlaqueTextGpuTest, UploadStopsAtTheFirstEmptyPictureAndGlyphsGetTextures) {
    plaques::Plaques file;
    file.plaques = {block(40, 12), block(60, 14), shp::Image{}, block(80, 16)};
    file.wide_font.resize(128);
    file.wide_font['a'] = block(3, 4);
    file.tiny_font.resize(128);
    file.info_words = {2, 1, 10, 20};
    file.info_extra = 40;
    const pal::Palette palette{};
    std::vector<gpu::Texture*> owned;
    const PausePlaqueGpuAssets assets = upload_pause_plaque_assets(device, file, palette, owned);
    EXPECT_EQ(assets.plaque_count, 2u);
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(assets.plaque_textures[0], nullptr);
    EXPECT_NE(assets.plaque_textures[1], nullptr);
    EXPECT_EQ(assets.plaque_textures[2], nullptr);
    EXPECT_FLOAT_EQ(assets.plaque_widths[1], 60.0f);
    EXPECT_FLOAT_EQ(assets.plaque_heights[1], 14.0f);
    EXPECT_EQ(assets.layout_values, (std::array<std::uint16_t, 5>{2, 1, 10, 20, 40}));
    EXPECT_TRUE(assets.layout_present);

    PlaqueText plaque = build_plaque_text(device, assets, palette, 2, "Aa a");
    ASSERT_TRUE(plaque.built);
    EXPECT_EQ(plaque.plaque_index, 0u);
    EXPECT_FLOAT_EQ(plaque.y, 40.0f);
    ASSERT_EQ(plaque.glyph_items.size(), 3u);
    ASSERT_EQ(plaque.textures.size(), 3u);
    for (const GpuDrawItem& item : plaque.glyph_items) EXPECT_NE(item.texture, nullptr);
    release_owned_textures(device, plaque.textures);
    release_owned_textures(device, owned);
}

}  // namespace
}  // namespace voidhaul::screens
