#include "render/cpu_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fixtures/iff_writer.h"
#include "fixtures/palette_writer.h"
#include "fixtures/shp_writer.h"
#include "formats/assets/pal.h"
#include "render/rgba_test_pictures.h"

namespace voidhaul::render {
namespace {

using test::picture;
using test::pixel;

using fixtures::Bytes;

// Stock-format palette: index i holds the 6-bit colour (i % 64, 63 - i % 64, i / 4).
pal::Palette test_palette() {
    std::vector<fixtures::Rgb6> colours;
    for (int i = 0; i < 256; ++i) {
        colours.push_back({static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64),
                           static_cast<std::uint8_t>(i / 4)});
    }
    return pal::load_palette_bytes(fixtures::write_palette_patch(0, colours));
}

shp::Image frame(std::int16_t left, std::int16_t top, std::vector<shp::Pixel> pixels) {
    shp::Image image;
    image.left = left;
    image.top = top;
    image.pixels = std::move(pixels);
    return image;
}

// A frame as the stock files hold it: written as an SHP and read back.
shp::Image shp_frame(fixtures::ShpImage image) {
    const std::vector<shp::Image> frames = shp::parse_shp(fixtures::write_shp({std::move(image)}));
    EXPECT_EQ(frames.size(), 1u);
    return frames.empty() ? shp::Image{} : frames[0];
}

std::vector<std::uint8_t> rgba(const pal::Color& c, std::uint8_t a = 255) { return {c.r, c.g, c.b, a}; }

TEST(ImageToRgba, ConvertsTheBoundingBoxOfTheSetPixels) {
    const pal::Palette palette = test_palette();
    const std::vector<std::uint8_t> clear{0, 0, 0, 0};
    {
        SCOPED_TRACE("one pixel at (7, -3)");
        const RgbaImage image = image_to_rgba(frame(0, 0, {{7, -3, 12}}), palette);
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.origin_x, 7);
        EXPECT_EQ(image.origin_y, -3);
        EXPECT_EQ(image.pixels, rgba(palette[12]));
    }
    {
        SCOPED_TRACE("the gap between two pixels stays clear");
        const RgbaImage image = image_to_rgba(frame(0, 0, {{0, 0, 5}, {2, 0, 6}}), palette);
        ASSERT_EQ(image.width, 3);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(pixel(image, 0, 0), rgba(palette[5]));
        EXPECT_EQ(pixel(image, 1, 0), clear);
        EXPECT_EQ(pixel(image, 2, 0), rgba(palette[6]));
    }
    {
        SCOPED_TRACE("the later pixel at one position wins");
        const RgbaImage image = image_to_rgba(frame(0, 0, {{4, 4, 1}, {4, 4, 2}}), palette);
        EXPECT_EQ(image.pixels, rgba(palette[2]));
    }
    {
        SCOPED_TRACE("index 0 is a colour like any other");
        const RgbaImage image = image_to_rgba(frame(0, 0, {{0, 0, 0}}), palette);
        EXPECT_EQ(image.pixels, rgba(palette[0]));
    }
    {
        SCOPED_TRACE("the empty frame");
        const RgbaImage image = image_to_rgba(frame(3, 4, {}), palette);
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.origin_x, 0);
        EXPECT_EQ(image.origin_y, 0);
        EXPECT_EQ(image.pixels, clear);
    }
}

