#include "formats/assets/shp.h"

#include "util/byte_cursor.h"

#include <algorithm>

namespace voidhaul::shp {

namespace {

// Coordinates wrap at 16 bits, as in the stock drawing code.
std::int16_t wrap16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

}  // namespace

// Blob: u32 declared size (unused), then u24 offset + u8 flag per entry (little-endian) up to
// the first entry's offset.
std::vector<std::pair<std::uint32_t, std::uint8_t>> parse_offset_table(std::span<const std::uint8_t> blob,
                                                                       std::uint64_t position) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> table;
    ByteCursor cur(blob);
    if (!cur.seek(position)) return {};
    std::uint64_t first = 0;
    do {
        const std::optional<std::uint32_t> offset = cur.u24_le();
        const std::optional<std::uint8_t> flag = cur.u8();
        if (!flag) return {};
        if (table.empty()) first = *offset;
        table.emplace_back(*offset, *flag);
    } while (cur.position() < first);
    return table;
}

namespace {

// Reads an image's rows; the pixels so far stay when the blob or the limit ends it early.
class ImageDecoder {
public:
    ImageDecoder(ByteCursor cur, std::uint64_t limit, Image& image, bool& overflow)
        : cur_(cur), start_(cur.position()), limit_(limit), image_(image), overflow_(overflow) {}

    // Image: i16 right, i16 left, i16 top, i16 bottom, then rows up to a zero key.
    void run() {
        const std::optional<std::int16_t> right = cur_.i16_le();
        const std::optional<std::int16_t> left = cur_.i16_le();
        const std::optional<std::int16_t> top = cur_.i16_le();
        const std::optional<std::int16_t> bottom = cur_.i16_le();
        if (!bottom) {
            image_.encoded_size = cur_.size() - start_;
            return;
        }
        image_.right = *right;
        image_.left = *left;
        image_.top = *top;
        image_.bottom = *bottom;
        while (row()) {
        }
    }

private:
    // Row: u16 key, i16 x offset, i16 y offset, data. Width = (signed key) / 2; an even key is
    // followed by width index bytes, an odd key by segments until width pixels are produced:
    // segment byte s, count s >> 1; odd s repeats the next byte count times, even s is followed
    // by count literal bytes. The last segment may overshoot the width. False once the image
    // has ended.
    bool row() {
        const std::size_t row_start = cur_.position();
        const std::optional<std::uint16_t> key = cur_.u16_le();
        if (!key) return stop(row_start);
        if (*key == 0) return stop(cur_.position());
        const std::optional<std::int16_t> dx = cur_.i16_le();
        const std::optional<std::int16_t> dy = cur_.i16_le();
        if (!dy) return stop(row_start);
        const std::int32_t x0 = std::int32_t{image_.left} + *dx;
        const std::int16_t y = wrap16(std::int32_t{image_.top} + *dy);
        const std::int32_t width = static_cast<std::int16_t>(*key) / 2;
        if ((*key & 1) == 0) return literals(x0, y, width);
        std::int32_t produced = 0;
        // The segment loop is the hot one (a damaged row of empty runs walks the whole blob):
        // each read is checked through failed(), which compiles tighter than an optional here.
        while (produced < width) {
            const std::uint8_t segment = cur_.u8().value_or(0);
            if (cur_.failed()) return stop(cur_.position());
            const std::int32_t count = segment >> 1;
            if (segment & 1) {
                const std::uint8_t colour = cur_.u8().value_or(0);
                if (cur_.failed()) return stop(cur_.position());
                if (room() < static_cast<std::uint64_t>(count)) {
                    overflow_ = true;
                    return stop(cur_.position());
                }
                auto& pixels = image_.pixels;
                for (std::int32_t i = 0; i < count; ++i) pixels.push_back({wrap16(x0 + produced + i), y, colour});
            } else if (!literals(x0 + produced, y, count)) {
                return false;
            }
            produced += count;
        }
        return true;
    }

    // `count` index bytes as pixels from x on; false, the image ended, when the blob or the
    // limit cuts the run short (an overflow only when bytes were left).
    bool literals(std::int32_t x, std::int16_t y, std::int32_t count) {
        if (count <= 0) return true;
        const std::uint64_t left = cur_.remaining();
        const std::size_t n = static_cast<std::size_t>(std::min({std::uint64_t(count), left, room()}));
        const std::span<const std::uint8_t> run = cur_.take(n).value_or(std::span<const std::uint8_t>());
        auto& pixels = image_.pixels;
        for (std::size_t i = 0; i < run.size(); ++i) {
            pixels.push_back({wrap16(x + static_cast<std::int32_t>(i)), y, run[i]});
        }
        if (n == static_cast<std::size_t>(count)) return true;
        overflow_ = n < left;
        return stop(cur_.position());
    }

    std::uint64_t room() const { return limit_ - std::min<std::uint64_t>(limit_, image_.pixels.size()); }

    bool stop(std::size_t end) {
        image_.encoded_size = end - start_;
        return false;
    }

    ByteCursor cur_;
    std::size_t start_;
    std::uint64_t limit_;
    Image& image_;
    bool& overflow_;
};

}  // namespace

Image decode_image_limited(std::span<const std::uint8_t> blob, std::uint64_t offset, std::uint64_t limit,
                           bool& overflow) {
    overflow = false;
    Image image;
    ByteCursor cur(blob);
    if (!cur.seek(offset) || cur.at_end()) return image;
    ImageDecoder(cur, limit, image, overflow).run();
    return image;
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
    ByteCursor cur(bytes);
    for (;;) {
        const std::optional<std::uint32_t> n = ByteCursor(cur).u32_le();
        if (!n || *n < 8) break;
        const ByteCursor blob = cur.sub(*n);
        if (blob.failed()) break;
        std::vector<Image> frame;
        const std::uint64_t pixels_before = budget.pixels;
        const Parse result = parse_into(blob.bytes(), budget, frame);
        if (result == Parse::exhausted) break;
        if (result == Parse::overflow) {
            budget.pixels = pixels_before;  // the frame keeps none of its pixels
        } else {
            for (Image& image : frame) images.push_back(std::move(image));
        }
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
