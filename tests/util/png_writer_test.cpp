#include "util/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul::png_writer {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small PNG reader of its own, so the writer is never checked against itself.
struct Chunk {
    std::string type;
    Bytes data;
};

struct Decoded {
    std::vector<Chunk> chunks;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    Bytes idat;    // the concatenated compressed stream
    Bytes raw;     // inflated, still filtered
    Bytes pixels;  // unfiltered rows, no filter bytes

    const Chunk* find(const std::string& type) const {
        for (const Chunk& c : chunks) {
            if (c.type == type) return &c;
        }
        return nullptr;
    }
};

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Fails the current test (and returns nothing) on any structural fault.
std::optional<Decoded> decode(const Bytes& png) {
    static const Bytes kSig = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 8 || !std::equal(kSig.begin(), kSig.end(), png.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return std::nullopt;
    }
    Decoded d;
    std::size_t pos = 8;
    while (pos < png.size()) {
        if (png.size() - pos < 12) {
            ADD_FAILURE() << "chunk header cut short at " << pos;
            return std::nullopt;
        }
        const std::uint32_t length = be32(png, pos);
        if (length > png.size() - pos - 12) {
            ADD_FAILURE() << "chunk data runs past the end at " << pos;
            return std::nullopt;
        }
        Chunk c;
        c.type.assign(png.begin() + pos + 4, png.begin() + pos + 8);
        c.data.assign(png.begin() + pos + 8, png.begin() + pos + 8 + length);
        const std::uint32_t stored_crc = be32(png, pos + 8 + length);
        const uLong crc = crc32(0L, png.data() + pos + 4, 4 + length);
        EXPECT_EQ(stored_crc, crc) << "CRC of " << c.type;
        pos += 12 + length;
        if (c.type == "IDAT") d.idat.insert(d.idat.end(), c.data.begin(), c.data.end());
        d.chunks.push_back(std::move(c));
    }
    if (d.chunks.empty() || d.chunks.front().type != "IHDR" || d.chunks.front().data.size() != 13) {
        ADD_FAILURE() << "first chunk is not a 13-byte IHDR";
        return std::nullopt;
    }
    if (d.chunks.back().type != "IEND" || !d.chunks.back().data.empty()) {
        ADD_FAILURE() << "last chunk is not an empty IEND";
        return std::nullopt;
    }
    const Bytes& h = d.chunks.front().data;
    d.width = be32(h, 0);
    d.height = be32(h, 4);
    d.bit_depth = h[8];
    d.colour_type = h[9];
    EXPECT_EQ(h[10], 0) << "compression method";
    EXPECT_EQ(h[11], 0) << "filter method";
    EXPECT_EQ(h[12], 0) << "interlace method";
    if (d.bit_depth != 8 || (d.colour_type != 6 && d.colour_type != 3)) {
        ADD_FAILURE() << "unexpected depth " << d.bit_depth << " / colour type " << d.colour_type;
        return std::nullopt;
    }
    const std::size_t bpp = d.colour_type == 6 ? 4 : 1;
    const std::size_t stride = d.width * bpp;
    const std::size_t expected = d.height * (stride + 1);
    // One spare byte shows a stream longer than the picture.
    d.raw.resize(expected + 1);
    uLongf raw_size = d.raw.size();
    if (uncompress(d.raw.data(), &raw_size, d.idat.data(), d.idat.size()) != Z_OK || raw_size != expected) {
        ADD_FAILURE() << "IDAT does not inflate to " << expected << " bytes";
        return std::nullopt;
    }
    d.raw.resize(raw_size);
    d.pixels.resize(d.height * stride);
    for (std::size_t y = 0; y < d.height; ++y) {
        const std::uint8_t filter = d.raw[y * (stride + 1)];
        const std::uint8_t* in = &d.raw[y * (stride + 1) + 1];
        std::uint8_t* out = &d.pixels[y * stride];
        const std::uint8_t* up = y > 0 ? &d.pixels[(y - 1) * stride] : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= bpp ? out[x - bpp] : 0;
            const int b = up ? up[x] : 0;
            const int c = (up && x >= bpp) ? up[x - bpp] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: ADD_FAILURE() << "filter type " << int{filter}; return std::nullopt;
            }
            out[x] = static_cast<std::uint8_t>(in[x] + predictor);
        }
    }
    return d;
}

std::vector<std::string> chunk_types(const Decoded& d) {
    std::vector<std::string> types;
    for (const Chunk& c : d.chunks) types.push_back(c.type);
    return types;
}

Bytes pattern(std::size_t n, unsigned seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + (i >> 3) * 7) & 0xFF);
    return b;
}

