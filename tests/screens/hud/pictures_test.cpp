#include "screens/hud/pictures.h"

#include <gtest/gtest.h>

#include "screens/hud/layout.h"

namespace voidhaul::screens {
namespace {

pal::Palette grey_palette() {
    pal::Palette palette{};
    for (std::size_t i = 0; i < 256; ++i) palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    return palette;
}

std::vector<std::uint8_t> pixel(const render::RgbaImage& image, std::int32_t x, std::int32_t y) {
    const auto at = image.pixels.begin() + (std::ptrdiff_t(y) * image.width + x) * 4;
    return {at, at + 4};
}

TEST(TintCrosshair, RecoloursOpaquePixelsAndKeepsAlpha) {
    render::RgbaImage image = render::blank_rgba(2, 1);
    image.pixels = {1, 2, 3, 128, 4, 5, 6, 0};
    pal::Palette palette{};
    palette[9] = {200, 100, 50};
    const render::CpuDrawItem item = tint_crosshair(image, 9, palette);
    EXPECT_EQ(item.image.width, 2);
    EXPECT_EQ(item.image.pixels, (std::vector<std::uint8_t>{200, 100, 50, 128, 4, 5, 6, 0}));
}

TEST(HudPictures, PictureFromMovesThePrimsAndKeepsTheOldZeroAsOrigin) {
    const HudPicture empty = picture_from({});
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.origin_x, 0);
    const HudPicture p = picture_from({{-2, 1, 3, 1, 5, 100}, {0, -4, 1, 2, 5, 100}});
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 6);
    EXPECT_EQ(p.origin_x, 2);
    EXPECT_EQ(p.origin_y, 4);
    EXPECT_EQ(p.prims[0], (HudPrim{0, 5, 3, 1, 5, 100}));
    EXPECT_EQ(p.prims[1], (HudPrim{2, 0, 1, 2, 5, 100}));
}

