#include "sim/weapons/turret_aiming.h"

#include <cmath>

#include "sim/ship/rotation.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kRadToDeg = 57.295776f;

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A frame turned by yaw toward its right and then by pitch toward its up (degrees): the
// turned right, the yawed forward and the pitch's cosine and sine.
struct YawedFrame {
    Vector3 right;
    Vector3 forward;
    float cp;
    float sp;
};
YawedFrame yaw_then_pitch(const Matrix3x3& frame, float yaw_deg, float pitch_deg) {
    const float y = yaw_deg * kDegToRad;
    const float p = pitch_deg * kDegToRad;
    const float cy = std::cos(y);
    const float sy = std::sin(y);
    const Vector3 r = frame.row(0);
    const Vector3 f = frame.row(2);
    return {r * cy - f * sy, r * sy + f * cy, std::cos(p), std::sin(p)};
}

Matrix3x3 aim_from_rest(const Matrix3x3& rest, float yaw_deg, float pitch_deg) {
    const YawedFrame t = yaw_then_pitch(rest, yaw_deg, pitch_deg);
    const Vector3 u0 = rest.row(1);
    const Vector3& r1 = t.right;
    const Vector3 f2 = normalized(t.forward * t.cp + u0 * t.sp);
    const Vector3 u2 = normalized(cross(f2, r1));
    const Vector3 r2 = normalized(cross(u2, f2));
    return frame_of_rows(r2, u2, f2);
}

struct YawPitch {
    float yaw;
    float pitch;
};

YawPitch relative_direction(const Matrix3x3& rest, const Vector3& d) {
    const float a = dot(d, rest.row(0));
    const float u = dot(d, rest.row(1));
    const float f = dot(d, rest.row(2));
    return {std::atan2(a, f) * kRadToDeg, std::atan2(u, std::sqrt(a * a + f * f)) * kRadToDeg};
}

float wrap_once(float yaw) {
    if (yaw > 180.0f) return yaw - 360.0f;
    if (yaw < -180.0f) return yaw + 360.0f;
    return yaw;
}

}  // namespace

Matrix3x3 turret_rest_frame_in_ship(const Turret& turret) { return turret_rest_orientation(turret, Matrix3x3{}); }

Vector3 turret_world_position(const Turret& turret, const GameObject& ship) {
    return ship.position + to_world(ship.orientation, turret.offset);
}

void turret_apply_axis_input(Turret& turret, float yaw_input, float pitch_input, float dt,
                             const Matrix3x3& ship_orientation) {
    float yaw = turret.yaw + dt * (turret.traverse_dps * yaw_input);
    yaw = turret.yaw_free ? wrap_once(yaw) : clampf(yaw, turret.yaw_min, turret.yaw_max);
    const float pitch = clampf(turret.pitch + pitch_input * turret.traverse_dps * dt, turret.pitch_min,
                               turret.pitch_max);
    turret.yaw = yaw;
    turret.pitch = pitch;
    turret.aim = aim_from_rest(turret_rest_orientation(turret, ship_orientation), yaw, pitch);
}

bool turret_track_point(Turret& turret, const GameObject& ship, const Vector3& point, float dt, float tolerance_deg) {
    const Vector3 d = point - turret_world_position(turret, ship);
    const float dist = length(d);
    if (dist <= 0.001f) return false;
    const Matrix3x3 rest = turret_rest_orientation(turret, ship.orientation);
    YawPitch want = relative_direction(rest, d);
    if (!turret.yaw_free) want.yaw = clampf(want.yaw, turret.yaw_min, turret.yaw_max);
    want.pitch = clampf(want.pitch, turret.pitch_min, turret.pitch_max);
    float dyaw = want.yaw - turret.yaw;
    if (turret.yaw_free) {
        while (dyaw > 180.0f) dyaw -= 360.0f;
        while (dyaw < -180.0f) dyaw += 360.0f;
    }
    float dpitch = want.pitch - turret.pitch;
    const float step = turret.traverse_dps * dt;
    if (step > 0.0f) {
        dyaw = clampf(dyaw, -step, step);
        dpitch = clampf(dpitch, -step, step);
    } else {
        dyaw = 0.0f;
        dpitch = 0.0f;
    }
    float yaw = turret.yaw + dyaw;
    yaw = turret.yaw_free ? wrap_once(yaw) : clampf(yaw, turret.yaw_min, turret.yaw_max);
    turret.yaw = yaw;
    turret.pitch = clampf(turret.pitch + dpitch, turret.pitch_min, turret.pitch_max);
    turret.aim = aim_from_rest(rest, turret.yaw, turret.pitch);
    const Vector3 unit{d.x / dist, d.y / dist, d.z / dist};
    return std::cos(tolerance_deg * kDegToRad) <= dot(turret.aim.row(2), unit);
}

bool turret_can_bear(const Turret& turret, const GameObject& ship, const Vector3& point, float tolerance_deg) {
    const Vector3 d = point - turret_world_position(turret, ship);
    if (length(d) <= 0.001f) return false;
    const YawPitch at = relative_direction(turret_rest_orientation(turret, ship.orientation), d);
    if (!turret.yaw_free && (at.yaw < turret.yaw_min - tolerance_deg || at.yaw > turret.yaw_max + tolerance_deg))
        return false;
    if (at.pitch < turret.pitch_min - tolerance_deg) return false;
    return at.pitch <= turret.pitch_max + tolerance_deg;
}

}  // namespace voidhaul::sim
