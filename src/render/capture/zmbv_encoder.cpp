#include "render/capture/zmbv_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace voidhaul::capture {

namespace {

// Frame buffers keep 16 pixels of zeros around the picture, so a vector up to +-16 never
// leaves the buffer.
constexpr int kMargin = 16;
constexpr int kBlockSize = 16;
constexpr int kSearchBudget = 64;
constexpr int kMaxRing = 10;
// Below this many differing pixels a block is sent as XOR without a search.
constexpr int kSearchThreshold = 4;

static_assert(std::endian::native == std::endian::little, "ZMBV pixels are compared as little-endian words");

template <typename Pixel>
constexpr Pixel compare_mask() {
    // 32-bit pixels ignore their fourth byte.
    if constexpr (sizeof(Pixel) == 4) return 0x00FFFFFFu;
    return static_cast<Pixel>(~Pixel(0));
}

template <typename Pixel>
Pixel load(const std::uint8_t* frame, std::int64_t pixel_index) {
    Pixel p;
    std::memcpy(&p, frame + pixel_index * std::int64_t(sizeof(Pixel)), sizeof(Pixel));
    return p;
}

std::int64_t buffer_bytes(int width, int height, int pixel_bytes) {
    return std::int64_t(height + 2 * kMargin) * (width + 2 * kMargin) * pixel_bytes + 2048;
}

}  // namespace

int zmbv_bytes_per_pixel(ZmbvFormat format) {
    switch (format) {
        case ZmbvFormat::Bpp8: return 1;
        case ZmbvFormat::Bpp15:
        case ZmbvFormat::Bpp16: return 2;
        case ZmbvFormat::Bpp24:
        case ZmbvFormat::Bpp32: return 4;
        default: return 0;
    }
}

ZmbvEncoder::ZmbvEncoder() : zstream_(std::make_unique<z_stream>()) { create_vector_table(); }

ZmbvEncoder::~ZmbvEncoder() { end_stream(); }

void ZmbvEncoder::create_vector_table() {
    vectors_.clear();
    vectors_.emplace_back(0, 0);
    for (int s = 1; s <= kMaxRing; ++s)
        for (int y = -s; y <= s; ++y)
            for (int x = -s; x <= s; ++x)
                if (x == -s || x == s || y == -s || y == s) vectors_.emplace_back(x, y);
}

void ZmbvEncoder::end_stream() {
    if (!stream_open_) return;
    deflateEnd(zstream_.get());
    stream_open_ = false;
}

bool ZmbvEncoder::setup_compress(int width, int height) {
    end_stream();
    if (width <= 0 || height <= 0 || buffer_bytes(width, height, 4) > INT_MAX) return false;
    width_ = width;
    height_ = height;
    pitch_ = width + 2 * kMargin;
    format_ = ZmbvFormat::None;
    *zstream_ = z_stream{};
    stream_open_ = deflateInit2(zstream_.get(), 6, Z_DEFLATED, 15, 9, Z_FILTERED) == Z_OK;
    return stream_open_;
}

std::int64_t ZmbvEncoder::needed_size(int width, int height, ZmbvFormat format) {
    const std::int64_t w = width, h = height;
    const std::int64_t f = zmbv_bytes_per_pixel(format) * w * h + 2 * (1 + w / 8) * (1 + h / 8) + 1024;
    return f + f / 1000;
}

