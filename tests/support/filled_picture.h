#pragma once

#include <cstddef>
#include <cstdint>

#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"

// Plain-coloured pictures for pixel tests: what lands where shows in the read-back colours.
namespace voidhaul::test {

struct PixelRect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A w x h picture of one RGBA colour (0xRRGGBBAA), transparent inside `hole` when given.
inline render::RgbaImage filled(int w, int h, std::uint32_t colour, const PixelRect* hole = nullptr) {
    render::RgbaImage image = render::blank_rgba(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (hole && hole->contains(x, y)) continue;
            std::uint8_t* p = &image.pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(colour >> 24);
            p[1] = std::uint8_t(colour >> 16);
            p[2] = std::uint8_t(colour >> 8);
            p[3] = std::uint8_t(colour);
        }
    return image;
}

// A filled picture placed at the rectangle's corner.
inline render::CpuDrawItem placed(const PixelRect& r, std::uint32_t colour) {
    render::CpuDrawItem item;
    item.image = filled(r.w, r.h, colour);
    item.x = float(r.x);
    item.y = float(r.y);
    return item;
}

}  // namespace voidhaul::test
