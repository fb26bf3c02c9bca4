#pragma once

#include <cstdint>

#include "sim/values/vector3.h"

namespace voidhaul::sim {

// One axis-aligned box of a hull in the hull's own frame; a hit on it strikes `facing`
// (0 left, 1 right, 2 front, 3 rear). A hull without boxes counts as its bounding sphere.
struct SubVolume {
    std::int32_t facing = 0;
    Vector3 min;
    Vector3 max;

    bool operator==(const SubVolume&) const = default;
};

}  // namespace voidhaul::sim