TEST(HudPictures, CompositingBlendsStraightAlpha) {
    const pal::Palette palette = grey_palette();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> before;
        std::uint8_t opacity;
        std::vector<std::uint8_t> after;
    };
    const std::vector<Case> cases{
        {"opaque on clear", {0, 0, 0, 0}, 100, {40, 215, 7, 255}},
        {"above 100 counts as 100", {0, 0, 0, 0}, 200, {40, 215, 7, 255}},
        {"half on clear", {0, 0, 0, 0}, 50, {40, 215, 7, 128}},
        {"zero on clear stays clear", {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"zero keeps the old pixel", {10, 20, 30, 100}, 0, {10, 20, 30, 100}},
        {"half on opaque", {0, 0, 100, 255}, 50, {20, 108, 54, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render::RgbaImage image = render::blank_rgba(1, 1);
        image.pixels = c.before;
        composite_hud_prims(image, {{0, 0, 1, 1, 40, c.opacity}}, palette);
        EXPECT_EQ(image.pixels, c.after);
    }
}

TEST(HudPictures, CompositingClipsToTheImageAndHonoursItsCanvasCorner) {
    const pal::Palette palette = grey_palette();
    render::RgbaImage image = render::blank_rgba(3, 2);
    composite_hud_prims(image, 10, 20, {{9, 19, 2, 2, 1, 100}, {12, 21, 5, 5, 2, 100}}, palette);
    EXPECT_EQ(pixel(image, 0, 0), (std::vector<std::uint8_t>{1, 254, 7, 255}));
    EXPECT_EQ(pixel(image, 1, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(image, 2, 1), (std::vector<std::uint8_t>{2, 253, 7, 255}));
    render::RgbaImage wrong = render::blank_rgba(3, 2);
    wrong.pixels.resize(8);
    composite_hud_prims(wrong, {{0, 0, 1, 1, 1, 100}}, palette);
    EXPECT_EQ(wrong.pixels, std::vector<std::uint8_t>(8, 0));
}

TEST(HudPictures, BandsAreChosenByOpacity) {
    struct Case {
        std::int32_t opacity, first, rows;
    };
    for (const Case& c : std::vector<Case>{{4, 0, 7}, {5, 0, 7}, {14, 0, 7}, {15, 8, 7}, {50, 32, 7}, {94, 64, 7},
                                           {95, 72, 7}, {100, 72, 7}, {150, 72, 7}, {-30, 0, 7}}) {
        SCOPED_TRACE(c.opacity);
        EXPECT_EQ(hud_picture_band(80, c.opacity), std::make_pair(c.first, c.rows));
    }
    EXPECT_EQ(hud_picture_band(5, 100), std::make_pair(0, 0));
}

TEST(HudPictures, NavMarkerRasterHasTenBandsOfEightRows) {
    const pal::Palette palette = grey_palette();
    GenericHudLayout layout;
    layout.nav_marker_colour = 9;
    const HudPicture picture = nav_marker_picture(layout);
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 7);
    EXPECT_EQ(picture.origin_x, 3);
    EXPECT_EQ(picture.origin_y, 3);
    ASSERT_EQ(picture.prims.size(), 12u);
    EXPECT_EQ(picture.prims[0], (HudPrim{3, 0, 1, 1, 9, 100}));
    EXPECT_EQ(picture.prims[11], (HudPrim{3, 6, 1, 1, 9, 100}));
    const RasterHudPicture raster = rasterise_hud_picture_bands(picture, palette);
    EXPECT_EQ(raster.width, 7);
    EXPECT_EQ(raster.height, 80);
    EXPECT_EQ(raster.origin_x, 3);
    render::RgbaImage image{raster.width, raster.height, 0, 0, raster.pixels};
    for (std::int32_t b = 0; b < 10; ++b) {
        SCOPED_TRACE(b);
        // The diamond's top pixel at (b + 1) tenths, and an empty row after the band.
        const std::vector<std::uint8_t> alphas{26, 51, 77, 102, 128, 153, 179, 204, 230, 255};
        EXPECT_EQ(pixel(image, 3, 8 * b)[3], alphas[std::size_t(b)]);
        EXPECT_EQ(pixel(image, 3, 8 * b + 7)[3], 0);
    }
    const render::CpuDrawItem placed = placed_at(raster, 100, 50);
    EXPECT_FLOAT_EQ(placed.x, 97.0f);
    EXPECT_FLOAT_EQ(placed.y, 47.0f);
    const render::CpuDrawItem band = hud_band_item(placed, 50);
    EXPECT_EQ(band.image.height, 7);
    EXPECT_EQ(band.image.width, 7);
    EXPECT_FLOAT_EQ(band.x, 97.0f);
    EXPECT_EQ(band.image.pixels[(0 * 7 + 3) * 4 + 3], 128);
}

TEST(HudPictures, BandOfAnUploadedItem) {
    GpuDrawItem item;
    item.y = 5;
    item.height = 80;
    const GpuDrawItem band = hud_band_item(item, 50);
    EXPECT_FLOAT_EQ(band.height, 7.0f);
    EXPECT_FLOAT_EQ(band.y, 5.0f);
    EXPECT_FLOAT_EQ(band.tex_rect.top, 32.0f / 80.0f);
    EXPECT_FLOAT_EQ(band.tex_rect.bottom, 39.0f / 80.0f);
    item.height = 0;
    EXPECT_FLOAT_EQ(hud_band_item(item, 50).tex_rect.bottom, 1.0f);
}

TEST(HudPictures, PaletteAtlasAndTexels) {
    const pal::Palette palette = grey_palette();
    const render::RgbaImage atlas = hud_palette_atlas(palette);
    EXPECT_EQ(atlas.width, 256);
    EXPECT_EQ(atlas.height, 10);
    const std::vector<std::uint8_t> rows{26, 51, 77, 102, 128, 153, 179, 204, 230, 255};
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(pixel(atlas, 200, i)[3], rows[std::size_t(i)]);
    EXPECT_EQ(pixel(atlas, 200, 0), (std::vector<std::uint8_t>{200, 55, 7, 26}));
    struct Case {
        std::uint8_t opacity;
        std::int32_t row;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {4, 0}, {5, 0}, {15, 1}, {95, 9}, {100, 9}, {255, 9}}) {
        SCOPED_TRACE(int(c.opacity));
        EXPECT_EQ(hud_atlas_texel(HudPrim{0, 0, 1, 1, 33, c.opacity}), (HudPoint{33, c.row}));
    }
}

TEST(HudPictures, RingPixels) {
    EXPECT_TRUE(ring_pixels(-1).empty());
    EXPECT_EQ(ring_pixels(0), (std::vector<HudPoint>{{0, 0}}));
    EXPECT_EQ(ring_pixels(1), (std::vector<HudPoint>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}));
    const std::vector<HudPoint> r3 = ring_pixels(3);
    EXPECT_EQ(r3.size(), 16u);
    for (const HudPoint& p : r3) {
        const std::int32_t d2 = p.x * p.x + p.y * p.y;
        EXPECT_TRUE(d2 >= 6 && d2 <= 13) << p.x << "," << p.y;
    }
}

