#include "render/common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace voidhaul::screens {

namespace {

render::RgbaImage transparent(std::int32_t width, std::int32_t height) {
    return render::blank_rgba(std::max(0, width), std::max(0, height));
}

// Pixels outside the picture are ignored.
void put(render::RgbaImage& image, std::int32_t x, std::int32_t y, pal::Color colour) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = 255;
}

}  // namespace

render::RgbaImage make_rect_outline(std::int32_t width, std::int32_t height, pal::Color colour) {
    render::RgbaImage out = transparent(width, height);
    for (std::int32_t x = 0; x < out.width; ++x) {
        put(out, x, 0, colour);
        put(out, x, out.height - 1, colour);
    }
    for (std::int32_t y = 0; y < out.height; ++y) {
        put(out, 0, y, colour);
        put(out, out.width - 1, y, colour);
    }
    return out;
}

render::RgbaImage make_filled_circle(std::int32_t diameter, pal::Color colour) {
    render::RgbaImage out = transparent(diameter, diameter);
    const double r = out.width / 2.0;
    const double c = r - 0.5;
    for (std::int32_t y = 0; y < out.height; ++y) {
        for (std::int32_t x = 0; x < out.width; ++x) {
            if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r) put(out, x, y, colour);
        }
    }
    return out;
}

render::RgbaImage make_ring_circle(std::int32_t diameter, pal::Color colour, float thickness) {
    render::RgbaImage out = transparent(diameter, diameter);
    if (diameter == 7 && thickness == 1.0f) {
        // At this size the ring is a fixed set of pixels, not the distance rule.
        for (const auto& [dx, dy] : kRing7Offsets) put(out, 3 + dx, 3 + dy, colour);
        return out;
    }
    const double r = out.width / 2.0;
    const double c = r - 0.5;
    for (std::int32_t y = 0; y < out.height; ++y) {
        for (std::int32_t x = 0; x < out.width; ++x) {
            const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
            if (r - thickness <= d && d <= r) put(out, x, y, colour);
        }
    }
    return out;
}

render::RgbaImage make_diamond_outline(std::int32_t size, pal::Color colour) {
    render::RgbaImage out = transparent(size, size);
    const std::int32_t h = out.width / 2;
    for (std::int32_t x = 0; x <= 2 * h && x < out.width; ++x) {
        const std::int32_t d = std::abs(x - h);
        put(out, x, d, colour);
        put(out, x, 2 * h - d, colour);
    }
    return out;
}

}  // namespace voidhaul::screens
