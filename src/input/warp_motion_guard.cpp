#include "input/warp_motion_guard.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::input {

void WarpMotionGuard::drop_older(std::uint64_t frame) {
    std::erase_if(pending, [frame](const Pending& p) { return frame > p.frame && frame - p.frame > 3; });
}

bool WarpMotionGuard::take_echo(float x, float y) {
    const auto it = std::find_if(pending.begin(), pending.end(), [x, y](const Pending& p) {
        return std::fabs(p.x - x) <= 1.0f && std::fabs(p.y - y) <= 1.0f;
    });
    if (it == pending.end()) return false;
    pending.erase(it);
    return true;
}

}  // namespace voidhaul::input
