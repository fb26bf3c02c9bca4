#include "formats/assets/shp.h"

#include <algorithm>

namespace voidhaul::shp {

namespace {

std::uint16_t u16_le(std::span<const std::uint8_t> b, std::uint64_t pos) {
    return static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
}

std::int16_t i16_le(std::span<const std::uint8_t> b, std::uint64_t pos) {
    return static_cast<std::int16_t>(u16_le(b, pos));
}

std::uint32_t u32_le(std::span<const std::uint8_t> b, std::uint64_t pos) {
    return std::uint32_t{b[pos]} | (std::uint32_t{b[pos + 1]} << 8) | (std::uint32_t{b[pos + 2]} << 16) |
           (std::uint32_t{b[pos + 3]} << 24);
}

// Coordinates wrap at 16 bits, as in the stock drawing code.
std::int16_t wrap16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

}  // namespace

// Blob: u32 declared size (unused), then u24 offset + u8 flag per entry (little-endian) up to
// the first entry's offset.
std::vector<std::pair<std::uint32_t, std::uint8_t>> parse_offset_table(std::span<const std::uint8_t> blob,
                                                                       std::uint64_t position) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> table;
    const std::uint64_t size = blob.size();
    std::uint64_t p = position;
    std::uint64_t first = 0;
    do {
        if (p > size || size - p < 4) return {};
        const std::uint32_t offset = std::uint32_t{blob[p]} | (std::uint32_t{blob[p + 1]} << 8) |
                                     (std::uint32_t{blob[p + 2]} << 16);
        if (table.empty()) first = offset;
        table.emplace_back(offset, blob[p + 3]);
        p += 4;
    } while (p < first);
    return table;
}

// Image: i16 right, i16 left, i16 top, i16 bottom, then rows up to a zero key.
// Row: u16 key, i16 x offset, i16 y offset, data. Width = (signed key) / 2; an even key is
// followed by width index bytes, an odd key by segments until width pixels are produced:
// segment byte s, count s >> 1; odd s repeats the next byte count times, even s is followed
// by count literal bytes. The last segment may overshoot the width.
Image decode_image_limited(std::span<const std::uint8_t> blob, std::uint64_t offset, std::uint64_t limit,
                           bool& overflow) {
    overflow = false;
    Image image;
    const std::uint64_t size = blob.size();
    const std::uint64_t o = offset;
    if (o >= size) return image;
    if (size - o < 8) {
        image.encoded_size = size - o;
        return image;
    }
    image.right = i16_le(blob, o);
    image.left = i16_le(blob, o + 2);
    image.top = i16_le(blob, o + 4);
    image.bottom = i16_le(blob, o + 6);
    if (size - o < 10) {
        image.encoded_size = 8;
        return image;
    }

    auto& pixels = image.pixels;
    std::uint64_t r = o + 8;
    for (;;) {
        if (size - r < 2) {
            image.encoded_size = r - o;
            return image;
        }
        const std::uint16_t key = u16_le(blob, r);
        if (key == 0) {
            image.encoded_size = r + 2 - o;
            return image;
        }
        if (size - r < 6) {
            image.encoded_size = r - o;
            return image;
        }
        const std::int32_t x0 = std::int32_t{image.left} + i16_le(blob, r + 2);
        const std::int16_t y = wrap16(std::int32_t{image.top} + i16_le(blob, r + 4));
        const std::int32_t width = static_cast<std::int16_t>(key) / 2;
        std::uint64_t d = r + 6;

        if ((key & 1) == 0) {
            for (std::int32_t i = 0; i < width; ++i) {
                if (d >= size || pixels.size() >= limit) {
                    overflow = d < size;
                    image.encoded_size = d - o;
                    return image;
                }
                pixels.push_back({wrap16(x0 + i), y, blob[d]});
                ++d;
            }
        } else {
            std::int32_t produced = 0;
            while (produced < width) {
                if (d >= size) {
                    image.encoded_size = d - o;
                    return image;
                }
                const std::uint8_t s = blob[d];
                const std::int32_t count = s >> 1;
                if (s & 1) {
                    if (size - d < 2) {
                        image.encoded_size = d + 1 - o;
                        return image;
                    }
                    if (limit - std::min<std::uint64_t>(limit, pixels.size()) < static_cast<std::uint64_t>(count)) {
                        overflow = true;
                        image.encoded_size = d + 2 - o;
                        return image;
                    }
                    const std::uint8_t colour = blob[d + 1];
                    for (std::int32_t i = 0; i < count; ++i) pixels.push_back({wrap16(x0 + produced + i), y, colour});
                    produced += count;
                    d += 2;
                } else {
                    ++d;
                    for (std::int32_t i = 0; i < count; ++i) {
                        if (d >= size || pixels.size() >= limit) {
                            overflow = d < size;
                            image.encoded_size = d - o;
                            return image;
                        }
                        pixels.push_back({wrap16(x0 + produced), y, blob[d]});
                        ++produced;
                        ++d;
                    }
                }
            }
        }
        r = d;
    }
}

