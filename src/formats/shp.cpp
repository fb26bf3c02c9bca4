#include "formats/shp.h"

#include "formats/le_read.h"

#include <algorithm>

namespace voidhaul::shp {

namespace {

std::int16_t add16(std::int32_t a, std::int32_t b) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(a + b)); }

// Image: i16 right, i16 left, i16 top, i16 bottom, then rows until a zero key.
// Row: u16 key, i16 dx, i16 dy, data. Width = (i16)key / 2. Even key: width raw index bytes.
// Odd key: segments until width pixels: byte s, count s >> 1; odd s: one index repeated,
// even s: count literal indexes. A segment may run past the width.
Image decode_image_limited(std::span<const std::uint8_t> blob, std::uint64_t o, std::uint64_t limit,
                           bool& overflow) {
    overflow = false;
    Image img;
    const std::uint64_t size = blob.size();
    if (o >= size) return img;
    if (size - o < 8) {
        img.encoded_size = size - o;
        return img;
    }
    img.right = le_read::i16(blob, o);
    img.left = le_read::i16(blob, o + 2);
    img.top = le_read::i16(blob, o + 4);
    img.bottom = le_read::i16(blob, o + 6);
    if (size - o < 10) {
        img.encoded_size = 8;
        return img;
    }
    std::uint64_t r = o + 8;
    for (;;) {
        if (!le_read::fits(blob, r, 2)) {
            img.encoded_size = r - o;
            return img;
        }
        const std::uint16_t key = le_read::u16(blob, r);
        if (key == 0) {
            img.encoded_size = r + 2 - o;
            return img;
        }
        if (!le_read::fits(blob, r, 6)) {
            img.encoded_size = r - o;
            return img;
        }
        const std::int16_t dx = le_read::i16(blob, r + 2);
        const std::int16_t dy = le_read::i16(blob, r + 4);
        const std::int32_t width = static_cast<std::int16_t>(key) / 2;
        const std::int16_t y = add16(img.top, dy);
        const std::int32_t x0 = img.left + dx;
        std::uint64_t d = r + 6;
        std::int32_t produced = 0;
        auto put = [&](std::uint8_t index) {
            img.pixels.push_back(Pixel{add16(x0, produced), y, index});
            ++produced;
        };
        if ((key & 1) == 0) {
            for (std::int32_t i = 0; i < width; ++i) {
                if (d >= size || img.pixels.size() >= limit) {
                    overflow = d < size;
                    img.encoded_size = d - o;
                    return img;
                }
                put(blob[d]);
                ++d;
            }
        } else {
            while (produced < width) {
                if (d >= size) {
                    img.encoded_size = d - o;
                    return img;
                }
                const std::uint8_t s = blob[d];
                const std::uint32_t count = s >> 1;
                if (s & 1) {
                    if (d + 1 >= size) {
                        img.encoded_size = d + 1 - o;
                        return img;
                    }
                    if (limit - img.pixels.size() < count) {
                        overflow = true;
                        img.encoded_size = d + 2 - o;
                        return img;
                    }
                    const std::uint8_t index = blob[d + 1];
                    for (std::uint32_t i = 0; i < count; ++i) put(index);
                    d += 2;
                } else {
                    ++d;
                    for (std::uint32_t i = 0; i < count; ++i) {
                        if (d >= size || img.pixels.size() >= limit) {
                            overflow = d < size;
                            img.encoded_size = d - o;
                            return img;
                        }
                        put(blob[d]);
                        ++d;
                    }
                }
            }
        }
        r = d;
    }
}

}  // namespace

// Blob: u32 declared size (unread), then entries of u24 offset + u8 flag up to the first offset.
std::vector<std::pair<std::uint32_t, std::uint8_t>> parse_offset_table(std::span<const std::uint8_t> blob,
                                                                       std::uint64_t pos) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> table;
    std::uint64_t first = 0;
    for (;;) {
        if (!le_read::fits(blob, pos, 4)) return {};
        const std::uint32_t offset = le_read::u32(blob, pos) & 0xFFFFFFu;
        table.emplace_back(offset, blob[pos + 3]);
        if (table.size() == 1) first = offset;
        pos += 4;
        if (pos >= first) return table;
    }
}

Image decode_image(std::span<const std::uint8_t> blob, std::uint64_t offset) {
    bool overflow = false;
    return decode_image_limited(blob, offset, kMaxImagePixels, overflow);
}

std::vector<Image> parse_shp(std::span<const std::uint8_t> blob) {
    const auto table = parse_offset_table(blob, 4);
    std::vector<Image> images;
    images.reserve(table.size());
    std::uint64_t used = 0;
    for (const auto& [offset, flag] : table) {
        (void)flag;
        bool overflow = false;
        Image img = decode_image_limited(blob, offset, std::min(kMaxImagePixels, kMaxBlobPixels - used), overflow);
        if (overflow) return {};
        used += img.pixels.size();
        images.push_back(std::move(img));
    }
    return images;
}

// Frames: u32 size n (the size word included), then an SHP blob whose offsets count from the
// frame's first byte. A size below 8 or past the end ends the run.
std::vector<Image> parse_vshp_frames(std::span<const std::uint8_t> bytes) {
    std::vector<Image> images;
    std::uint64_t p = 0;
    while (le_read::fits(bytes, p, 4)) {
        const std::uint32_t n = le_read::u32(bytes, p);
        if (n < 8 || n > bytes.size() - p) break;
        for (Image& img : parse_shp(bytes.subspan(p, n))) images.push_back(std::move(img));
        p += n;
    }
    return images;
}

Image composite_mosaic(const std::vector<Image>& images) {
    Image out;
    for (const Image& img : images) {
        for (const Pixel& px : img.pixels) {
            out.pixels.push_back(Pixel{add16(px.x, -img.left), add16(px.y, -img.top), px.index});
        }
    }
    return out;
}

}  // namespace voidhaul::shp
