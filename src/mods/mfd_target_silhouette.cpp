#include "mods/mfd_target_silhouette.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::mfd_target_silhouette {
namespace {

int scaled(int v, int stock_half, int size) {
    const double factor = stock_half > 0 ? size * 0.5 / stock_half : 1.0;
    // nearbyint under the default rounding mode rounds half to even.
    return static_cast<int>(std::clamp(std::nearbyint(v * factor), -100.0, 100.0));
}

}  // namespace

std::pair<int, int> scaled_stock_point(int x, int y, int stock_half_width, int stock_half_height, int width,
                                       int height) {
    return {scaled(x, stock_half_width, width), scaled(y, stock_half_height, height)};
}

}  // namespace voidhaul::mfd_target_silhouette
