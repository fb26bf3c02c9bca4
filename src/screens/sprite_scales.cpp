#include "screens/sprite_scales.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::screens {

namespace {

// Truncated toward zero and held inside the 32-bit range, so that a huge or broken float
// cannot overflow the integer arithmetic.
std::int64_t clamped_integer(float v, bool round) {
    if (std::isnan(v)) return 0;
    const double r = round ? std::round(static_cast<double>(v)) : std::trunc(static_cast<double>(v));
    return static_cast<std::int64_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

std::int64_t world_sprite_scale_fixed(int size, int bias, float distance, float focal) {
    std::int64_t scale = clamped_integer(focal, true) * std::int64_t{size} * 16;
    const std::int64_t d = clamped_integer(distance, false);
    if (d > bias) scale /= d - bias;
    return std::clamp<std::int64_t>(scale, 0, 1536);
}

float world_sprite_scaled_width_px(float scale, int width) {
    if (!(scale > 0.0f) || width <= 0) return 0.0f;
    return static_cast<float>(width) * scale / 256.0f;
}

}  // namespace voidhaul::screens
