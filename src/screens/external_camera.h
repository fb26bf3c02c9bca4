#pragma once

#include <cstdint>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// The external chase camera: trails an object from behind, lagging in position and direction,
// rolling toward the object's up in whole steps.
namespace voidhaul::screens {

struct ExternalCameraState {
    std::int32_t mode = 0;  // the caller's camera mode, 0 off
    sim::Vector3 position;
    sim::Matrix3x3 orientation;  // rows right, up, forward
    float roll_step_deg = 0.0f;  // 0 or less: no rolling
    float position_lag = 0.0f;   // frames; 0 or less: only the distance limit moves it
    float direction_lag = 0.0f;  // frames; 0 or less: the direction is kept
    float follow_distance = 0.0f;
    float max_distance = 0.0f;
    bool missile_camera_on = false;  // the missile camera follows a launched missile
};

// One step of `steps` frames of 1/20.3285 s toward the followed object.
void external_camera_chase_step(ExternalCameraState& camera, const sim::Vector3& object_position,
                                const sim::Matrix3x3& object_orientation, float steps);

}  // namespace voidhaul::screens
