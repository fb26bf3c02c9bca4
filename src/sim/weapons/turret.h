#pragma once

#include <cstdint>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// One turret's geometry and aim; angles in degrees. The record starts from zero; NPC turrets
// are built with `kind_rest` and `yaw_free` set.
struct Turret {
    Vector3 offset;  // the centre in the ship's frame: x right, y up, z forward
    float traverse_dps = 0.0f;  // yaw and pitch alike
    bool yaw_free = false;  // yaw unlimited, wrapping at +-180
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    float pitch_min = 0.0f;
    float pitch_max = 0.0f;
    std::uint8_t kind = 0;  // 0 none, 1 tail, 2 top, 3 bottom
    bool kind_rest = false;  // the kind sets the rest: top and bottom tilted 45 degrees from the tail
    bool custom_rest = false;  // rest_yaw and rest_pitch set the rest
    float rest_yaw = 0.0f;
    float rest_pitch = 0.0f;
    float yaw = 0.0f;  // relative to the rest frame
    float pitch = 0.0f;
    Matrix3x3 aim;  // world space
};

}  // namespace voidhaul::sim
