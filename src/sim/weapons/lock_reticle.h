#pragma once

#include <cstdint>
#include <vector>

// The pixel shape of the missile-lock reticle.
namespace voidhaul::sim {

struct PixelRun {
    std::int32_t x = 0;  // first pixel's column
    std::int32_t y = 0;
    std::int32_t length = 1;

    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

// The missile-lock reticle as the flight screen passes it to the target bracket.
struct LockReticle {
    bool active = false;
    bool show = false;  // draw the reticle
    bool hide = false;  // with show clear: no bracket either
    float radius = 0;   // canvas units from the target's centre
    float angle = 0;    // degrees
    std::uint32_t target_id = 0;
};

// A midpoint circle of radius 8, arms of 7 to 12 pixels left and right and 7 to 11 up and
// down, and a small centre cross: 70 pixels in 46 runs, by row, then column.
std::vector<PixelRun> lock_reticle_pixels(std::int32_t centre_x, std::int32_t centre_y);

}  // namespace voidhaul::sim