bool ZmbvEncoder::setup_buffers(ZmbvFormat format, int block_width, int block_height) {
    const int pixel_bytes = zmbv_bytes_per_pixel(format);
    if (pixel_bytes == 0 || block_width <= 0 || block_height <= 0) return false;
    pixel_bytes_ = pixel_bytes;
    palette_size_ = format == ZmbvFormat::Bpp8 ? 256 : 0;
    const auto size = static_cast<std::size_t>(buffer_bytes(width_, height_, pixel_bytes));
    old_frame_.assign(size, 0);
    new_frame_.assign(size, 0);
    work_.assign(size, 0);
    std::memset(palette_, 0, sizeof palette_);

    blocks_.clear();
    const int columns = (width_ + block_width - 1) / block_width;
    const int rows = (height_ + block_height - 1) / block_height;
    const int last_dx = width_ % block_width ? width_ % block_width : block_width;
    const int last_dy = height_ % block_height ? height_ % block_height : block_height;
    blocks_.reserve(std::size_t(columns) * std::size_t(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            FrameBlock b;
            b.start = (y * block_height + kMargin) * pitch_ + x * block_width + kMargin;
            b.dx = x == columns - 1 ? last_dx : block_width;
            b.dy = y == rows - 1 ? last_dy : block_height;
            blocks_.push_back(b);
        }
    return true;
}

void ZmbvEncoder::align_work(int& length) const {
    length = (length + 2 * int(blocks_.size()) + 3) & ~3;
}

bool ZmbvEncoder::prepare_compress_frame(int flags, ZmbvFormat format, const std::uint8_t* palette, std::uint8_t* out,
                                         int out_size) {
    if (!stream_open_ || !out || out_size < 7 || zmbv_bytes_per_pixel(format) == 0) return false;
    if (format != format_) {
        if (!setup_buffers(format, kBlockSize, kBlockSize)) return false;
        format_ = format;
        flags |= kZmbvKeyFrameFlag;
    }
    std::swap(old_frame_, new_frame_);

    lines_done_ = 0;
    out_ = out;
    out_size_ = out_size;
    written_ = 1;
    work_used_ = 0;
    out[0] = 0;
    key_frame_ = (flags & kZmbvKeyFrameFlag) != 0;

    if (key_frame_) {
        out[0] |= kZmbvKeyFrameFlag;
        out[1] = 0;  // major version
        out[2] = 1;  // minor version
        out[3] = 1;  // zlib
        out[4] = std::uint8_t(format == ZmbvFormat::Bpp24 ? ZmbvFormat::Bpp32 : format);
        out[5] = kBlockSize;
        out[6] = kBlockSize;
        written_ = 7;
        if (palette_size_) {
            if (palette)
                std::memcpy(palette_, palette, sizeof palette_);
            else
                std::memset(palette_, 0, sizeof palette_);
            for (int i = 0; i < palette_size_; ++i)
                for (int c = 0; c < 3; ++c) work_[std::size_t(work_used_++)] = palette_[i * 4 + c];
        }
        deflateReset(zstream_.get());
    } else if (palette_size_ && palette && std::memcmp(palette, palette_, sizeof palette_) != 0) {
        out[0] |= kZmbvPaletteChangeFlag;
        for (int i = 0; i < palette_size_; ++i)
            for (int c = 0; c < 3; ++c)
                work_[std::size_t(work_used_++)] = std::uint8_t(palette_[i * 4 + c] ^ palette[i * 4 + c]);
        std::memcpy(palette_, palette, sizeof palette_);
    }
    return true;
}

void ZmbvEncoder::compress_lines(int count, const std::uint8_t* const* rows) {
    if (format_ == ZmbvFormat::None || !rows) return;
    const std::size_t row_bytes = std::size_t(width_) * std::size_t(pixel_bytes_);
    for (int i = 0; i < count && lines_done_ < height_; ++i, ++lines_done_) {
        const std::size_t at = (std::size_t(lines_done_ + kMargin) * std::size_t(pitch_) + kMargin) * pixel_bytes_;
        std::memcpy(&new_frame_[at], rows[i], row_bytes);
    }
}

template <typename Pixel>
int ZmbvEncoder::count_differences(const FrameBlock& block, int vx, int vy, int step, int limit) const {
    constexpr Pixel mask = compare_mask<Pixel>();
    const std::uint8_t* now = new_frame_.data();
    const std::uint8_t* was = old_frame_.data();
    const std::int64_t moved = std::int64_t(vy) * pitch_ + vx;
    int count = 0;
    for (int y = 0; y < block.dy; y += step) {
        const std::int64_t row = block.start + std::int64_t(y) * pitch_;
        for (int x = 0; x < block.dx; x += step) {
            const Pixel a = load<Pixel>(now, row + x);
            const Pixel b = load<Pixel>(was, row + x + moved);
            if ((a ^ b) & mask) {
                if (++count >= limit) return count;
            }
        }
    }
    return count;
}

template <typename Pixel>
void ZmbvEncoder::add_xor_frame() {
    const int vector_at = work_used_;
    int xor_at = work_used_;
    align_work(xor_at);
    std::fill(work_.begin() + vector_at, work_.begin() + xor_at, std::uint8_t(0));
    work_used_ = xor_at;

    const std::uint8_t* now = new_frame_.data();
    const std::uint8_t* was = old_frame_.data();
    const int all = kBlockSize * kBlockSize + 1;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const FrameBlock& block = blocks_[i];
        int best = count_differences<Pixel>(block, 0, 0, 1, all);
        int best_x = 0, best_y = 0;
        if (best >= kSearchThreshold) {
            int budget = kSearchBudget;
            for (const auto& [vx, vy] : vectors_) {
                if (budget <= 0 || best < kSearchThreshold) break;
                // A sparse look at every fourth pixel of every fourth row first.
                if (count_differences<Pixel>(block, vx, vy, 4, kSearchThreshold) >= kSearchThreshold) continue;
                --budget;
                const int full = count_differences<Pixel>(block, vx, vy, 1, best);
                if (full < best) {
                    best = full;
                    best_x = vx;
                    best_y = vy;
                }
            }
        }
        std::uint8_t* vec = &work_[std::size_t(vector_at) + 2 * i];
        vec[0] = std::uint8_t(std::int8_t(best_x * 2));
        vec[1] = std::uint8_t(std::int8_t(best_y * 2));
        if (best == 0) continue;
        vec[0] |= 1;
        const std::int64_t moved = std::int64_t(best_y) * pitch_ + best_x;
        for (int y = 0; y < block.dy; ++y) {
            const std::int64_t row = block.start + std::int64_t(y) * pitch_;
            for (int x = 0; x < block.dx; ++x) {
                const Pixel p = Pixel(load<Pixel>(now, row + x) ^ load<Pixel>(was, row + x + moved));
                std::memcpy(&work_[std::size_t(work_used_)], &p, sizeof p);
                work_used_ += int(sizeof p);
            }
        }
    }
}

