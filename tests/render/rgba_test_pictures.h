#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/rgba_image.h"

namespace voidhaul::test {

using Px = std::vector<std::uint8_t>;

// A w x h picture holding exactly the given bytes (which need not be w * h * 4).
inline render::RgbaImage picture(std::int32_t w, std::int32_t h, Px pixels) {
    render::RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels = std::move(pixels);
    return image;
}

// A w x h picture of one RGBA colour.
inline render::RgbaImage solid(std::int32_t w, std::int32_t h, const Px& colour) {
    Px bytes;
    for (std::int32_t i = 0; i < w * h; ++i) bytes.insert(bytes.end(), colour.begin(), colour.end());
    return picture(w, h, std::move(bytes));
}

// The four bytes of pixel (x, y).
inline Px pixel(const render::RgbaImage& image, int x, int y) {
    const auto at = image.pixels.begin() + (std::ptrdiff_t(y) * image.width + x) * 4;
    return {at, at + 4};
}

}  // namespace voidhaul::test
