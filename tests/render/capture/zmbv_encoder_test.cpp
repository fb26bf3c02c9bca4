#include "render/capture/zmbv_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "fixtures/zmbv_decoder.h"
#include "render/capture/capture_test_util.h"

namespace voidhaul {
namespace {

using capture::ZmbvEncoder;
using capture::ZmbvFormat;
using fixtures::Bytes;
using fixtures::ZmbvDecodedFrame;
using fixtures::ZmbvDecoder;

// Encodes one frame of tightly packed rows; the frame's bytes, empty on failure.
Bytes encode(ZmbvEncoder& enc, int w, int h, const Bytes& pixels, bool key, ZmbvFormat format = ZmbvFormat::Bpp32,
             const std::uint8_t* palette = nullptr, int out_size = 0) {
    Bytes out(std::size_t(out_size ? out_size : ZmbvEncoder::needed_size(w, h, format)));
    if (!enc.prepare_compress_frame(key ? capture::kZmbvKeyFrameFlag : 0, format, palette, out.data(), int(out.size())))
        return {};
    const std::size_t row = pixels.size() / std::size_t(h);
    std::vector<const std::uint8_t*> rows;
    for (int r = 0; r < h; ++r) rows.push_back(pixels.data() + std::size_t(r) * row);
    enc.compress_lines(h, rows.data());
    const int n = enc.finish_compress_frame();
    if (n < 0) return {};
    out.resize(std::size_t(n));
    return out;
}

ZmbvDecodedFrame decode(ZmbvDecoder& dec, const Bytes& frame) {
    std::string error;
    auto f = dec.decode(frame, &error);
    EXPECT_TRUE(f.has_value()) << error;
    return f ? *f : ZmbvDecodedFrame{};
}

TEST(ZmbvEncoderTest, SizesOfA320x200Frame) {
    EXPECT_EQ(ZmbvEncoder::needed_size(320, 200, ZmbvFormat::Bpp32), 259415);
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(320, 200));
    const Bytes pixels(320 * 200 * 4, 0);
    ASSERT_FALSE(encode(enc, 320, 200, pixels, true).empty());
    ASSERT_EQ(enc.blocks().size(), 20u * 13u);
    EXPECT_EQ(enc.blocks().back().dx, 16);
    EXPECT_EQ(enc.blocks().back().dy, 8);
    // Top-left pixel of block (row 1, column 2) inside the 16-pixel margin; pitch 352.
    EXPECT_EQ(enc.blocks()[22].start, (16 + 16) * 352 + 32 + 16);
}

TEST(ZmbvEncoderTest, VectorsAreTriedRingByRing) {
    ZmbvEncoder enc;
    const auto& v = enc.vector_table();
    ASSERT_EQ(v.size(), 441u);
    EXPECT_EQ(v[0], std::make_pair(0, 0));
    EXPECT_EQ(v[1], std::make_pair(-1, -1));
    EXPECT_EQ(v[4], std::make_pair(-1, 0));
    EXPECT_EQ(v[8], std::make_pair(1, 1));
    EXPECT_EQ(v[9], std::make_pair(-2, -2));
    EXPECT_EQ(v[440], std::make_pair(10, 10));
}

// Deflate with the given parameters and one sync flush, as a stream's first frame.
Bytes deflate_once(const Bytes& data, int level, int window_bits, int mem_level, int strategy) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, window_bits, mem_level, strategy) != Z_OK) return {};
    Bytes in = data;
    Bytes out(in.size() * 2 + 1024);
    z.next_in = in.data();
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int r = deflate(&z, Z_SYNC_FLUSH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return r == Z_OK ? out : Bytes{};
}

