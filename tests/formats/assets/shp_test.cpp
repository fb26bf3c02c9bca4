#include "formats/assets/shp.h"

#include "fixtures/byte_writer.h"
#include "fixtures/shp_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace voidhaul::shp {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::shp_literal;
using fixtures::shp_raw_row;
using fixtures::shp_repeat;
using fixtures::shp_rle_row;
using fixtures::shp_row;
using fixtures::shp_solid_image;
using fixtures::ShpImage;
using fixtures::ShpOptions;
using fixtures::truncated;
using fixtures::write_shp;
using fixtures::write_shp_image;
using fixtures::write_vshp;

using Pixels = std::vector<Pixel>;
using Table = std::vector<std::pair<std::uint32_t, std::uint8_t>>;

Bytes join(std::initializer_list<Bytes> parts) { return fixtures::concat(parts); }

// A one-image blob: the image starts at 8.
Bytes one_image(const ShpImage& image) { return write_shp({image}); }

TEST(ShpDecode, ReadsHeaderRowsAndEncodedSize) {
    ShpImage image{.right = 5, .left = 10, .top = 20, .bottom = 3};
    image.rows = {
        shp_raw_row(-2, 0, {7, 8, 9}),
        shp_rle_row(0, 1, 5, join({shp_repeat(2, 4), shp_literal({1, 2, 3})})),
    };
    const Bytes blob = one_image(image);
    const Image got = decode_image(blob, 8);
    EXPECT_EQ(got.left, 10);
    EXPECT_EQ(got.right, 5);
    EXPECT_EQ(got.top, 20);
    EXPECT_EQ(got.bottom, 3);
    const Pixels want = {{8, 20, 7},  {9, 20, 8},  {10, 20, 9}, {10, 21, 4},
                         {11, 21, 4}, {12, 21, 1}, {13, 21, 2}, {14, 21, 3}};
    EXPECT_EQ(got.pixels, want);
    // 8 header bytes, 6 + 3 and 6 + 2 + 4 row bytes, and the closing zero key.
    EXPECT_EQ(got.encoded_size, 8u + 9u + 12u + 2u);
    EXPECT_EQ(got.encoded_size, blob.size() - 8);
}