// A damaged frame whose pixels span the whole 16-bit range would need 16 GiB of canvas.
TEST(ImageToRgba, CanvasBeyondTheShapeCapGivesTheEmptyPicture) {
    const pal::Palette palette = test_palette();
    const struct {
        const char* name;
        std::vector<shp::Pixel> pixels;
        bool empty;
    } kCases[] = {
        {"whole 16-bit range", {{-32768, -32768, 1}, {32767, 32767, 2}}, true},
        {"one full row", {{-32768, 0, 1}, {32767, 16, 2}}, true},
        {"exactly the cap", {{0, 0, 1}, {1023, 1023, 2}}, false},
        {"one row past the cap", {{0, 0, 1}, {1023, 1024, 2}}, true},
    };
    Bytes rows(256, 17);
    const haze::HazeTable table = haze::parse_haze(fixtures::write_iff(fixtures::haze_table_form("HAZE", 2, 1, rows)), "HAZE");
    ASSERT_FALSE(haze::solve_haze_blend(table, palette).empty());
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const shp::Image f = frame(0, 0, c.pixels);
        const RgbaImage image = image_to_rgba(f, palette);
        EXPECT_EQ(image.pixels.empty(), c.empty);
        if (c.empty) {
            EXPECT_EQ(image.width, 0);
        }
        EXPECT_EQ(image_to_rgba_haze(f, palette, table).pixels.empty(), c.empty);
    }
}

TEST(ImageToRgba, ReadsFramesOfAShapeFile) {
    // Rows at (left + x, top + y): two rows of a 2-pixel run each, offset by one column.
    fixtures::ShpImage image;
    image.left = 10;
    image.top = 5;
    image.rows = {fixtures::shp_raw_row(-1, 0, {7, 8}), fixtures::shp_raw_row(0, 1, {9, 9})};
    const pal::Palette palette = test_palette();
    const RgbaImage out = image_to_rgba(shp_frame(image), palette);
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.origin_x, 9);
    EXPECT_EQ(out.origin_y, 5);
    EXPECT_EQ(pixel(out, 0, 0), rgba(palette[7]));
    EXPECT_EQ(pixel(out, 2, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(out, 2, 1), rgba(palette[9]));
}

