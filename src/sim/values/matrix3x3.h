#pragma once

#include "sim/values/vector3.h"

namespace voidhaul::sim {

// An object's orientation: nine floats, row-major. Row 0 is its right axis, row 1 its up axis,
// row 2 its forward (nose) axis, each a unit vector in world space.
struct Matrix3x3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Vector3 row(int i) const { return {m[3 * i], m[3 * i + 1], m[3 * i + 2]}; }
    bool operator==(const Matrix3x3&) const = default;
};

}  // namespace voidhaul::sim
