#include "screens/cameras/third_person.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::screens {
namespace {

constexpr float kFocal = 194.0f;
constexpr float kRadians = 1.0f / 57.29578f;
constexpr float kRightAngleDot = -4.371139e-8f;

float look_down_rad(const ThirdPersonTuning& t) { return std::atan((100.0f - t.aim_row) / kFocal); }

// The exact step of dL/dt = -L/tau - w for a turn rate held over the step.
float lagged(float lag, float turn, float tau, float dt) {
    const float e = std::exp(-dt / tau);
    return lag * e - turn * (tau / dt) * (1.0f - e);
}

sim::Vector3 rotate_about(const sim::Vector3& v, const sim::Vector3& k, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return v * c + sim::cross(k, v) * s + k * (sim::dot(k, v) * (1.0f - c));
}

std::optional<CanvasPoint> project_unit(const ThirdPersonPose& pose, const sim::Vector3& n) {
    const float z = sim::dot(n, pose.orientation.row(2));
    if (z <= 0.001f) return std::nullopt;
    return CanvasPoint{sim::dot(n, pose.orientation.row(0)) / z * kFocal + 160.0f,
                       100.0f - sim::dot(n, pose.orientation.row(1)) / z * kFocal};
}

}  // namespace

ThirdPersonTuning third_person_tuning(ThirdPersonPreset preset) {
    ThirdPersonTuning t;
    switch (preset) {
        case ThirdPersonPreset::kNear: t.distance = 3.2f; break;
        case ThirdPersonPreset::kFar: t.distance = 5.5f; break;
        case ThirdPersonPreset::kRigid:
            t.lag_yaw_pitch = 0.0f;
            t.lag_roll = 0.0f;
            break;
        case ThirdPersonPreset::kMedium: break;
    }
    return t;
}

ThirdPersonPreset third_person_preset_from_setting(int value) {
    return value >= 0 && value <= 3 ? static_cast<ThirdPersonPreset>(value) : ThirdPersonPreset::kMedium;
}

ThirdPersonTuning third_person_tuning_with_overrides(ThirdPersonPreset preset, const float* overrides) {
    ThirdPersonTuning t = third_person_tuning(preset);
    if (!overrides) return t;
    struct Field {
        float ThirdPersonTuning::*member;
        float low, high;
    };
    // In the settings order: elevation first.
    static constexpr Field kFields[] = {
        {&ThirdPersonTuning::elevation, 0.0f, 40.0f},    {&ThirdPersonTuning::distance, 2.5f, 8.0f},
        {&ThirdPersonTuning::aim_row, 40.0f, 120.0f},    {&ThirdPersonTuning::lag_yaw_pitch, 0.0f, 0.5f},
        {&ThirdPersonTuning::lag_roll, 0.0f, 0.5f},      {&ThirdPersonTuning::clamp_yaw, 0.0f, 45.0f},
        {&ThirdPersonTuning::clamp_pitch, 0.0f, 30.0f},
    };
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const float v = overrides[i];
        if (std::isnan(v) || v < 0.0f) continue;
        t.*kFields[i].member = std::clamp(v, kFields[i].low, kFields[i].high);
    }
    return t;
}

float third_person_tuning_member(const ThirdPersonTuning& t, int index) {
    switch (index) {
        case 0: return t.elevation;
        case 1: return t.distance;
        case 2: return t.aim_row;
        case 3: return t.lag_yaw_pitch;
        case 4: return t.lag_roll;
        case 5: return t.clamp_yaw;
        case 6: return t.clamp_pitch;
        default: return 0.0f;
    }
}

std::string third_person_geometry_text(const ThirdPersonTuning& t) {
    char text[64];
    std::snprintf(text, sizeof text, "elev %.1f dist %.2f aim %.1f", static_cast<double>(t.elevation),
                  static_cast<double>(t.distance), static_cast<double>(t.aim_row));
    return text;
}

std::string third_person_lag_text(const ThirdPersonTuning& t) {
    char text[64];
    std::snprintf(text, sizeof text, "tau %.2f/%.2f clamp %.1f/%.1f", static_cast<double>(t.lag_yaw_pitch),
                  static_cast<double>(t.lag_roll), static_cast<double>(t.clamp_yaw), static_cast<double>(t.clamp_pitch));
    return text;
}

float third_person_look_down_deg(const ThirdPersonTuning& t) { return look_down_rad(t) * kRadToDeg; }