// The key frame's payload is the raw rows through a deflate stream of level 6, window 15,
// memLevel 9, Z_FILTERED and a sync flush, restarted at every key frame.
TEST(ZmbvEncoderTest, KeyFramesUseTheStatedDeflateStream) {
    const int w = 128, h = 96;
    const Bytes pixels = test::cell_picture(w, h);
    const Bytes expected = deflate_once(pixels, 6, 15, 9, Z_FILTERED);
    ASSERT_FALSE(expected.empty());
    // On this picture every other choice of parameters gives other bytes.
    const struct {
        const char* name;
        int level, window_bits, mem_level, strategy;
    } kOthers[] = {{"level 5", 5, 15, 9, Z_FILTERED},       {"level 7", 7, 15, 9, Z_FILTERED},
                   {"window 14", 6, 14, 9, Z_FILTERED},     {"memLevel 8", 6, 15, 8, Z_FILTERED},
                   {"default strategy", 6, 15, 9, Z_DEFAULT_STRATEGY}};
    for (const auto& o : kOthers)
        EXPECT_NE(deflate_once(pixels, o.level, o.window_bits, o.mem_level, o.strategy), expected) << o.name;

    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(w, h));
    const Bytes first = encode(enc, w, h, pixels, true);
    ASSERT_GT(first.size(), 7u);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 7), (Bytes{0x01, 0, 1, 1, 8, 16, 16}));
    EXPECT_EQ(Bytes(first.begin() + 7, first.end()), expected);
    ASSERT_FALSE(encode(enc, w, h, test::hashed_picture(w, h, 8), false).empty());
    // A later key frame starts the stream afresh: the same bytes again.
    EXPECT_EQ(encode(enc, w, h, pixels, true), first);
}

TEST(ZmbvEncoderTest, IdenticalFramesGiveZeroVectorsAndNoXorData) {
    const int w = 320, h = 200;
    const Bytes pixels = test::hashed_picture(w, h, 1);
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(w, h));
    ZmbvDecoder dec(w, h);
    decode(dec, encode(enc, w, h, pixels, true));
    const Bytes second = encode(enc, w, h, pixels, false);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], 0);  // a delta frame
    const ZmbvDecodedFrame f = decode(dec, second);
    ASSERT_EQ(f.vector_bytes.size(), 2u * 260u);
    for (std::uint8_t b : f.vector_bytes) ASSERT_EQ(b, 0);
    EXPECT_EQ(f.xor_bytes, 0u);
    EXPECT_EQ(f.payload.size(), 520u);  // vectors, already a multiple of 4
}

TEST(ZmbvEncoderTest, AScrollOfThreePixelsFindsTheVector) {
    const int w = 320, h = 200;
    const Bytes before = test::hashed_picture(w, h, 2);
    const Bytes after = test::hashed_picture(w, h, 2, 3);  // pixel x shows what was at x + 3
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(w, h));
    ZmbvDecoder dec(w, h);
    decode(dec, encode(enc, w, h, before, true));
    const ZmbvDecodedFrame f = decode(dec, encode(enc, w, h, after, false));
    EXPECT_EQ(test::without_fourth_byte(dec.picture()), test::without_fourth_byte(after));
    const int columns = 20;
    for (std::size_t b = 0; b < f.vectors.size(); ++b) {
        const int x0 = int(b % columns) * 16;
        SCOPED_TRACE("block " + std::to_string(b));
        if (x0 + 16 + 3 > w) {
            EXPECT_TRUE(f.block_has_xor[b]);  // new pixels came in at the right edge
            continue;
        }
        EXPECT_EQ(f.vector_bytes[2 * b], 6);
        EXPECT_EQ(f.vector_bytes[2 * b + 1], 0);
    }
}

TEST(ZmbvEncoderTest, TheFourthByteIsNoChange) {
    const int w = 64, h = 48;
    const Bytes pixels = test::hashed_picture(w, h, 3);
    Bytes changed = pixels;
    for (std::size_t i = 3; i < changed.size(); i += 4) changed[i] ^= 0x5A;
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(w, h));
    ZmbvDecoder dec(w, h);
    decode(dec, encode(enc, w, h, pixels, true));
    const ZmbvDecodedFrame f = decode(dec, encode(enc, w, h, changed, false));
    for (std::uint8_t b : f.vector_bytes) ASSERT_EQ(b, 0);
    EXPECT_EQ(f.xor_bytes, 0u);
}

