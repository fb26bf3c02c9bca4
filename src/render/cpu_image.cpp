#include "render/cpu_image.h"

#include "render/frame_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace voidhaul::render {

namespace {

// Whether lroundf of v fits an int32 (2147483520 is the largest float below 2^31).
bool fits_int32(float v) { return std::fabs(v) < 2147483520.0f; }

}  // namespace

RgbaImage image_to_rgba(const shp::Image& frame, const pal::Palette& palette) {
    if (frame.pixels.empty()) return blank_rgba(1, 1);
    const FrameBounds b = frame_bounds(frame);
    // A damaged frame may spread two pixels over the whole 16-bit range: 16 GiB of canvas.
    const std::uint64_t width = std::uint64_t(std::int64_t(b.max_x) - b.min_x + 1);
    const std::uint64_t height = std::uint64_t(std::int64_t(b.max_y) - b.min_y + 1);
    if (width * height > kMaxRgbaCanvasPixels) return {};
    RgbaImage out = blank_rgba(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    out.origin_x = b.min_x;
    out.origin_y = b.min_y;
    for (const shp::Pixel& p : frame.pixels) {
        const std::size_t at =
            (std::size_t(p.y - b.min_y) * std::size_t(out.width) + std::size_t(p.x - b.min_x)) * 4;
        const pal::Color c = palette[p.index];
        out.pixels[at] = c.r;
        out.pixels[at + 1] = c.g;
        out.pixels[at + 2] = c.b;
        out.pixels[at + 3] = 255;
    }
    return out;
}

RgbaImage image_to_rgba_haze(const shp::Image& frame, const pal::Palette& palette, const haze::HazeTable& haze) {
    const std::vector<haze::HazeBlend> blends = haze::solve_haze_blend(haze, palette);
    if (blends.empty()) return image_to_rgba(frame, palette);
    pal::Palette blended = palette;
    std::array<std::uint8_t, 256> alpha;
    alpha.fill(255);
    if (haze.first_index >= 0 && haze.first_index <= 255) {
        for (std::size_t k = 0; k < blends.size() && haze.first_index + k <= 255; ++k) {
            const std::size_t index = haze.first_index + k;
            blended[index] = {blends[k].r, blends[k].g, blends[k].b};
            alpha[index] = blends[k].strength;
        }
    }
    RgbaImage out = image_to_rgba(frame, blended);
    if (out.pixels.empty()) return out;
    for (const shp::Pixel& p : frame.pixels) {
        const std::size_t at =
            (std::size_t(p.y - out.origin_y) * std::size_t(out.width) + std::size_t(p.x - out.origin_x)) * 4;
        out.pixels[at + 3] = alpha[p.index];
    }
    return out;
}

PlacedImage place_image(const shp::Image& frame, const pal::Palette& palette, std::int32_t cx, std::int32_t cy) {
    PlacedImage placed;
    placed.image = image_to_rgba(frame, palette);
    placed.x = static_cast<float>(cx - frame.left + placed.image.origin_x);
    placed.y = static_cast<float>(cy - frame.top + placed.image.origin_y);
    return placed;
}

PlacedImage place_image_scaled(const shp::Image& frame, const pal::Palette& palette, std::int32_t cx,
                               std::int32_t cy, float factor) {
    if (factor == 1.0f) return place_image(frame, palette, cx, cy);
    PlacedImage placed;
    placed.image = scale_image_nearest(image_to_rgba(frame, palette), factor);
    if (placed.image.pixels.empty()) {
        placed.x = static_cast<float>(cx);
        placed.y = static_cast<float>(cy);
        return placed;
    }
    placed.x = (static_cast<float>(cx) - factor * static_cast<float>(frame.left)) +
               static_cast<float>(placed.image.origin_x);
    placed.y = (static_cast<float>(cy) - factor * static_cast<float>(frame.top)) +
               static_cast<float>(placed.image.origin_y);
    return placed;
}

RgbaImage scale_image_nearest(const RgbaImage& image, float factor) {
    // A factor of 0 would divide by zero below and a negative one index before the picture.
    if (!(factor > 0.0f) || !std::isfinite(factor) || !has_exact_pixels(image)) return {};
    const float w = static_cast<float>(image.width) * factor;
    const float h = static_cast<float>(image.height) * factor;
    const float ox = static_cast<float>(image.origin_x) * factor;
    const float oy = static_cast<float>(image.origin_y) * factor;
    if (!fits_int32(w) || !fits_int32(h) || !fits_int32(ox) || !fits_int32(oy)) return {};
    RgbaImage out = blank_rgba(std::max(1L, std::lroundf(w)), std::max(1L, std::lroundf(h)));
    out.origin_x = static_cast<std::int32_t>(std::lroundf(ox));
    out.origin_y = static_cast<std::int32_t>(std::lroundf(oy));
    for (std::int32_t i = 0; i < out.height; ++i) {
        const std::int32_t sy = std::min<std::int32_t>(image.height - 1, static_cast<std::int32_t>(static_cast<float>(i) / factor));
        for (std::int32_t j = 0; j < out.width; ++j) {
            const std::int32_t sx =
                std::min<std::int32_t>(image.width - 1, static_cast<std::int32_t>(static_cast<float>(j) / factor));
            const std::size_t from = (std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * 4;
            const std::size_t to = (std::size_t(i) * std::size_t(out.width) + std::size_t(j)) * 4;
            std::copy_n(image.pixels.begin() + from, 4, out.pixels.begin() + to);
        }
    }
    return out;
}

RgbaImage flatten_cpu_screen_items(const std::vector<CpuDrawItem>& items) {
    if (items.empty()) return {};
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const CpuDrawItem& item : items) {
        left = std::min(left, item.x);
        top = std::min(top, item.y);
        right = std::max(right, item.x + static_cast<float>(item.image.width));
        bottom = std::max(bottom, item.y + static_cast<float>(item.image.height));
    }
    const auto ox = static_cast<std::int64_t>(std::floor(left));
    const auto oy = static_cast<std::int64_t>(std::floor(top));
    const auto w = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(right)) - ox);
    const auto h = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(bottom)) - oy);
    RgbaImage out = blank_rgba(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    for (const CpuDrawItem& item : items) {
        const RgbaImage& src = item.image;
        if (src.width <= 0 || src.height <= 0 ||
            src.pixels.size() < std::size_t(src.width) * std::size_t(src.height) * 4) {
            continue;
        }
        const std::int64_t dx = std::lroundf(item.x) - ox;
        const std::int64_t dy = std::lroundf(item.y) - oy;
        for (std::int64_t r = 0; r < src.height; ++r) {
            const std::int64_t y = dy + r;
            if (y < 0 || y >= h) continue;
            for (std::int64_t c = 0; c < src.width; ++c) {
                const std::int64_t x = dx + c;
                if (x < 0 || x >= w) continue;
                const std::size_t from = std::size_t(r * src.width + c) * 4;
                if (src.pixels[from + 3] == 0) continue;
                std::copy_n(src.pixels.begin() + from, 4, out.pixels.begin() + std::size_t(y * w + x) * 4);
            }
        }
    }
    return out;
}

std::uint64_t item_texture_bytes(const CpuDrawItem& item) {
    std::uint64_t bytes = item.image.pixels.size();
    for (const RgbaImage& mip : item.mips) bytes += mip.pixels.size();
    return bytes;
}

CpuDrawItem scale_hd_item(CpuDrawItem item, float factor) {
    const float w = item.draw_width > 0 ? item.draw_width : static_cast<float>(item.image.width);
    const float h = item.draw_height > 0 ? item.draw_height : static_cast<float>(item.image.height);
    const long dw = std::lroundf(w * factor);
    const long dh = std::lroundf(factor * h);
    item.draw_width = dw <= 0 ? 1.0f : static_cast<float>(dw);
    item.draw_height = dh <= 0 ? 1.0f : static_cast<float>(dh);
    return item;
}

bool is_plausible_mfd_target_icon(const shp::Image& frame) {
    if (frame.pixels.empty()) return true;
    const FrameBounds b = frame_bounds(frame);
    return !(b.max_x - b.min_x >= 319 && b.max_y - b.min_y >= 199);
}

}  // namespace voidhaul::render
