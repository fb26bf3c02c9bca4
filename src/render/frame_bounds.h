#pragma once

#include "formats/assets/shp.h"

#include <algorithm>
#include <cstdint>

namespace voidhaul::render {

// Smallest and largest column and row of a frame's set pixels (inclusive).
struct FrameBounds {
    std::int32_t min_x = 0;
    std::int32_t max_x = 0;
    std::int32_t min_y = 0;
    std::int32_t max_y = 0;
};

// The frame must have at least one pixel.
inline FrameBounds frame_bounds(const shp::Image& frame) {
    FrameBounds b{frame.pixels[0].x, frame.pixels[0].x, frame.pixels[0].y, frame.pixels[0].y};
    for (const shp::Pixel& p : frame.pixels) {
        b.min_x = std::min<std::int32_t>(b.min_x, p.x);
        b.max_x = std::max<std::int32_t>(b.max_x, p.x);
        b.min_y = std::min<std::int32_t>(b.min_y, p.y);
        b.max_y = std::max<std::int32_t>(b.max_y, p.y);
    }
    return b;
}

}  // namespace voidhaul::render