// A picture that a shift by one column matches exactly, while in place it differs in
// `steps` pixels of the first block: below 4 the block keeps (0, 0) without a search.
TEST(ZmbvEncoderTest, FewDifferingPixelsAreSentWithoutASearch) {
    const int w = 64, h = 32;
    const struct {
        int steps;
        int vector_x_byte;
        bool has_xor;
    } kCases[] = {{1, 1, true}, {2, 1, true}, {3, 1, true}, {4, 2, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.steps) + " differing pixels");
        // Rows 0 .. steps-1: colour A left of column 8, colour B from there on.
        Bytes before(std::size_t(w) * h * 4, 0x20);
        for (int y = 0; y < c.steps; ++y)
            for (int x = 8; x < w; ++x) std::memset(&before[(std::size_t(y) * w + x) * 4], 0xC0, 4);
        // The same moved left by one column: each step row differs at column 7 only.
        Bytes after = before;
        for (int y = 0; y < c.steps; ++y) std::memset(&after[(std::size_t(y) * w + 7) * 4], 0xC0, 4);
        ZmbvEncoder enc;
        ASSERT_TRUE(enc.setup_compress(w, h));
        ZmbvDecoder dec(w, h);
        decode(dec, encode(enc, w, h, before, true));
        const ZmbvDecodedFrame f = decode(dec, encode(enc, w, h, after, false));
        EXPECT_EQ(f.vector_bytes[0], c.vector_x_byte);  // (0, 0) with the XOR bit, or (1, 0)
        EXPECT_EQ(f.vector_bytes[1], 0);
        EXPECT_EQ(f.block_has_xor[0], c.has_xor);
        EXPECT_EQ(f.xor_bytes, c.has_xor ? 16u * 16u * 4u : 0u);
        EXPECT_EQ(dec.picture(), after);
    }
}

// One 16x16 block whose picture is the old one moved by the vector at table entry `target`:
// sixteen marks of distinct colours on black, one in every position modulo 4, so that every
// vector passes the sparse test (at most two of its sixteen samples differ) and costs one of
// the 64 candidates, while only the target matches the whole block. Entries 0 to 63 are
// searched; entry 64 is past the budget and the block goes out as XOR data.
TEST(ZmbvEncoderTest, TheSearchStopsAfter64Candidates) {
    const int w = 16, h = 16;
    ZmbvEncoder enc;
    const auto& table = enc.vector_table();
    ASSERT_EQ(table[63], std::make_pair(4, -1));
    ASSERT_EQ(table[64], std::make_pair(-4, 0));
    const struct {
        std::size_t target;
        bool found;
    } kCases[] = {{63, true}, {64, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("table entry " + std::to_string(c.target));
        const auto [tx, ty] = table[c.target];
        Bytes before(std::size_t(w) * h * 4, 0);
        Bytes after(before.size(), 0);
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                const int x = 4 + a + 4 * (b % 2);
                const int y = 4 + b + 4 * (a % 2);
                const std::uint8_t k = std::uint8_t(1 + a * 4 + b);
                const Bytes colour{k, std::uint8_t(k * 7), std::uint8_t(k * 13), 0};
                std::copy(colour.begin(), colour.end(), after.begin() + (std::ptrdiff_t(y) * w + x) * 4);
                std::copy(colour.begin(), colour.end(), before.begin() + (std::ptrdiff_t(y + ty) * w + x + tx) * 4);
            }
        }
        ZmbvEncoder fresh;
        ASSERT_TRUE(fresh.setup_compress(w, h));
        ZmbvDecoder dec(w, h);
        decode(dec, encode(fresh, w, h, before, true));
        const ZmbvDecodedFrame f = decode(dec, encode(fresh, w, h, after, false));
        ASSERT_EQ(f.vectors.size(), 1u);
        EXPECT_EQ(f.block_has_xor[0], !c.found);
        if (c.found) {
            EXPECT_EQ(f.vector_bytes[0], std::uint8_t(tx * 2));
            EXPECT_EQ(f.vector_bytes[1], std::uint8_t(ty * 2));
        } else {
            EXPECT_NE(f.vectors[0], std::make_pair(tx, ty));
        }
        EXPECT_EQ(dec.picture(), after);
    }
}

