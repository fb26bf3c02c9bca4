#pragma once

#include <array>
#include <cstdint>

#include "screens/cameras/third_person.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// The external cameras of the flight screen: the chase camera trailing an object from behind,
// lagging in position and direction and rolling toward the object's up in whole steps; the
// theater camera above the ship; the missile camera; the third-person view.
namespace voidhaul::screens {

// The view bands in which the third-person view last saw the player's own hull.
struct ThirdPersonNotedBands {
    std::int32_t valid = 0;
    std::int32_t pitch_band = 0;
    std::int32_t yaw_band = 0;
    // The sprite set's view geometry: frame count, pitch band width, yaw band width, layout.
    std::array<std::int32_t, 4> geometry{};
    bool operator==(const ThirdPersonNotedBands&) const = default;
};

struct ExternalCameraState {
    std::int32_t mode = 0;         // 0 off, 1 chase, 2 theater, 3 missile camera, 4 third person
    std::int32_t return_mode = 0;  // restored when the missile camera ends
    bool missile_camera_on = false;
    sim::Vector3 position;
    sim::Matrix3x3 orientation;  // rows right, up, forward
    float roll_follow = 0.0f;    // roll step in degrees; 0 or less: no rolling
    float position_lag = 0.0f;   // ticks; 0 or less: only the leash moves it
    float aim_lag = 0.0f;        // ticks; 0 or less: the direction is kept
    float follow_factor = 0.0f;
    float leash_factor = 0.0f;
    float follow_distance = 0.0f;
    float leash_distance = 0.0f;
    ThirdPersonNotedBands noted_bands;
    float look_yaw = 0.0f;    // degrees, (-180, 180]
    float look_pitch = 0.0f;  // degrees, -80 to 80
    sim::Vector3 pivot;       // the player's position at the last tick
    ThirdPersonLag lag;
    std::int32_t missile_slot = -1;
    std::uint64_t missile_spawn_ns = 0;
    sim::Vector3 missile_up;
    bool missile_passed = false;
    float missile_closest = 32767.0f;
    float missile_min_leash = 0.0f;
    std::array<float, 2> look_motion{};
};

// One step of `steps` ticks of 1/20.3285 s toward the followed object.
void external_camera_chase_step(ExternalCameraState& camera, const sim::Vector3& object_position,
                                const sim::Matrix3x3& object_orientation, float steps);

}  // namespace voidhaul::screens
