#pragma once

#include <array>
#include <cstdint>

#include "screens/third_person_camera.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// The external chase camera: trails an object from behind, lagging in position and direction,
// rolling toward the object's up in whole steps.
namespace voidhaul::screens {

struct ExternalCameraState {
    std::int32_t mode = 0;  // the caller's camera mode, 0 off
    std::int32_t return_mode = 0;    // restored when the missile camera ends
    bool missile_camera_on = false;  // the player switched the missile camera on
    sim::Vector3 position;
    sim::Matrix3x3 orientation;  // rows right, up, forward
    float roll_step_deg = 0.0f;  // 0 or less: no rolling
    float position_lag = 0.0f;   // frames; 0 or less: only the distance limit moves it
    float direction_lag = 0.0f;  // frames; 0 or less: the direction is kept
    float follow_factor = 0.0f;  // times the followed object's size
    float leash_factor = 0.0f;
    float follow_distance = 0.0f;
    float max_distance = 0.0f;
    std::array<std::uint8_t, 28> noted_bands{};  // third-person view bands
    float look_yaw = 0.0f;    // pointer look offset, degrees, -180 < yaw <= 180
    float look_pitch = 0.0f;  // -80 to 80
    sim::Vector3 pivot;       // the player's position at the last tick
    ThirdPersonLag lag;
    std::int32_t missile_slot = -1;  // projectile slot the missile camera follows
    std::uint64_t missile_spawn_ns = 0;  // that projectile's spawn time, its identity
    sim::Vector3 missile_up;
    bool missile_passed = false;      // passed the camera; the camera now follows it
    float missile_closest = 32767.0f;  // whole units
    float missile_min_leash = 0.0f;
    std::array<float, 2> look_motion{};  // pointer motion gathered since the last look update
};

// One step of `steps` frames of 1/20.3285 s toward the followed object.
void external_camera_chase_step(ExternalCameraState& camera, const sim::Vector3& object_position,
                                const sim::Matrix3x3& object_orientation, float steps);

}  // namespace voidhaul::screens