// zlib's own level-9 stream of rows each prefixed with 0, built here without the writer.
Bytes level9_stream(const Bytes& pixels, std::size_t stride) {
    Bytes filtered;
    for (std::size_t at = 0; at < pixels.size(); at += stride) {
        filtered.push_back(0);
        filtered.insert(filtered.end(), pixels.begin() + at, pixels.begin() + at + stride);
    }
    Bytes out(compressBound(filtered.size()));
    uLongf size = out.size();
    EXPECT_EQ(compress2(out.data(), &size, filtered.data(), filtered.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

TEST(PngWriter, OnePixelRgba) {
    const Bytes png = png_rgba(1, 1, {10, 20, 30, 40});
    const auto d = decode(png);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 1u);
    EXPECT_EQ(d->height, 1u);
    EXPECT_EQ(d->colour_type, 6);
    EXPECT_EQ(d->raw, (Bytes{0, 10, 20, 30, 40}));
    EXPECT_EQ(chunk_types(*d), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngWriter, RgbaRoundTripsRowsInOrder) {
    const struct { int w, h; } kSizes[] = {{1, 7}, {7, 1}, {13, 9}, {64, 33}};
    for (const auto& s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const Bytes rgba = pattern(static_cast<std::size_t>(s.w) * s.h * 4, s.w);
        const Bytes png = png_rgba(s.w, s.h, rgba);
        const auto d = decode(png);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->width, static_cast<std::uint32_t>(s.w));
        EXPECT_EQ(d->height, static_cast<std::uint32_t>(s.h));
        EXPECT_EQ(d->pixels, rgba);
        for (std::uint32_t y = 0; y < d->height; ++y) EXPECT_EQ(d->raw[y * (d->width * 4 + 1)], 0) << "row " << y;
        // One data chunk holding exactly zlib's level-9 stream; nothing else but the header and end.
        EXPECT_EQ(chunk_types(*d), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(d->idat, level9_stream(rgba, static_cast<std::size_t>(s.w) * 4));
        EXPECT_EQ(png_rgba(s.w, s.h, rgba), png) << "same input, same bytes";
    }
}

TEST(PngWriter, IndexedWithoutAlphaHasPaletteAndNoTransparency) {
    const std::vector<pal::Color> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {1, 2, 3}};
    const Bytes indices = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2};
    const Bytes png = png_indexed(4, 3, indices, palette, {});
    const auto d = decode(png);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->colour_type, 3);
    EXPECT_EQ(d->width, 4u);
    EXPECT_EQ(d->height, 3u);
    EXPECT_EQ(chunk_types(*d), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    EXPECT_EQ(d->find("PLTE")->data, (Bytes{0, 0, 0, 255, 0, 0, 0, 255, 0, 1, 2, 3}));
    EXPECT_EQ(d->pixels, indices);
    EXPECT_EQ(d->idat, level9_stream(indices, 4));
}

TEST(PngWriter, IndexedAlphaCoversOnlyTheGivenEntries) {
    std::vector<pal::Color> palette;
    for (int i = 0; i < 16; ++i) palette.push_back({static_cast<std::uint8_t>(i * 16), 7, static_cast<std::uint8_t>(255 - i)});
    Bytes indices(5 * 2);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 16);
    const Bytes png = png_indexed(5, 2, indices, palette, {0, 128});
    const auto d = decode(png);
    ASSERT_TRUE(d);
    EXPECT_EQ(chunk_types(*d), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    EXPECT_EQ(d->find("tRNS")->data, (Bytes{0, 128}));
    ASSERT_EQ(d->find("PLTE")->data.size(), 48u);
    EXPECT_EQ(d->find("PLTE")->data[45], 240);
    EXPECT_EQ(d->find("PLTE")->data[47], 240);
    EXPECT_EQ(d->pixels, indices);
}

TEST(PngWriter, IndexedFullPaletteAndAlpha) {
    std::vector<pal::Color> palette(256);
    Bytes alpha(256);
    Bytes indices(256);
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i ^ 0x5A)};
        alpha[i] = static_cast<std::uint8_t>(i / 2);
        indices[i] = static_cast<std::uint8_t>(255 - i);
    }
    const auto d = decode(png_indexed(16, 16, indices, palette, alpha));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->find("PLTE")->data.size(), 768u);
    EXPECT_EQ(d->find("tRNS")->data, alpha);
    EXPECT_EQ(d->pixels, indices);
}

TEST(PngWriter, BadRgbaGivesNothing) {
    const struct { const char* name; int w, h; std::size_t bytes; } kBad[] = {
        {"one byte too few", 2, 2, 15},
        {"one byte too many", 2, 2, 17},
        {"width 0", 0, 4, 0},
        {"height -1", 4, -1, 0},
        {"both negative, product positive", -2, -2, 16},
        {"huge size, few bytes", INT_MAX, INT_MAX, 16},
        {"size that wraps 32 bits", 65536, 16384, 0},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(png_rgba(c.w, c.h, Bytes(c.bytes, 0x11)).empty());
    }
}

TEST(PngWriter, BadIndexedGivesNothing) {
    const std::vector<pal::Color> four(4);
    const Bytes nine(9, 1);
    const struct {
        const char* name;
        int w, h;
        Bytes indices;
        std::vector<pal::Color> palette;
        Bytes alpha;
    } kBad[] = {
        {"257-entry palette", 3, 3, nine, std::vector<pal::Color>(257), {}},
        {"empty palette", 3, 3, Bytes(9, 0), {}, {}},
        {"alpha longer than palette", 3, 3, nine, four, Bytes(5, 0)},
        {"index equal to palette size", 3, 3, Bytes{0, 1, 2, 3, 4, 0, 0, 0, 0}, four, {}},
        {"index past palette", 3, 3, Bytes{0, 1, 2, 3, 0, 0, 0, 0, 255}, four, {}},
        {"index count short", 3, 3, Bytes(8, 0), four, {}},
        {"index count long", 3, 3, Bytes(10, 0), four, {}},
        {"width 0", 0, 3, {}, four, {}},
        {"height -1", 3, -1, nine, four, {}},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(png_indexed(c.w, c.h, c.indices, c.palette, c.alpha).empty());
    }
    // The limits themselves are fine.
    EXPECT_FALSE(png_indexed(3, 3, nine, std::vector<pal::Color>(256), Bytes(256, 0)).empty());
    EXPECT_FALSE(png_indexed(1, 1, {0}, std::vector<pal::Color>(1), Bytes(1, 0)).empty());
}

TEST(PngWriter, PaletteColoursPackAsRgbTriples) {
    const std::vector<pal::Color> colours = {{1, 2, 3}, {4, 5, 6}};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(colours.data());
    EXPECT_EQ(Bytes(bytes, bytes + 6), (Bytes{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace voidhaul::png_writer