void third_person_reset(ThirdPersonLag& lag, const sim::Matrix3x3& ship) {
    lag.yaw = lag.pitch = lag.roll = 0.0f;
    lag.last = ship;
    lag.valid = true;
    lag.stretch = 0.0f;
}

std::array<float, 3> third_person_turn(const sim::Matrix3x3& previous, const sim::Matrix3x3& current) {
    const sim::Vector3 pr = previous.row(0), pu = previous.row(1), pf = previous.row(2);
    const sim::Vector3 cf = current.row(2), cu = current.row(1);
    const float a = sim::dot(cf, pr), b = sim::dot(cf, pu), c = sim::dot(cf, pf);
    const float yaw = std::atan2(a, c) * kRadToDeg;
    const float pitch = std::atan2(-b, std::sqrt(c * c + a * a)) * kRadToDeg;
    const float y = yaw * kRadians, p = pitch * kRadians;
    const sim::Vector3 r = pr * std::cos(y) - pf * std::sin(y);
    const sim::Vector3 u = pu * std::cos(p) + (pr * std::sin(y) + pf * std::cos(y)) * std::sin(p);
    const float roll = std::atan2(sim::dot(cu, r), sim::dot(cu, u)) * kRadToDeg;
    return {yaw, pitch, roll};
}

void third_person_step(ThirdPersonLag& lag, const ThirdPersonTuning& t, const sim::Matrix3x3& ship, float dt) {
    if (!lag.valid) {
        third_person_reset(lag, ship);
        return;
    }
    if (dt <= 0.0f) {
        lag.last = ship;
        return;
    }
    if (sim::dot(ship.row(2), lag.last.row(2)) < kRightAngleDot ||
        sim::dot(ship.row(1), lag.last.row(1)) < kRightAngleDot) {
        third_person_reset(lag, ship);
        return;
    }
    const auto [yaw, pitch, roll] = third_person_turn(lag.last, ship);
    if (t.lag_yaw_pitch <= 0.0f) {
        lag.yaw = lag.pitch = 0.0f;
    } else {
        lag.yaw = lagged(lag.yaw, yaw, t.lag_yaw_pitch, dt);
        lag.pitch = lagged(lag.pitch, pitch, t.lag_yaw_pitch, dt);
    }
    if (t.lag_roll <= 0.0f) {
        lag.roll = 0.0f;
    } else {
        float r = std::fmod(lagged(lag.roll, roll, t.lag_roll, dt), 360.0f);
        if (r > 180.0f) r -= 360.0f;
        else if (r <= -180.0f) r += 360.0f;
        lag.roll = r;
    }
    lag.yaw = std::min(t.clamp_yaw, std::max(-t.clamp_yaw, lag.yaw));
    lag.pitch = std::min(t.clamp_pitch, std::max(-t.clamp_pitch, lag.pitch));
    lag.last = ship;
}

float third_person_stretch_target(float speed, float max_speed, bool afterburner) {
    const float base = max_speed > 0.0f ? 0.06f * std::clamp(speed / max_speed, 0.0f, 1.0f) : 0.0f;
    return afterburner ? base + 0.08f : base;
}

void third_person_stretch_step(ThirdPersonLag& lag, float target, float dt) {
    if (dt > 0.0f) lag.stretch = (lag.stretch - target) * std::exp(-dt / 0.4f) + target;
}

sim::Matrix3x3 third_person_frame(const sim::Matrix3x3& ship, const ThirdPersonLag& lag) {
    const float y = lag.yaw * kRadians, p = lag.pitch * kRadians;
    const sim::Vector3 sr = ship.row(0), su = ship.row(1), sf = ship.row(2);
    const sim::Vector3 r = sr * std::cos(y) - sf * std::sin(y);
    const sim::Vector3 f = (sr * std::sin(y) + sf * std::cos(y)) * std::cos(p) - su * std::sin(p);
    const sim::Vector3 u = sim::cross(f, r);
    return sim::frame_of_rows(sim::normalized(r), sim::normalized(u), sim::normalized(sim::cross(r, u)));
}