Image decode_image(std::span<const std::uint8_t> blob, std::uint64_t offset) {
    bool overflow = false;
    return decode_image_limited(blob, offset, kMaxImagePixels, overflow);
}

namespace {

// What one parse may still spend: pixels kept, and bytes walked by the image decoder. Entries
// may all point at one image, and a run-length row of zero-count segments produces nothing
// while it walks to the end of the blob, so without the byte budget a table of millions of
// entries would walk the blob once per entry.
struct Budget {
    std::uint64_t pixels = kMaxBlobPixels;
    std::uint64_t bytes = 0;
};

constexpr std::uint64_t kWalkBytesPerBlobByte = 4;
constexpr std::uint64_t kMinWalkBytes = 1u << 20;

Budget budget_for(std::uint64_t blob_size) { return Budget{kMaxBlobPixels, kWalkBytesPerBlobByte * blob_size + kMinWalkBytes}; }

enum class Parse { ok, overflow, exhausted };

Parse parse_into(std::span<const std::uint8_t> blob, Budget& budget, std::vector<Image>& images) {
    for (const auto& [offset, flag] : parse_offset_table(blob, 4)) {
        (void)flag;
        bool overflow = false;
        Image image = decode_image_limited(blob, offset, std::min(kMaxImagePixels, budget.pixels), overflow);
        if (overflow) return Parse::overflow;
        if (image.encoded_size > budget.bytes) return Parse::exhausted;
        budget.bytes -= image.encoded_size;
        budget.pixels -= image.pixels.size();
        images.push_back(std::move(image));
    }
    return Parse::ok;
}

}  // namespace

std::vector<Image> parse_shp(std::span<const std::uint8_t> blob) {
    std::vector<Image> images;
    Budget budget = budget_for(blob.size());
    if (parse_into(blob, budget, images) != Parse::ok) return {};
    return images;
}

// Frame: a whole SHP blob whose declared size (its first u32) gives the frame's length;
// offsets inside are relative to the frame's start. The frames share one budget, so many
// small frames cannot each take a whole blob's worth of pixels.
std::vector<Image> parse_vshp_frames(std::span<const std::uint8_t> bytes) {
    std::vector<Image> images;
    Budget budget = budget_for(bytes.size());
    std::uint64_t p = 0;
    while (bytes.size() - p >= 4) {
        const std::uint32_t n = u32_le(bytes, p);
        if (n < 8 || n > bytes.size() - p) break;
        std::vector<Image> frame;
        const std::uint64_t pixels_before = budget.pixels;
        const Parse result = parse_into(bytes.subspan(p, n), budget, frame);
        if (result == Parse::exhausted) break;
        if (result == Parse::overflow) {
            budget.pixels = pixels_before;  // the frame keeps none of its pixels
        } else {
            for (Image& image : frame) images.push_back(std::move(image));
        }
        p += n;
    }
    return images;
}

Image composite_mosaic(const std::vector<Image>& images) {
    Image out;
    std::size_t total = 0;
    for (const Image& image : images) total += image.pixels.size();
    out.pixels.reserve(total);
    for (const Image& image : images) {
        for (const Pixel& px : image.pixels) {
            out.pixels.push_back({wrap16(std::int32_t{px.x} - image.left), wrap16(std::int32_t{px.y} - image.top),
                                  px.index});
        }
    }
    return out;
}

}  // namespace voidhaul::shp
