#include "sim/weapons/lock_reticle.h"

#include <algorithm>
#include <utility>

namespace voidhaul::sim {

std::vector<PixelRun> lock_reticle_pixels(std::int32_t centre_x, std::int32_t centre_y) {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;  // (dy, dx), so they sort by row
    const auto add = [&points](std::int32_t dx, std::int32_t dy) { points.push_back({dy, dx}); };
    std::int32_t x = 8;
    std::int32_t y = 0;
    std::int32_t error = 1 - 8;
    while (x >= y) {
        for (const std::int32_t sx : {1, -1})
            for (const std::int32_t sy : {1, -1}) {
                add(sx * x, sy * y);
                add(sx * y, sy * x);
            }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    for (std::int32_t d = 7; d <= 12; ++d) {
        add(d, 0);
        add(-d, 0);
    }
    for (std::int32_t d = 7; d <= 11; ++d) {
        add(0, d);
        add(0, -d);
    }
    for (const std::int32_t d : {2, 3}) {
        add(d, 0);
        add(-d, 0);
        add(0, d);
        add(0, -d);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());

    std::vector<PixelRun> runs;
    for (const auto& [dy, dx] : points) {
        if (!runs.empty() && runs.back().y == dy && runs.back().x + runs.back().length == dx) {
            ++runs.back().length;
        } else {
            runs.push_back({dx, dy, 1});
        }
    }
    for (PixelRun& run : runs) {
        run.x += centre_x;
        run.y += centre_y;
    }
    return runs;
}

}  // namespace voidhaul::sim
