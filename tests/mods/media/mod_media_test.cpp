#include "mods/media/mod_media.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/byte_writer.h"
#include "fixtures/png_file_writer.h"
#include "support/temp_dir.h"

namespace voidhaul::mod_media {
namespace {

using fixtures::Bytes;

TEST(ModMediaPng, DecodesEveryKindOfPngToRgba) {
    const Bytes grey = fixtures::write_png(2, 1, 1, Bytes{10, 200});
    const Bytes grey_alpha = fixtures::write_png(1, 1, 2, Bytes{50, 128});
    const Bytes rgb = fixtures::write_png(1, 2, 3, Bytes{1, 2, 3, 4, 5, 6});
    const Bytes rgba = fixtures::write_png(2, 1, 4, Bytes{1, 2, 3, 0, 9, 8, 7, 255});
    const struct {
        const char* name;
        Bytes png;
        std::int32_t width;
        std::int32_t height;
        Bytes rgba;
    } kCases[] = {
        {"grey gets alpha 255", grey, 2, 1, {10, 10, 10, 255, 200, 200, 200, 255}},
        {"grey with alpha", grey_alpha, 1, 1, {50, 50, 50, 128}},
        {"rgb", rgb, 1, 2, {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgba keeps straight alpha", rgba, 2, 1, {1, 2, 3, 0, 9, 8, 7, 255}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto pixels = decode_png(c.png, &error);
        ASSERT_TRUE(pixels) << error;
        EXPECT_EQ(pixels->width, c.width);
        EXPECT_EQ(pixels->height, c.height);
        EXPECT_EQ(pixels->rgba, c.rgba);
    }
}

TEST(ModMediaPng, RefusesFromTheHeaderBeforeDecoding) {
    // Headers alone: no image data follows, so only the header checks can answer.
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } kCases[] = {
        {"empty", {}, "not a PNG file"},
        {"short", {0x89, 0x50, 0x4E}, "not a PNG file"},
        {"another format", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG file"},
        {"wide", fixtures::png_header(5000, 10), "image is 5000x10, larger than the 4096x4096 limit"},
        {"tall", fixtures::png_header(1, 4097), "image is 1x4097, larger than the 4096x4096 limit"},
        {"huge", fixtures::png_header(0xFFFFFFFF, 0xFFFFFFFF),
         "image is 4294967295x4294967295, larger than the 4096x4096 limit"},
        {"too many pixels", fixtures::png_header(4096, 1025),
         "image is 4096x1025, more pixels than the limit of 4194304 (2048x2048)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error = "earlier";
        EXPECT_FALSE(decode_png(c.bytes, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(decode_png(c.bytes, nullptr));
    }
}

TEST(ModMediaPng, ReportsTheDecodersReason) {
    Bytes cut = fixtures::solid_png(4, 4, 1, 2, 3);
    cut.resize(cut.size() - 20);
    const struct {
        const char* name;
        Bytes bytes;
    } kCases[] = {
        {"header without data", fixtures::png_header(8, 8)},
        {"cut short", cut},
        {"zero width", fixtures::png_header(0, 8)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decode_png(c.bytes, &error));
        EXPECT_EQ(error.rfind("PNG could not be decoded (", 0), 0u) << error;
        EXPECT_EQ(error.back(), ')');
    }
}

TEST(ModMediaPng, LargestAllowedPictureDecodes) {
    std::string error;
    const auto pixels = decode_png(fixtures::solid_png(4096, 1024, 9, 8, 7), &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 4096);
    EXPECT_EQ(pixels->height, 1024);
    EXPECT_EQ(pixels->rgba.size(), 4096u * 1024 * 4);
}

TEST(ModMediaPng, ImageDataThatUnpacksPastItsSizeIsRefused) {
    // A 1 x 1 RGBA picture needs 5 bytes of image data; these 4 MiB deflate to a few kilobytes.
    const Bytes bomb = fixtures::png_from_raw(1, 1, 6, Bytes(4u << 20, 0));
    ASSERT_LT(bomb.size(), 10000u);
    std::string error;
    EXPECT_FALSE(decode_png(bomb, &error));
    EXPECT_EQ(error, "PNG could not be decoded (its image data unpacks to more than its size needs)");

    // The same hand-built stream with the right amount of data decodes.
    const auto fine = decode_png(fixtures::png_from_raw(1, 1, 6, Bytes{0, 1, 2, 3, 4}), &error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->rgba, (Bytes{1, 2, 3, 4}));
}

TEST(ModMediaPng, ChunksStatingMoreThanTheFileHoldsAreRefused) {
    // The decoder would set aside the stated 2 GiB for the image data before reading it.
    fixtures::ByteWriter w;
    w.bytes(fixtures::png_header(4, 2)).u32_be(0x7FFFFFF0).str("IDAT").fill(40, 0x78);
    std::string error;
    EXPECT_FALSE(decode_png(w.data(), &error));
    EXPECT_EQ(error, "PNG could not be decoded (a chunk runs past the end of the file)");

    SCOPED_TRACE("in place of IEND, a chunk header with nothing after it");
    Bytes png = fixtures::solid_png(2, 2, 1, 2, 3);
    png.resize(png.size() - 12);
    fixtures::ByteWriter tail;
    tail.bytes(png).u32_be(0x44000000).str("IDAT");
    EXPECT_FALSE(decode_png(tail.data(), &error));
    EXPECT_EQ(error, "PNG could not be decoded (a chunk runs past the end of the file)");
}

TEST(ModMediaPng, LoadsFilesWithinEightMib) {
    test::TempDir dir;
    const std::string good = dir.write("good.png", fixtures::solid_png(3, 2, 255, 0, 0)).string();
    std::string error;
    const auto pixels = load_png_file(good, &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);

    Bytes exact = fixtures::solid_png(1, 1, 1, 1, 1);
    exact.resize(kMaxMediaFileBytes, 0);  // trailing bytes after IEND are ignored
    const std::string at_limit = dir.write("exact.png", exact).string();
    EXPECT_TRUE(load_png_file(at_limit, &error)) << error;

    exact.push_back(0);
    const struct {
        const char* name;
        std::string path;
        const char* error;
    } kCases[] = {
        {"one byte over", dir.write("over.png", exact).string(),
         "is 8.0 MiB, larger than the 8 MiB limit for a mod's image or sound file"},
        {"missing", dir.dir() + "missing.png", "cannot be read"},
        {"empty", dir.write("empty.png", std::string()).string(), "not a PNG file"},
        {"text", dir.write("text.png", std::string("hello")).string(), "not a PNG file"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        error.clear();
        EXPECT_FALSE(load_png_file(c.path, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ModMediaHd, FactorOfAFileName) {
    const struct {
        const char* name;
        std::optional<std::int32_t> factor;
        const char* error;
    } kCases[] = {
        {"ship@2x.png", 2, ""},
        {"SHIP@3X.PNG", 3, ""},
        {"icon@4x.Png", 4, ""},
        {"ship@02x.png", 2, ""},
        {"mods/a@b/07@2x.png", 2, ""},
        {"ship.png", 1, ""},
        {"ship2x.png", 1, ""},
        {"12x.png", 1, ""},
        {"ship@x.png", 1, ""},
        {"box.png", 1, ""},
        {"a@2x.jpg", 1, ""},
        {"@2x.png", 2, ""},
        {"ab.png", 1, ""},
        {"ship@1x.png", std::nullopt, "an HD picture's name ends in @2x, @3x or @4x (this one in @1x)"},
        {"ship@10x.png", std::nullopt, "an HD picture's name ends in @2x, @3x or @4x (this one in @10x)"},
        {"ship@5X.png", std::nullopt, "an HD picture's name ends in @2x, @3x or @4x (this one in @5x)"},
        {"s@99999999999999999999x.png", std::nullopt,
         "an HD picture's name ends in @2x, @3x or @4x (this one in @99999999999999999999x)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(hd_factor_of_file(c.name, &error), c.factor);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ModMediaHd, ScreenSizeOfAnHdPicture) {
    using Size = std::pair<std::int32_t, std::int32_t>;
    const struct {
        const char* name;
        std::int32_t width, height, factor;
        std::optional<Size> size;
        const char* error;
    } kCases[] = {
        {"whole multiples", 640, 400, 2, Size{320, 200}, ""},
        {"factor 3", 99, 33, 3, Size{33, 11}, ""},
        {"factor 1 keeps any size", 0, 0, 1, Size{0, 0}, ""},
        {"factor 0 too", 7, 5, 0, Size{7, 5}, ""},
        {"odd width", 641, 400, 2, std::nullopt,
         "is 641x400: an @2x picture's width and height are whole multiples of 2"},
        {"30 by 31", 30, 31, 2, std::nullopt, "is 30x31: an @2x picture's width and height are whole multiples of 2"},
        {"nothing", 0, 0, 2, std::nullopt, "is 0x0: an @2x picture's width and height are whole multiples of 2"},
        {"negative", -4, 4, 4, std::nullopt, "is -4x4: an @4x picture's width and height are whole multiples of 4"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(hd_screen_size(c.width, c.height, c.factor, &error), c.size);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace voidhaul::mod_media