TEST(ImageToRgbaHaze, DrawsHazeIndicesInTheirBlend) {
    const pal::Palette palette = test_palette();
    // Rows for indices 200 and 201: the first shows index 17 through everything (an opaque
    // blend), the second changes nothing (a fit of strength 0, drawn fully transparent).
    Bytes rows(256, 17);
    const Bytes identity = fixtures::identity_remap_row();
    rows.insert(rows.end(), identity.begin(), identity.end());
    const Bytes iff = fixtures::write_iff(fixtures::haze_table_form("HAZE", 200, 2, rows));
    const haze::HazeTable table = haze::parse_haze(iff, "HAZE");
    ASSERT_EQ(table.count, 2);
    const std::vector<haze::HazeBlend> blends = haze::solve_haze_blend(table, palette);
    ASSERT_EQ(blends.size(), 2u);
    ASSERT_GT(blends[0].strength, 0);
    ASSERT_EQ(blends[1], haze::HazeBlend{});

    const shp::Image f = frame(0, 0, {{0, 0, 3}, {1, 0, 200}, {2, 0, 201}, {3, 0, 3}, {3, 0, 200}});
    const RgbaImage out = image_to_rgba_haze(f, palette, table);
    ASSERT_EQ(out.width, 4);
    EXPECT_EQ(pixel(out, 0, 0), rgba(palette[3]));
    const std::vector<std::uint8_t> blend{blends[0].r, blends[0].g, blends[0].b, blends[0].strength};
    EXPECT_EQ(pixel(out, 1, 0), blend);
    EXPECT_EQ(pixel(out, 2, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    SCOPED_TRACE("the later pixel decides colour and alpha");
    EXPECT_EQ(pixel(out, 3, 0), blend);
}

TEST(ImageToRgbaHaze, WithoutBlendsItIsThePlainConversion) {
    const pal::Palette palette = test_palette();
    const shp::Image f = frame(0, 0, {{0, 0, 200}, {1, 1, 4}});
    const struct {
        const char* name;
        haze::HazeTable table;
    } kCases[] = {
        {"no rows", {}},
        {"rows past index 255", {250, 10, Bytes(2560, 1)}},
        {"row bytes missing", {200, 2, Bytes(256, 1)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image_to_rgba_haze(f, palette, c.table).pixels, image_to_rgba(f, palette).pixels);
    }
}

TEST(PlaceImage, PutsTheHotspotOnTheCanvasPoint) {
    const pal::Palette palette = test_palette();
    {
        SCOPED_TRACE("a pixel on the hotspot");
        const PlacedImage placed = place_image(frame(10, 5, {{10, 5, 1}}), palette, 100, 50);
        EXPECT_EQ(placed.x, 100);
        EXPECT_EQ(placed.y, 50);
    }
    {
        SCOPED_TRACE("the empty frame's pixel");
        const PlacedImage placed = place_image(frame(10, 5, {}), palette, 100, 50);
        EXPECT_EQ(placed.x, 90);
        EXPECT_EQ(placed.y, 45);
    }
    {
        SCOPED_TRACE("factor 1 is place_image");
        const shp::Image f = frame(3, 2, {{1, 1, 1}, {4, 3, 2}});
        const PlacedImage a = place_image(f, palette, 20, 30);
        const PlacedImage b = place_image_scaled(f, palette, 20, 30, 1.0f);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.image.pixels, b.image.pixels);
    }
    {
        SCOPED_TRACE("factor 2 doubles the picture and keeps the hotspot");
        const PlacedImage placed = place_image_scaled(frame(10, 5, {{10, 5, 1}, {11, 6, 2}}), palette, 100, 50, 2);
        EXPECT_EQ(placed.image.width, 4);
        EXPECT_EQ(placed.image.height, 4);
        EXPECT_EQ(placed.x, 100);  // 100 - 2 * 10 + 20
        EXPECT_EQ(placed.y, 50);
    }
}

TEST(ScaleImageNearest, PicksTheNearestSourcePixel) {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t i = 0; i < 9; ++i) bytes.insert(bytes.end(), {i, i, i, 255});
    RgbaImage three = picture(3, 3, bytes);
    three.origin_x = -3;
    three.origin_y = 1;
    {
        SCOPED_TRACE("0.1 keeps the top-left pixel");
        const RgbaImage out = scale_image_nearest(three, 0.1f);
        EXPECT_EQ(out.width, 1);
        EXPECT_EQ(out.height, 1);
        EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{0, 0, 0, 255}));
        EXPECT_EQ(out.origin_x, 0);
    }
    {
        SCOPED_TRACE("1.5 rounds 4.5 away from zero");
        const RgbaImage out = scale_image_nearest(three, 1.5f);
        EXPECT_EQ(out.width, 5);
        EXPECT_EQ(out.height, 5);
        EXPECT_EQ(out.origin_x, -5);  // lroundf(-4.5)
        EXPECT_EQ(out.origin_y, 2);   // lroundf(1.5)
        EXPECT_EQ(pixel(out, 4, 4), (std::vector<std::uint8_t>{8, 8, 8, 255}));
        EXPECT_EQ(pixel(out, 2, 1), (std::vector<std::uint8_t>{1, 1, 1, 255}));
    }
}