TEST(ShpDecode, RowKinds) {
    const struct {
        const char* name;
        fixtures::ShpRow row;
        Pixels pixels;
        std::uint64_t row_bytes;  // bytes the row occupies before the next key
    } kCases[] = {
        {"raw key 6 at x -2 under left 10", shp_raw_row(-2, 0, {1, 2, 3}), {{8, 0, 1}, {9, 0, 2}, {10, 0, 3}}, 9},
        {"one repeat of 6 passes a width of 4", shp_rle_row(0, 0, 4, shp_repeat(6, 5)),
         {{10, 0, 5}, {11, 0, 5}, {12, 0, 5}, {13, 0, 5}, {14, 0, 5}, {15, 0, 5}}, 8},
        {"literal then repeat", shp_rle_row(1, 2, 3, join({shp_literal({9}), shp_repeat(2, 6)})),
         {{11, 2, 9}, {12, 2, 6}, {13, 2, 6}}, 10},
        {"zero-count segments are skipped", shp_rle_row(0, 0, 1, join({Bytes{0}, Bytes{1, 77}, shp_literal({4})})),
         {{10, 0, 4}}, 11},
        {"key 0x8001: no pixels", shp_row(0x8001, 0, 0), {}, 6},
        {"key 1: no pixels", shp_row(1, 0, 0), {}, 6},
        {"key 0x8000: negative raw width", shp_row(0x8000, 0, 0), {}, 6},
        {"key 0xFFFE: width -1 rounds toward zero", shp_row(0xFFFE, 0, 0), {}, 6},
        {"key 3: width 1", shp_row(3, 0, 0, shp_repeat(1, 2)), {{10, 0, 2}}, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShpImage image{.left = 10};
        // A marker row after the row under test shows where the decoder resumed.
        image.rows = {c.row, shp_raw_row(0, 9, {99})};
        const Image got = decode_image(one_image(image), 8);
        Pixels want = c.pixels;
        want.push_back({10, 9, 99});
        EXPECT_EQ(got.pixels, want);
        EXPECT_EQ(got.encoded_size, 8 + c.row_bytes + 7 + 2);
    }
}

TEST(ShpDecode, CoordinatesWrapAt16Bits) {
    ShpImage image{.left = 32767, .top = -32768};
    image.rows = {shp_raw_row(0, -1, {1, 2})};
    const Image got = decode_image(one_image(image), 8);
    const Pixels want = {{32767, 32767, 1}, {-32768, 32767, 2}};
    EXPECT_EQ(got.pixels, want);
}

TEST(ShpDecode, TruncatedImagesKeepWhatWasDecoded) {
    ShpImage image{.right = 1, .left = 2, .top = 3, .bottom = 4};
    image.rows = {shp_raw_row(0, 0, {1, 2}), shp_rle_row(0, 1, 4, join({shp_literal({5, 6}), shp_repeat(2, 7)}))};
    const Bytes full = write_shp_image(image);  // the image alone, at offset 0
    // Row 1 starts at 8, its data at 14; row 2 starts at 16, its segments at 22.
    const struct {
        const char* name;
        Bytes blob;
        std::uint64_t offset;
        std::size_t pixels;
        std::uint64_t encoded_size;
        bool header;
    } kCases[] = {
        {"offset past the blob", full, full.size() + 5, 0, 0, false},
        {"offset at the end", full, full.size(), 0, 0, false},
        {"5 bytes of header", truncated(full, 5), 0, 0, 5, false},
        {"header only", truncated(full, 8), 0, 0, 8, true},
        {"header and one byte", truncated(full, 9), 0, 0, 8, true},
        {"row header cut", truncated(full, 12), 0, 0, 8, true},
        {"raw row data cut", truncated(full, 15), 0, 1, 15, true},
        {"second row's key cut", truncated(full, 17), 0, 2, 16, true},
        {"literal bytes cut", truncated(full, 24), 0, 3, 24, true},
        {"repeat colour missing", truncated(full, 26), 0, 4, 26, true},
        {"closing key missing", truncated(full, full.size() - 2), 0, 6, full.size() - 2, true},
        {"closing key cut", truncated(full, full.size() - 1), 0, 6, full.size() - 2, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Image got = decode_image(c.blob, c.offset);
        EXPECT_EQ(got.pixels.size(), c.pixels);
        EXPECT_EQ(got.encoded_size, c.encoded_size);
        EXPECT_EQ(got.left, c.header ? 2 : 0);
        EXPECT_EQ(got.right, c.header ? 1 : 0);
        EXPECT_EQ(got.top, c.header ? 3 : 0);
        EXPECT_EQ(got.bottom, c.header ? 4 : 0);
    }
}

TEST(ShpDecode, PixelLimit) {
    const struct {
        const char* name;
        fixtures::ShpRow row;
        std::uint64_t limit;
        std::size_t pixels;
        std::uint64_t encoded_size;
        bool overflow;
    } kCases[] = {
        // Row 1 (two pixels) runs from 8 to 16; the row under test has its data from 22.
        // Two pixels held, so 3 remain under a limit of 5: none of the 5 is appended.
        {"repeat of 5 with 3 left", shp_rle_row(0, 1, 5, shp_repeat(5, 1)), 5, 2, 24, true},
        {"repeat that fills the limit exactly", shp_rle_row(0, 1, 3, shp_repeat(3, 1)), 5, 5, 26, false},
        {"raw row stops at the limit", shp_raw_row(0, 1, {1, 2, 3, 4}), 4, 4, 24, true},
        {"literal stops at the limit", shp_rle_row(0, 1, 3, shp_literal({1, 2, 3})), 3, 3, 24, true},
        {"no limit reached", shp_raw_row(0, 1, {1, 2, 3, 4}), 6, 6, 28, false},
        {"limit 0", shp_raw_row(0, 1, {1}), 0, 0, 14, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ShpImage image;
        image.rows = {shp_raw_row(0, 0, {8, 9}), c.row};
        const Bytes blob = write_shp_image(image);
        bool overflow = !c.overflow;
        const Image got = decode_image_limited(blob, 0, c.limit, overflow);
        EXPECT_EQ(overflow, c.overflow);
        EXPECT_EQ(got.pixels.size(), c.pixels);
        // encoded_size counts the header; the cases count from the first row.
        EXPECT_EQ(got.encoded_size, c.encoded_size);
    }
}

TEST(ShpOffsetTable, Shapes) {
    const struct {
        const char* name;
        Bytes blob;
        std::uint64_t position;
        Table table;
    } kCases[] = {
        {"first offset 8: one entry", ByteWriter().u32_le(0).u24_le(8).u8(3).u32_le(0).take(), 4, {{8, 3}}},
        {"three entries up to offset 16",
         ByteWriter().u32_le(0).u24_le(16).u8(1).u24_le(0x123456).u8(2).u24_le(4).u8(0xFF).take(), 4,
         {{16, 1}, {0x123456, 2}, {4, 0xFF}}},
        {"first offset 0: one entry", ByteWriter().u32_le(0).u24_le(0).u8(0).take(), 4, {{0, 0}}},
        {"first offset 5 at position 4: one entry", ByteWriter().u32_le(0).u24_le(5).u8(0).take(), 4, {{5, 0}}},
        {"the table runs past the blob", ByteWriter().u32_le(0).u24_le(16).u8(0).u24_le(20).u8(0).take(), 4, {}},
        {"a last entry cut short", ByteWriter().u32_le(0).u24_le(12).u8(0).u24_le(20).take(), 4, {}},
        {"position at the end", ByteWriter().u32_le(0).take(), 4, {}},
        {"position past the end", ByteWriter().u32_le(0).take(), 100, {}},
        {"empty blob", {}, 4, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_offset_table(c.blob, c.position), c.table);
    }
}

TEST(ShpParse, ImagesInTableOrder) {
    ShpImage a{.left = 1};
    a.rows = {shp_raw_row(0, 0, {1})};
    ShpImage b{.left = 2};
    b.rows = {shp_raw_row(0, 0, {2, 3})};
    ShpImage empty;
    const Bytes blob = write_shp({a, b, empty}, ShpOptions{.flags = {0, 7, 0}, .gap_after_table = 3});
    // The table runs up to the first offset, 19, so the filler after it is read as a fourth
    // entry pointing far past the blob.
    const auto images = parse_shp(blob);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].pixels, (Pixels{{1, 0, 1}}));
    EXPECT_EQ(images[1].pixels, (Pixels{{2, 0, 2}, {3, 0, 3}}));
    EXPECT_TRUE(images[2].pixels.empty());
    EXPECT_EQ(images[2].encoded_size, 10u);
    EXPECT_TRUE(images[3].pixels.empty());
    EXPECT_EQ(images[3].encoded_size, 0u);
    const auto table = parse_offset_table(blob, 4);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1].second, 7);
    EXPECT_EQ(table[3], std::make_pair(0xEEEEEEu, std::uint8_t{0}));  // flag: the first image byte

    // Entries may point anywhere, the same image twice or past the blob.
    const Bytes odd = write_shp({a, b, a}, ShpOptions{.offsets = {std::nullopt, 16, 5000}});
    const auto odd_images = parse_shp(odd);
    ASSERT_EQ(odd_images.size(), 3u);
    EXPECT_EQ(odd_images[1].pixels, odd_images[0].pixels);
    EXPECT_TRUE(odd_images[2].pixels.empty());
    EXPECT_EQ(odd_images[2].encoded_size, 0u);
}

