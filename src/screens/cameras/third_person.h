#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// The chase view behind and above the player's ship: tuning presets and overrides, the lag
// that lets the camera trail turns, the speed stretch, the pose, the projection onto the
// 320 x 200 canvas, the aim reticle and the arrow to an off-screen target.
namespace voidhaul::screens {

enum class ThirdPersonPreset : int { kNear = 0, kMedium = 1, kFar = 2, kRigid = 3 };

struct ThirdPersonTuning {
    float distance = 4.0f;      // hull length units
    float elevation = 12.0f;    // degrees above the line straight behind
    float aim_row = 80.0f;      // canvas row of the aim line
    float lag_yaw_pitch = 0.1f; // time constants, seconds
    float lag_roll = 0.15f;
    float clamp_yaw = 12.0f;    // degrees
    float clamp_pitch = 5.0f;
};

struct ThirdPersonLag {
    float yaw = 0.0f;    // degrees the camera trails; within +-clamp yaw
    float pitch = 0.0f;  // within +-clamp pitch
    float roll = 0.0f;   // in (-180, 180]
    sim::Matrix3x3 last;
    bool valid = false;  // false: the next step snaps to the ship
    float stretch = 0.0f;  // extra distance, a fraction of the tuning distance
};

struct ThirdPersonPose {
    sim::Vector3 position;
    sim::Matrix3x3 orientation;  // rows right, up, forward
};

struct ThirdPersonArrow {
    float x = 0.0f;  // tip, canvas
    float y = 0.0f;
    float dx = 0.0f;  // unit direction, canvas axes (y down)
    float dy = 0.0f;
    bool shown = false;
};

using CanvasPoint = std::pair<float, float>;

ThirdPersonTuning third_person_tuning(ThirdPersonPreset preset);
ThirdPersonPreset third_person_preset_from_setting(int value);
// Overrides in the settings order (elevation first); below 0 or not a number: the preset's.
ThirdPersonTuning third_person_tuning_with_overrides(ThirdPersonPreset preset, const float* overrides);
float third_person_tuning_member(const ThirdPersonTuning& tuning, int index);
std::string third_person_geometry_text(const ThirdPersonTuning& tuning);
std::string third_person_lag_text(const ThirdPersonTuning& tuning);
float third_person_look_down_deg(const ThirdPersonTuning& tuning);

void third_person_reset(ThirdPersonLag& lag, const sim::Matrix3x3& ship);
// Yaw, pitch and roll in degrees that turn `previous` into `current`.
std::array<float, 3> third_person_turn(const sim::Matrix3x3& previous, const sim::Matrix3x3& current);
void third_person_step(ThirdPersonLag& lag, const ThirdPersonTuning& tuning, const sim::Matrix3x3& ship, float dt);
float third_person_stretch_target(float speed, float max_speed, bool afterburner);
void third_person_stretch_step(ThirdPersonLag& lag, float target, float dt);

sim::Matrix3x3 third_person_frame(const sim::Matrix3x3& ship, const ThirdPersonLag& lag);
ThirdPersonPose third_person_pose(const ThirdPersonTuning& tuning, const ThirdPersonLag& lag,
                                  const sim::Vector3& ship_position, const sim::Matrix3x3& ship, float hull_unit);
std::optional<CanvasPoint> third_person_project(const ThirdPersonPose& pose, const sim::Vector3& point);
float third_person_ship_row(const ThirdPersonTuning& tuning);
CanvasPoint third_person_steering_origin(const ThirdPersonTuning& tuning);
long third_person_aim_row_shift(const ThirdPersonTuning& tuning);
float third_person_aim_depth(std::optional<float> target, std::optional<float> other, float fallback);
sim::Vector3 third_person_aim_point(const sim::Vector3& ship_position, const sim::Matrix3x3& ship, float depth);
std::optional<CanvasPoint> third_person_reticle(const ThirdPersonPose& pose, const sim::Vector3& ship_position,
                                                const sim::Matrix3x3& ship, float depth, float left, float right);
ThirdPersonArrow third_person_offscreen_arrow(const ThirdPersonPose& pose, const sim::Vector3& point, float left,
                                              float right);

}  // namespace voidhaul::screens