int ZmbvEncoder::finish_compress_frame() {
    if (format_ == ZmbvFormat::None || !out_) return -1;
    if (key_frame_) {
        const std::size_t row_bytes = std::size_t(width_) * std::size_t(pixel_bytes_);
        for (int r = 0; r < height_; ++r) {
            const std::size_t at = (std::size_t(r + kMargin) * std::size_t(pitch_) + kMargin) * pixel_bytes_;
            std::memcpy(&work_[std::size_t(work_used_)], &new_frame_[at], row_bytes);
            work_used_ += int(row_bytes);
        }
    } else if (pixel_bytes_ == 1) {
        add_xor_frame<std::uint8_t>();
    } else if (pixel_bytes_ == 2) {
        add_xor_frame<std::uint16_t>();
    } else {
        add_xor_frame<std::uint32_t>();
    }

    z_stream& z = *zstream_;
    z.next_in = work_.data();
    z.avail_in = uInt(work_used_);
    z.next_out = out_ + written_;
    z.avail_out = uInt(out_size_ - written_);
    const uInt room = z.avail_out;
    const int result = deflate(&z, Z_SYNC_FLUSH);
    // With no room left deflate may still hold output back: the frame would be cut short.
    if (result != Z_OK || z.avail_in != 0 || z.avail_out == 0) return -1;
    return written_ + int(room - z.avail_out);
}

void ZmbvEncoder::finish_video() { end_stream(); }

}  // namespace voidhaul::capture