TEST(ShpParse, EmptyResults) {
    ShpImage a;
    a.rows = {shp_raw_row(0, 0, {1})};
    const Bytes good = write_shp({a, a});
    const struct {
        const char* name;
        Bytes blob;
    } kCases[] = {
        {"empty", {}},
        {"size word only", truncated(good, 4)},
        {"table cut short", truncated(good, 10)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(parse_shp(c.blob).empty());
    }
    // A cut image is not an overflow: its pixels so far are kept.
    const auto cut = parse_shp(truncated(good, good.size() - 1));
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].pixels.size(), 1u);
}

TEST(ShpParse, PixelCaps) {
    const ShpImage full = shp_solid_image(static_cast<std::uint32_t>(kMaxImagePixels), 3);
    const ShpImage over = shp_solid_image(static_cast<std::uint32_t>(kMaxImagePixels) + 1, 3);
    ShpImage dot;
    dot.rows = {shp_raw_row(0, 0, {1})};

    // One picture of exactly 2^20 pixels decodes; one more drops the whole blob.
    EXPECT_EQ(parse_shp(write_shp({full})).at(0).pixels.size(), kMaxImagePixels);
    EXPECT_TRUE(parse_shp(write_shp({dot, over})).empty());
    // 516 full rows of 2032 pixels; the last row's one segment of 65 would pass the cap.
    EXPECT_EQ(decode_image(write_shp({over}), 8).pixels.size(), 516u * 2032u);

    // Four entries on the same full picture reach 2^22; a fifth with a single pixel passes it.
    const auto four = parse_shp(write_shp({full, dot, dot, dot}, ShpOptions{.offsets = {std::nullopt, 20, 20, 20}}));
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[3].pixels.size(), kMaxImagePixels);
    const Bytes five = write_shp({full, dot, dot, dot, dot}, ShpOptions{.offsets = {std::nullopt, 24, 24, 24, 24}});
    EXPECT_TRUE(parse_shp(five).empty());
}

