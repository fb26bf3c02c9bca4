#include "screens/scene/click_region_hit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voidhaul::screens {

std::optional<ScenePoint> window_to_canvas(const LetterboxRect& viewport, float x, float y) {
    if (viewport.width <= 0 || viewport.height <= 0) return std::nullopt;
    const float u = (x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width);
    const float v = (y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height);
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return std::nullopt;
    return ScenePoint{u * 320.0f, v * 200.0f};
}

bool quad_region_contains(const ClickRegion& region, float x, float y) {
    // 64-bit throughout: corner products of a full-screen region exceed 16 bits.
    using I = std::int64_t;
    const auto& c = region.corners;
    const I x0 = c[0][0], y0 = c[0][1], x1 = c[1][0], y1 = c[1][1];
    const I x2 = c[2][0], y2 = c[2][1], x3 = c[3][0], y3 = c[3][1];
    const I px = static_cast<I>(std::floor(x));
    const I py = static_cast<I>(std::floor(y));

    if (px < std::min(x0, x2) || px > std::max(x1, x3) || py < std::min(y0, y1) || py > std::max(y2, y3))
        return false;

    // Left edge, corner 0 to corner 2.
    I edge = x0;
    if (x0 != x2 && y0 != y2) {
        const I q = x0 * (y0 - y2) / (x0 - x2);
        edge = (py - y0 + q) * (x0 - x2) / (y0 - y2);
    }
    if (px < edge) return false;

    // Right edge, corner 1 to corner 3.
    edge = x1;
    if (x1 != x3 && y1 != y3) {
        const I q = x1 * (y1 - y3) / (x1 - x3);
        edge = (py - y1 + q) * (x1 - x3) / (y1 - y3);
    }
    if (px > edge) return false;

    // Top edge, corner 0 to corner 1.
    if (x0 == x1) {
        if (py < y0) return false;
    } else {
        const I d = x1 - x0;
        if (py < y0 - x0 * (y1 - y0) / d + (y1 - y0) * px / d) return false;
    }

    // Bottom edge, corner 2 to corner 3.
    if (x2 == x3) return py <= y2;
    const I d = x3 - x2;
    return py <= y2 - x2 * (y3 - y2) / d + (y3 - y2) * px / d;
}

bool region_contains(const ClickRegion& region, float x, float y) {
    if (region.quad) return quad_region_contains(region, x, y);
    const float left = static_cast<float>(region.x);
    const float top = static_cast<float>(region.y);
    return x >= left && x <= left + static_cast<float>(region.width) && y >= top &&
           y <= top + static_cast<float>(region.height);
}

}  // namespace voidhaul::screens
