#include "mods/media/mod_palette.h"

#include <unordered_map>

namespace voidhaul::mod_media {

std::uint8_t nearest_palette_index(std::uint8_t red, std::uint8_t green, std::uint8_t blue, const Palette& palette) {
    std::uint8_t best = 1;
    std::int32_t best_distance = -1;
    for (std::int32_t i = 1; i < 256; ++i) {
        const pal::Color& c = palette[static_cast<std::size_t>(i)];
        const std::int32_t dr = std::int32_t{c.r} - red;
        const std::int32_t dg = std::int32_t{c.g} - green;
        const std::int32_t db = std::int32_t{c.b} - blue;
        const std::int32_t distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

shp::Image to_indexed(const RgbaPixels& pixels, const Palette& palette, std::int32_t x, std::int32_t y,
                      std::optional<std::uint8_t> fixed_index) {
    shp::Image out;
    const std::int64_t w = pixels.width;
    const std::int64_t h = pixels.height;
    if (w < 1 || h < 1 || w > kMaxIndexedSide || h > kMaxIndexedSide) return out;
    if (pixels.rgba.size() < static_cast<std::size_t>(w * h * 4)) return out;
    constexpr std::int64_t lo = INT16_MIN;
    constexpr std::int64_t hi = INT16_MAX;
    if (x < lo || y < lo || x + w - 1 > hi || y + h - 1 > hi) return out;
    out.left = static_cast<std::int16_t>(x);
    out.top = static_cast<std::int16_t>(y);
    out.right = static_cast<std::int16_t>(x + w - 1);
    out.bottom = static_cast<std::int16_t>(y + h - 1);
    // A large picture repeats few colours; the search over 255 entries is the cost.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    const auto index_of = [&](const std::uint8_t* p) {
        const std::uint32_t rgb = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        const auto [it, added] = nearest.try_emplace(rgb, 0);
        if (added) it->second = nearest_palette_index(p[0], p[1], p[2], palette);
        return it->second;
    };
    for (std::int64_t row = 0; row < h; ++row) {
        for (std::int64_t col = 0; col < w; ++col) {
            const std::uint8_t* p = &pixels.rgba[static_cast<std::size_t>((row * w + col) * 4)];
            if (p[3] < 128) continue;
            const std::uint8_t index = fixed_index ? *fixed_index : index_of(p);
            out.pixels.push_back({static_cast<std::int16_t>(x + col), static_cast<std::int16_t>(y + row), index});
        }
    }
    return out;
}

shp::Image to_indexed_centred(const RgbaPixels& pixels, const Palette& palette,
                              std::optional<std::uint8_t> fixed_index) {
    shp::Image out = to_indexed(pixels, palette, -(pixels.width / 2), -(pixels.height / 2), fixed_index);
    out.left = 0;
    out.top = 0;
    return out;
}

}  // namespace voidhaul::mod_media