TEST(ShpVshp, FramesBackToBack) {
    ShpImage a{.left = 4, .top = 1};
    a.rows = {shp_raw_row(0, 0, {1})};
    ShpImage b;
    b.rows = {shp_raw_row(0, 0, {2}), shp_raw_row(1, 0, {3})};
    const Bytes frame1 = write_shp({a, b});
    const Bytes frame2 = write_shp({b});
    const auto images = parse_vshp_frames(write_vshp({frame1, frame2}));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].pixels, (Pixels{{4, 1, 1}}));
    EXPECT_EQ(images[2].pixels, images[1].pixels);

    // A frame of 100 bytes, then one whose size word says 4: only the first frame's images.
    Bytes padded = write_shp({a}, ShpOptions{.declared_size = 100});
    padded.resize(100, 0xEE);
    const Bytes short_frame = ByteWriter().u32_le(4).u32_le(8).take();
    EXPECT_EQ(parse_vshp_frames(write_vshp({padded, short_frame, frame2})).size(), 1u);

    // A frame whose picture overflows gives nothing; the next frame is still read.
    const Bytes overflowing = write_shp({shp_solid_image(static_cast<std::uint32_t>(kMaxImagePixels) + 1, 1)});
    const auto after = parse_vshp_frames(write_vshp({overflowing, frame2}));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].pixels, images[1].pixels);

    const struct {
        const char* name;
        Bytes bytes;
        std::size_t images;
    } kStops[] = {
        {"size past the end", write_shp({a}, ShpOptions{.declared_size = 1000}), 0},
        {"second frame's size past the end", write_vshp({frame1, write_shp({a}, ShpOptions{.declared_size = 99})}), 2},
        {"size 7", write_vshp({ByteWriter().u32_le(7).u32_le(0).take(), frame1}), 0},
        {"three trailing bytes", write_vshp({frame1, Bytes{1, 2, 3}}), 2},
        {"empty", {}, 0},
    };
    for (const auto& c : kStops) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_vshp_frames(c.bytes).size(), c.images);
    }
}

TEST(ShpMosaic, MovesPixelsIntoHotSpotCoordinates) {
    Image a;
    a.left = 10;
    a.top = 20;
    a.right = 3;
    a.encoded_size = 40;
    a.pixels = {{10, 20, 1}, {12, 25, 2}};
    Image b;
    b.left = -32768;
    b.top = 0;
    b.pixels = {{0, 5, 3}};
    const Image got = composite_mosaic({a, b});
    EXPECT_EQ(got.left, 0);
    EXPECT_EQ(got.right, 0);
    EXPECT_EQ(got.top, 0);
    EXPECT_EQ(got.bottom, 0);
    EXPECT_EQ(got.encoded_size, 0u);
    EXPECT_EQ(got.pixels, (Pixels{{0, 0, 1}, {2, 5, 2}, {-32768, 5, 3}}));

    const Image none = composite_mosaic({});
    EXPECT_TRUE(none.pixels.empty());
    EXPECT_EQ(none.encoded_size, 0u);
}

// 4,096 entries on one image whose run-length row of zero-count segments walks the whole
// blob: each entry walked the 64 KB again (256 MB for an 80 KB blob). The walk has a budget
// of a few times the blob, and a blob that spends it gives no images; one entry still reads.
TEST(ShpParse, EntriesSharingAnImageThatProducesNothingSpendABudget) {
    constexpr std::uint32_t kEntries = 4096;
    const auto blob = [](std::uint32_t entries) {
        ByteWriter w;
        w.u32_le(0);
        for (std::uint32_t i = 0; i < entries; ++i) w.u24_le(4 + 4 * entries).u8(0);
        w.fill(8).u16_le(201).u16_le(0).u16_le(0).fill(1 << 16, 0);  // width 100, segments of 0
        return w.take();
    };
    EXPECT_TRUE(parse_shp(blob(kEntries)).empty());
    const auto one = parse_shp(blob(1));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].pixels.empty());
}

}  // namespace
}  // namespace voidhaul::shp