ThirdPersonPose third_person_pose(const ThirdPersonTuning& t, const ThirdPersonLag& lag,
                                  const sim::Vector3& ship_position, const sim::Matrix3x3& ship, float hull_unit) {
    const sim::Matrix3x3 a = third_person_frame(ship, lag);
    const sim::Vector3 ar = a.row(0), au = a.row(1), af = a.row(2);
    const float d = hull_unit * t.distance * (1.0f + lag.stretch);
    const float elevation = t.elevation * kRadians;
    ThirdPersonPose pose;
    pose.position = ship_position + au * (d * std::sin(elevation)) - af * (d * std::cos(elevation));
    const float theta = look_down_rad(t);
    const sim::Vector3 f = af * std::cos(theta) - au * std::sin(theta);
    const sim::Vector3 u = sim::cross(f, ar);
    sim::Vector3 right = sim::normalized(ar);
    sim::Vector3 up = sim::normalized(u);
    sim::Vector3 forward = sim::normalized(sim::cross(ar, u));
    const sim::Vector3 to_ship = ship_position - pose.position;
    if (lag.roll != 0.0f && sim::length(to_ship) > 0.001f) {
        const sim::Vector3 k = sim::normalized(to_ship);
        const float phi = -lag.roll * kRadians;
        forward = rotate_about(forward, k, phi);
        right = rotate_about(right, k, phi);
        up = sim::normalized(sim::cross(forward, right));
        right = sim::normalized(sim::cross(up, forward));
        forward = sim::normalized(forward);
    }
    pose.orientation = sim::frame_of_rows(right, up, forward);
    return pose;
}

std::optional<CanvasPoint> third_person_project(const ThirdPersonPose& pose, const sim::Vector3& point) {
    const sim::Vector3 v = point - pose.position;
    const float d = sim::length(v);
    if (d < 0.001f) return std::nullopt;
    return project_unit(pose, v * (1.0f / d));
}

float third_person_ship_row(const ThirdPersonTuning& t) {
    return std::tan(t.elevation * kRadians - look_down_rad(t)) * kFocal + 100.0f;
}

CanvasPoint third_person_steering_origin(const ThirdPersonTuning& t) {
    return {160.0f, 100.0f - std::tan(look_down_rad(t)) * kFocal};
}

long third_person_aim_row_shift(const ThirdPersonTuning& t) { return std::lround(t.aim_row - 80.0f); }

float third_person_aim_depth(std::optional<float> target, std::optional<float> other, float fallback) {
    constexpr float kDefault = 2000.0f;
    if (target && *target > 0.0f) return *target;
    if (other && *other > 0.0f) return fallback > 0.0f ? std::min(*other, fallback) : kDefault;
    return fallback > 0.0f ? fallback : kDefault;
}

sim::Vector3 third_person_aim_point(const sim::Vector3& ship_position, const sim::Matrix3x3& ship, float depth) {
    return ship_position + ship.row(2) * depth;
}

std::optional<CanvasPoint> third_person_reticle(const ThirdPersonPose& pose, const sim::Vector3& ship_position,
                                                const sim::Matrix3x3& ship, float depth, float left, float right) {
    const auto p = third_person_project(pose, third_person_aim_point(ship_position, ship, depth));
    if (!p || p->first < left || p->first >= right || p->second < 0.0f || p->second >= 200.0f) return std::nullopt;
    return p;
}

ThirdPersonArrow third_person_offscreen_arrow(const ThirdPersonPose& pose, const sim::Vector3& point, float left,
                                              float right) {
    ThirdPersonArrow arrow;
    const sim::Vector3 v = point - pose.position;
    const float d = sim::length(v);
    if (d < 0.001f) return arrow;
    const sim::Vector3 n = v * (1.0f / d);
    if (const auto p = project_unit(pose, n)) {
        if (p->first >= left + 6.0f && p->first <= right - 7.0f && p->second >= 6.0f && p->second <= 193.0f)
            return arrow;
    }
    const float x = sim::dot(n, pose.orientation.row(0));
    const float y = sim::dot(n, pose.orientation.row(1));
    const float h = std::sqrt(x * x + y * y);
    float dx = 0.0f, dy = 1.0f, distance = 93.0f;
    if (h >= 0.0001f) {
        dx = x / h;
        dy = -y / h;
        float to_side = 1e9f;
        if (dx > 1e-6f) to_side = (right - 7.0f - 160.0f) / dx;
        else if (dx < -1e-6f) to_side = (left + 6.0f - 160.0f) / dx;
        float to_edge = 1e9f;
        if (dy > 1e-6f) to_edge = 93.0f / dy;
        else if (dy < -1e-6f) to_edge = -94.0f / dy;
        distance = std::min(to_side, to_edge);
    }
    arrow.shown = true;
    arrow.x = 160.0f + distance * dx;
    arrow.y = 100.0f + distance * dy;
    arrow.dx = dx;
    arrow.dy = dy;
    return arrow;
}

}  // namespace voidhaul::screens