TEST(ScaleImageNearest, UnusableFactorsGiveTheEmptyPicture) {
    // These once indexed outside the picture (a factor of 0 divides by zero).
    const RgbaImage two = picture(2, 2, std::vector<std::uint8_t>(16, 9));
    const float kFactors[] = {0.0f, -0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const pal::Palette palette = test_palette();
    for (const float f : kFactors) {
        SCOPED_TRACE(f);
        const RgbaImage out = scale_image_nearest(two, f);
        EXPECT_EQ(out.width, 0);
        EXPECT_EQ(out.height, 0);
        EXPECT_TRUE(out.pixels.empty());
        const PlacedImage placed = place_image_scaled(frame(1, 1, {{1, 1, 1}}), palette, 7, 8, f);
        EXPECT_TRUE(placed.image.pixels.empty());
        EXPECT_EQ(placed.x, 7);
        EXPECT_EQ(placed.y, 8);
    }
    SCOPED_TRACE("an empty picture has no pixel to pick");
    EXPECT_TRUE(scale_image_nearest(RgbaImage{}, 2).pixels.empty());
}

TEST(FlattenCpuScreenItems, DrawsItemsInOrderWithoutBlending) {
    EXPECT_TRUE(flatten_cpu_screen_items({}).pixels.empty());
    {
        SCOPED_TRACE("one item at (10.6, 3.2)");
        CpuDrawItem item;
        item.image = picture(2, 2, std::vector<std::uint8_t>(16, 200));
        item.x = 10.6f;
        item.y = 3.2f;
        const RgbaImage out = flatten_cpu_screen_items({item});
        ASSERT_EQ(out.width, 3);
        ASSERT_EQ(out.height, 3);
        EXPECT_EQ(pixel(out, 0, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(pixel(out, 1, 0), (std::vector<std::uint8_t>{200, 200, 200, 200}));
        EXPECT_EQ(pixel(out, 2, 1), (std::vector<std::uint8_t>{200, 200, 200, 200}));
        EXPECT_EQ(pixel(out, 1, 2), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    }
    {
        SCOPED_TRACE("the later item's opaque pixels win, its clear ones show the earlier");
        CpuDrawItem under;
        under.image = picture(2, 1, {1, 1, 1, 255, 2, 2, 2, 255});
        CpuDrawItem over;
        over.image = picture(2, 1, {9, 9, 9, 0, 8, 8, 8, 1});
        over.draw_width = 50;  // the drawn size plays no part
        const RgbaImage out = flatten_cpu_screen_items({under, over});
        ASSERT_EQ(out.width, 2);
        EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{1, 1, 1, 255, 8, 8, 8, 1}));
    }
}

TEST(CpuDrawItemSizes, TextureBytesAndScaledDrawSize) {
    CpuDrawItem item;
    item.image = picture(4, 2, std::vector<std::uint8_t>(32, 0));
    item.mips = {picture(2, 1, std::vector<std::uint8_t>(8, 0)), picture(1, 1, std::vector<std::uint8_t>(4, 0))};
    EXPECT_EQ(item_texture_bytes(item), 44u);

    const struct {
        const char* name;
        float draw_width, draw_height, factor, width, height;
    } kCases[] = {
        {"own size", 0, 0, 1.5f, 6, 3},
        {"drawn size", 10, 5, 0.5f, 5, 3},  // lroundf(2.5) = 3
        {"never below 1", 10, 5, 0.01f, 1, 1},
        {"negative factor", 10, 5, -2, 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CpuDrawItem copy = item;
        copy.draw_width = c.draw_width;
        copy.draw_height = c.draw_height;
        const CpuDrawItem scaled = scale_hd_item(copy, c.factor);
        EXPECT_EQ(scaled.draw_width, c.width);
        EXPECT_EQ(scaled.draw_height, c.height);
        EXPECT_EQ(scaled.mips.size(), 2u);
        EXPECT_EQ(scaled.image.width, 4);
    }
}

TEST(MfdTargetIcon, OnlyAFullScreenFrameIsImplausible) {
    const struct {
        const char* name;
        shp::Image frame;
        bool plausible;
    } kCases[] = {
        {"empty", frame(0, 0, {}), true},
        {"320 by 200", frame(0, 0, {{0, 0, 1}, {319, 199, 1}}), false},
        {"320 by 199", frame(0, 0, {{0, 0, 1}, {319, 198, 1}}), true},
        {"319 by 200", frame(0, 0, {{-5, 0, 1}, {313, 199, 1}}), true},
        {"larger", frame(0, 0, {{-100, -100, 1}, {400, 300, 1}}), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_plausible_mfd_target_icon(c.frame), c.plausible);
    }
}

}  // namespace
}  // namespace voidhaul::render
