#include "render/cpu_image.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::render {

std::vector<std::vector<AreaTap>> area_taps(std::int32_t source_length, std::int32_t destination_length) {
    if (destination_length <= 0) return {};
    std::vector<std::vector<AreaTap>> taps(static_cast<std::size_t>(destination_length));
    const double scale = static_cast<double>(source_length) / destination_length;
    for (std::int32_t i = 0; i < destination_length; ++i) {
        const double s = i * scale;
        const double e = (i + 1) * scale;
        const auto last = static_cast<std::int32_t>(std::min<double>(std::ceil(e), source_length));
        for (auto j = static_cast<std::int32_t>(std::floor(s)); j < last; ++j) {
            const double overlap = std::min<double>(j + 1, e) - std::max<double>(j, s);
            if (overlap > 0) taps[static_cast<std::size_t>(i)].push_back({j, overlap / (e - s)});
        }
    }
    return taps;
}

// Separable: a horizontal pass into a (source height x width) table of alpha-weighted sums,
// then a vertical pass; colour = sum(colour * alpha * weight) / sum(alpha * weight).
RgbaImage resample_area(const RgbaImage& image, std::int32_t width, std::int32_t height) {
    if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0 ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        return {};
    }
    const auto columns = area_taps(image.width, width);
    const auto rows = area_taps(image.height, height);
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<double> across(std::size_t(image.height) * w * 4, 0.0);
    for (std::size_t r = 0; r < std::size_t(image.height); ++r) {
        const std::uint8_t* src = image.pixels.data() + r * std::size_t(image.width) * 4;
        double* dst = across.data() + r * w * 4;
        for (std::size_t c = 0; c < w; ++c) {
            for (const AreaTap& tap : columns[c]) {
                const std::uint8_t* p = src + std::size_t(tap.index) * 4;
                const double qa = tap.weight * (p[3] / 255.0);
                dst[c * 4] += p[0] * qa;
                dst[c * 4 + 1] += p[1] * qa;
                dst[c * 4 + 2] += p[2] * qa;
                dst[c * 4 + 3] += qa;
            }
        }
    }
    RgbaImage out = blank_rgba(width, height);
    for (std::size_t r = 0; r < std::size_t(height); ++r) {
        for (std::size_t c = 0; c < w; ++c) {
            double sum[4] = {0, 0, 0, 0};
            for (const AreaTap& tap : rows[r]) {
                const double* p = across.data() + (std::size_t(tap.index) * w + c) * 4;
                for (int k = 0; k < 4; ++k) sum[k] += p[k] * tap.weight;
            }
            std::uint8_t* d = out.pixels.data() + (r * w + c) * 4;
            d[3] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(255.0 * sum[3]), 0, 255));
            if (sum[3] > 0) {
                for (int k = 0; k < 3; ++k) {
                    d[k] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(sum[k] / sum[3]), 0, 255));
                }
            }
        }
    }
    return out;
}

std::vector<RgbaImage> mip_chain(const RgbaImage& image) {
    std::vector<RgbaImage> levels;
    std::int32_t w = image.width;
    std::int32_t h = image.height;
    while (!(w <= 1 && h < 2)) {
        const std::int32_t next_w = std::max(1, w / 2);
        const std::int32_t next_h = std::max(1, h / 2);
        RgbaImage level = resample_area(levels.empty() ? image : levels.back(), next_w, next_h);
        if (level.pixels.empty()) break;
        levels.push_back(std::move(level));
        w = next_w;
        h = next_h;
    }
    return levels;
}

}  // namespace voidhaul::render