// Every format and the sizes capture records at come back exactly through key and delta
// frames with motion, across a key frame in the middle.
TEST(ZmbvEncoderTest, FramesDecodeExactly) {
    const struct {
        const char* name;
        int w, h;
        ZmbvFormat format;
    } kCases[] = {
        {"640x400 32-bit", 640, 400, ZmbvFormat::Bpp32}, {"710x400 32-bit", 710, 400, ZmbvFormat::Bpp32},
        {"354x200 32-bit", 354, 200, ZmbvFormat::Bpp32}, {"1920x1080 32-bit", 1920, 1080, ZmbvFormat::Bpp32},
        {"35x21 24-bit", 35, 21, ZmbvFormat::Bpp24},     {"35x21 16-bit", 35, 21, ZmbvFormat::Bpp16},
        {"35x21 15-bit", 35, 21, ZmbvFormat::Bpp15},     {"35x21 8-bit", 35, 21, ZmbvFormat::Bpp8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int bpp = capture::zmbv_bytes_per_pixel(c.format);
        ZmbvEncoder enc;
        ASSERT_TRUE(enc.setup_compress(c.w, c.h));
        ZmbvDecoder dec(c.w, c.h);
        std::uint8_t palette[1024];
        const int frames = c.w * c.h > 1000000 ? 2 : 5;
        for (int frame = 0; frame < frames; ++frame) {
            // A scrolling picture with a changing patch; the palette changes at frame 2.
            const Bytes wide = test::hashed_picture(c.w, c.h, 11, frame * 2);
            Bytes pixels(std::size_t(c.w) * c.h * bpp);
            for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = wide[i / bpp * 4 + i % bpp];
            if (bpp == 4)
                for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
            for (int i = 0; i < 1024; ++i) palette[i] = std::uint8_t(i * 7 + (frame >= 2 ? 1 : 0));
            const bool key = frame == 3;
            const Bytes bytes = encode(enc, c.w, c.h, pixels, key, c.format, palette);
            ASSERT_FALSE(bytes.empty()) << "frame " << frame;
            EXPECT_EQ(bytes[0] & 1, frame == 0 || key ? 1 : 0);
            if (c.format == ZmbvFormat::Bpp8) {
                EXPECT_EQ((bytes[0] & 2) != 0, frame == 2);
            }
            if (bytes[0] & 1) {
                EXPECT_EQ(bytes[4], c.format == ZmbvFormat::Bpp24 ? 8 : int(c.format));
            }
            decode(dec, bytes);
            ASSERT_EQ(dec.picture(), pixels) << "frame " << frame;
            for (int i = 0; c.format == ZmbvFormat::Bpp8 && i < 256; ++i)
                ASSERT_EQ(dec.palette()[std::size_t(i) * 3], palette[i * 4]) << "palette entry " << i;
        }
    }
}

TEST(ZmbvEncoderTest, UnknownFormatsAreRefused) {
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(16, 16));
    Bytes out(4096);
    EXPECT_FALSE(enc.prepare_compress_frame(1, ZmbvFormat(3), nullptr, out.data(), int(out.size())));
    EXPECT_FALSE(enc.prepare_compress_frame(1, ZmbvFormat::None, nullptr, out.data(), int(out.size())));
    EXPECT_EQ(capture::zmbv_bytes_per_pixel(ZmbvFormat(9)), 0);
    EXPECT_FALSE(ZmbvEncoder().setup_compress(0, 10));
}

// An output buffer too small for the frame is a failure, not a frame cut short; a key frame
// then starts over cleanly.
TEST(ZmbvEncoderTest, AFrameThatDoesNotFitFails) {
    const int w = 64, h = 64;
    ZmbvEncoder enc;
    ASSERT_TRUE(enc.setup_compress(w, h));
    EXPECT_TRUE(encode(enc, w, h, test::hashed_picture(w, h, 5), true, ZmbvFormat::Bpp32, nullptr, 200).empty());
    const Bytes pixels = test::without_fourth_byte(test::hashed_picture(w, h, 6));
    const Bytes again = encode(enc, w, h, pixels, true);
    ASSERT_FALSE(again.empty());
    ZmbvDecoder dec(w, h);
    decode(dec, again);
    EXPECT_EQ(dec.picture(), pixels);
}

}  // namespace
}  // namespace voidhaul
