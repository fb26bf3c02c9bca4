#include "util/png_writer.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace voidhaul::png_writer {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t kColourRgba = 6;
constexpr std::uint8_t kColourIndexed = 3;
// PNG caps a chunk's length at 2^31 - 1.
constexpr std::uint64_t kMaxChunkBytes = 0x7FFFFFFFu;
static_assert(sizeof(uLong) >= sizeof(std::size_t), "zlib lengths must hold any buffer size");

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// width x height x bytes_per_pixel; both sizes already known positive, so this fits 64 bits.
std::uint64_t pixel_bytes(int width, int height, std::uint64_t bytes_per_pixel) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bytes_per_pixel;
}

}  // namespace

std::vector<std::uint8_t> filtered_rows(std::size_t row_count, std::size_t row_bytes, const std::uint8_t* pixels) {
    std::vector<std::uint8_t> out;
    out.reserve(row_count * (row_bytes + 1));
    for (std::size_t y = 0; y < row_count; ++y) {
        out.push_back(0);
        const std::uint8_t* row = pixels + y * row_bytes;
        out.insert(out.end(), row, row + row_bytes);
    }
    return out;
}

void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    const std::size_t crc_from = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + crc_from, static_cast<uInt>(4 + size));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> assemble(int width, int height, std::uint8_t colour_type,
                                   const std::vector<std::uint8_t>& palette_bytes,
                                   const std::vector<std::uint8_t>& alpha,
                                   const std::vector<std::uint8_t>& filtered) {
    std::vector<std::uint8_t> compressed(compressBound(static_cast<uLong>(filtered.size())));
    uLongf compressed_size = static_cast<uLongf>(compressed.size());
    if (compress2(compressed.data(), &compressed_size, filtered.data(), static_cast<uLong>(filtered.size()), 9) != Z_OK) {
        return {};
    }
    if (compressed_size > kMaxChunkBytes) return {};
    compressed.resize(compressed_size);

    std::uint8_t header[13];
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    header[0] = static_cast<std::uint8_t>(w >> 24);
    header[1] = static_cast<std::uint8_t>(w >> 16);
    header[2] = static_cast<std::uint8_t>(w >> 8);
    header[3] = static_cast<std::uint8_t>(w);
    header[4] = static_cast<std::uint8_t>(h >> 24);
    header[5] = static_cast<std::uint8_t>(h >> 16);
    header[6] = static_cast<std::uint8_t>(h >> 8);
    header[7] = static_cast<std::uint8_t>(h);
    header[8] = 8;  // bit depth
    header[9] = colour_type;
    header[10] = 0;  // compression: deflate
    header[11] = 0;  // filter method: adaptive (only type 0 used)
    header[12] = 0;  // no interlacing

    std::vector<std::uint8_t> out;
    out.reserve(sizeof kSignature + 12 * 5 + sizeof header + palette_bytes.size() + alpha.size() + compressed.size());
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    put_chunk(out, "IHDR", header, sizeof header);
    if (!palette_bytes.empty()) put_chunk(out, "PLTE", palette_bytes.data(), palette_bytes.size());
    if (!alpha.empty()) put_chunk(out, "tRNS", alpha.data(), alpha.size());
    put_chunk(out, "IDAT", compressed.data(), compressed.size());
    put_chunk(out, "IEND", nullptr, 0);
    return out;
}

std::vector<std::uint8_t> png_rgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return {};
    if (rgba.size() != pixel_bytes(width, height, 4)) return {};
    try {
        const auto row_bytes = static_cast<std::size_t>(width) * 4;
        return assemble(width, height, kColourRgba, {}, {},
                        filtered_rows(static_cast<std::size_t>(height), row_bytes, rgba.data()));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::vector<std::uint8_t> png_indexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                      const std::vector<pal::Color>& palette,
                                      const std::vector<std::uint8_t>& alpha) {
    if (width <= 0 || height <= 0) return {};
    if (palette.empty() || palette.size() > 256) return {};
    if (alpha.size() > palette.size()) return {};
    if (indices.size() != pixel_bytes(width, height, 1)) return {};
    for (const std::uint8_t index : indices) {
        if (index >= palette.size()) return {};
    }
    try {
        std::vector<std::uint8_t> palette_bytes;
        palette_bytes.reserve(palette.size() * 3);
        for (const pal::Color& c : palette) {
            palette_bytes.push_back(c.r);
            palette_bytes.push_back(c.g);
            palette_bytes.push_back(c.b);
        }
        return assemble(width, height, kColourIndexed, palette_bytes, alpha,
                        filtered_rows(static_cast<std::size_t>(height), static_cast<std::size_t>(width), indices.data()));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace voidhaul::png_writer
