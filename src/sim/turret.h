#pragma once

#include <cstdint>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// A ship's turret: where it sits, how far and how fast it turns, and where it aims now.
struct Turret {
    Vector3 offset;  // ship frame: x right, y up, z forward
    float traverse_dps = 0.0f;  // yaw and pitch alike
    bool free_turn = false;  // yaw unlimited, wrapping at +-180
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    float pitch_min = 0.0f;
    float pitch_max = 0.0f;
    std::uint8_t kind = 0;  // 0 none, 1 tail, 2 top, 3 bottom
    bool kind_tilt = false;  // top and bottom rest tilted 45 degrees from the tail direction
    bool rest_given = false;
    float rest_yaw = 0.0f;
    float rest_pitch = 0.0f;
    float yaw = 0.0f;  // degrees, relative to the rest frame
    float pitch = 0.0f;
    Matrix3x3 aim;  // world space
};

}  // namespace voidhaul::sim
