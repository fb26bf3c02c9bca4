#include "render/model/model_mips.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::render {

namespace {

std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::round(std::clamp(v, 0.0, 255.0))); }

ModelImage next_level(const ModelImage& src) {
    const std::int32_t w = src.width;
    const std::int32_t h = src.height;
    ModelImage out;
    out.width = std::max(1, w / 2);
    out.height = std::max(1, h / 2);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (std::int32_t y = 0; y < out.height; ++y) {
        const std::int32_t y0 = std::int32_t(std::int64_t(y) * h / out.height);
        const std::int32_t y1 = std::max(y0 + 1, std::int32_t(std::int64_t(y + 1) * h / out.height));
        for (std::int32_t x = 0; x < out.width; ++x) {
            const std::int32_t x0 = std::int32_t(std::int64_t(x) * w / out.width);
            const std::int32_t x1 = std::max(x0 + 1, std::int32_t(std::int64_t(x + 1) * w / out.width));
            double alpha = 0;
            double weighted[3] = {0, 0, 0};
            double plain[3] = {0, 0, 0};
            for (std::int32_t sy = y0; sy < y1; ++sy)
                for (std::int32_t sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &src.rgba[(std::size_t(sy) * w + sx) * 4];
                    alpha += p[3];
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += double(p[c]) * p[3];
                        plain[c] += p[c];
                    }
                }
            const double n = double(x1 - x0) * double(y1 - y0);
            std::uint8_t* q = &out.rgba[(std::size_t(y) * out.width + x) * 4];
            // Colours of transparent texels never bleed into visible ones.
            for (int c = 0; c < 3; ++c) q[c] = to_byte(alpha > 0 ? weighted[c] / alpha : plain[c] / n);
            q[3] = to_byte(alpha / n);
        }
    }
    return out;
}

}  // namespace

std::vector<ModelImage> build_mip_chain(const ModelImage& image) {
    std::vector<ModelImage> chain;
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return chain;
    chain.reserve(std::size_t(mip_level_count(image.width, image.height)));
    chain.push_back(image);
    while (chain.back().width > 1 || chain.back().height > 1) chain.push_back(next_level(chain.back()));
    return chain;
}

std::int32_t mip_level_count(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1) return 0;
    std::int32_t side = std::max(width, height);
    std::int32_t levels = 1;
    while (side > 1) {
        side /= 2;
        ++levels;
    }
    return levels;
}

std::uint64_t mip_chain_bytes(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1) return 0;
    std::uint64_t total = 0;
    std::int64_t w = width;
    std::int64_t h = height;
    while (true) {
        total += std::uint64_t(w) * std::uint64_t(h) * 4;
        if (w == 1 && h == 1) break;
        w = std::max<std::int64_t>(1, w / 2);
        h = std::max<std::int64_t>(1, h / 2);
    }
    return total;
}

ModelImage build_palette_lut(const std::uint8_t (&palette)[256][3]) {
    ModelImage lut;
    lut.width = 1024;
    lut.height = 32;
    lut.rgba.assign(std::size_t(1024) * 32 * 4, 255);
    for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b)
            for (int r = 0; r < 32; ++r) {
                const int target[3] = {r * 255 / 31, g * 255 / 31, b * 255 / 31};
                int best = 0;
                int best_distance = 0x7fffffff;
                for (int i = 0; i < 256; ++i) {
                    int distance = 0;
                    for (int c = 0; c < 3; ++c) {
                        const int d = int(palette[i][c]) - target[c];
                        distance += d * d;
                    }
                    if (distance < best_distance) {
                        best_distance = distance;
                        best = i;
                    }
                }
                std::uint8_t* texel = &lut.rgba[(std::size_t(g) * 1024 + std::size_t(32 * b + r)) * 4];
                for (int c = 0; c < 3; ++c) texel[c] = palette[best][c];
            }
    return lut;
}

}  // namespace voidhaul::render