TEST(HudPictures, CrosshairKeepsItsGapAndArmsOfOnePixelAtLeast) {
    GenericHudLayout layout;
    const HudPicture standard = crosshair_picture(layout);
    EXPECT_EQ(standard.width, 21);
    EXPECT_EQ(standard.height, 21);
    EXPECT_EQ(standard.origin_x, 10);
    EXPECT_EQ(standard.origin_y, 10);
    layout.crosshair_arm = 0;
    layout.crosshair_gap = -2;
    const HudPicture tiny = crosshair_picture(layout);
    EXPECT_EQ(tiny.prims, (std::vector<HudPrim>{{0, 1, 1, 1, 102, 100},
                                                 {2, 1, 1, 1, 102, 100},
                                                 {1, 0, 1, 1, 102, 100},
                                                 {1, 2, 1, 1, 102, 100}}));
}

TEST(HudPictures, RadarScopeRingsThenSpokes) {
    GenericHudLayout layout;
    layout.radar_colour = 1;
    layout.spoke_colour = 2;
    EXPECT_EQ(radar_scope_picture(layout, 0, 0, 0.4f).prims.size(), 0u);
    const HudPicture scope = radar_scope_picture(layout, 2, 4, 8);
    EXPECT_EQ(scope.origin_x, 8);
    EXPECT_EQ(scope.origin_y, 8);
    EXPECT_EQ(scope.width, 17);
    std::size_t spokes = 0;
    std::int32_t last_ring_x = -100;
    for (const HudPrim& p : scope.prims) {
        if (p.colour == 1) {
            EXPECT_EQ(spokes, 0u) << "rings come first";
            EXPECT_GE(p.x, last_ring_x);
            last_ring_x = p.x;
        } else {
            ++spokes;
            const std::int32_t i = std::abs(p.x - 8);
            EXPECT_EQ(i, std::abs(p.y - 8));
            // start 3 < i * sqrt2 < 7 gives i = 3 and 4; (3, 3) lies on the ring of radius 4.
            EXPECT_EQ(i, 4);
        }
    }
    EXPECT_EQ(spokes, 4u);
}

TEST(HudPictures, LightPictureLampThenGlyphPixels) {
    Font font(128);
    font['A'].pixels = {{0, 0, 1}, {1, 1, 1}};
    font['A'].right = 1;
    font['A'].bottom = 1;
    GenericHudLayout layout;
    const HudPicture lit = light_picture(layout, "A", true, 88, font);
    EXPECT_EQ(lit.prims, (std::vector<HudPrim>{{0, 0, 4, 4, 88, 100}, {6, 3, 1, 1, 88, 100}, {7, 4, 1, 1, 88, 100}}));
    EXPECT_EQ(lit.origin_x, 0);
    const HudPicture unlit = light_picture(layout, "A", false, 88, font);
    EXPECT_EQ(unlit.prims[0], (HudPrim{0, 0, 4, 4, 43, 60}));
}

TEST(HudPictures, BuildSkipsScopesThatRoundToNothing) {
    Font font(128);
    font['A'].pixels = {{0, 0, 1}};
    std::array<RadarScopeRadii, kRadarTypes> radar{};
    radar[0] = {3, 6, 10};
    radar[1] = {0, 0, 0.4f};
    GenericHudLayout layout;
    const GenericHudPictures pictures = build_generic_hud_pictures(layout, grey_palette(), font, radar);
    EXPECT_TRUE(pictures.radar_scopes[0]);
    EXPECT_FALSE(pictures.radar_scopes[1]);
    EXPECT_FALSE(pictures.radar_scopes[2]);
    EXPECT_FALSE(pictures.crosshair);
    EXPECT_EQ(pictures.nav_marker.height, 80);
    EXPECT_EQ(pictures.palette_atlas.width, 256);
    EXPECT_EQ(pictures.auto_lit.height, 50);  // a 4-pixel lamp: ten bands of five rows
    layout.generated_crosshair = true;
    EXPECT_TRUE(build_generic_hud_pictures(layout, grey_palette(), font, radar).crosshair);
}

}  // namespace
}  // namespace voidhaul::screens
