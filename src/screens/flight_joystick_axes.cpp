#include "screens/flight_joystick_axes.h"

#include <algorithm>
#include <cmath>

#include "input/game_settings.h"

namespace voidhaul::screens {
namespace {

constexpr std::int64_t kClassicDeadZonePercent = 30;
constexpr std::int64_t kClassicSteps = 32;
constexpr float kMaxDeadZone = 0.95f;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

float classic_axis(std::int64_t raw, const input::AxisCalibration& c) {
    const std::int64_t centre = c.centre;
    const std::int64_t low_edge = centre - (centre - c.minimum) * kClassicDeadZonePercent / 100;
    if (raw < low_edge) {
        const std::int64_t step = (low_edge - c.minimum) / kClassicSteps;
        if (step == 0) return -1.0f;
        const std::int64_t q = std::max(floor_div(raw - low_edge, step), -kClassicSteps);
        return static_cast<float>(q) / static_cast<float>(kClassicSteps);
    }
    const std::int64_t high_edge = centre + (c.maximum - centre) * kClassicDeadZonePercent / 100;
    if (raw <= high_edge) return 0.0f;
    const std::int64_t step = (c.maximum - high_edge) / kClassicSteps;
    if (step == 0) return 1.0f;
    const std::int64_t q = std::min(ceil_div(raw - high_edge, step), kClassicSteps);
    return static_cast<float>(q) / static_cast<float>(kClassicSteps);
}

// The raw value as a fraction of its side's span, unbounded; 0 for an empty side.
float axis_offset(std::int32_t raw, const input::AxisCalibration& c) {
    if (raw < c.centre) {
        const float span = static_cast<float>(c.centre) - static_cast<float>(c.minimum);
        if (span <= 0.0f) return 0.0f;
        return -((static_cast<float>(c.centre) - static_cast<float>(raw)) / span);
    }
    const float span = static_cast<float>(c.maximum) - static_cast<float>(c.centre);
    if (span <= 0.0f) return 0.0f;
    return (static_cast<float>(raw) - static_cast<float>(c.centre)) / span;
}

float dead_zone() { return static_cast<float>(g_iControllerDeadZone) / 100.0f; }

float curved(float v) { return g_iControllerCurve == 1 ? v * std::fabs(v) : v; }

}  // namespace

float map_single_axis(std::int32_t raw, const input::AxisCalibration& calibration, bool classic) {
    if (classic) return classic_axis(raw, calibration);
    const float o = axis_offset(raw, calibration);
    float v = 0.0f;
    if (std::fabs(o) > 1.0f) {
        v = o < 0.0f ? -1.0f : 1.0f;
    } else {
        float d = dead_zone();
        if (d < 0.0f) {
            v = o;
        } else {
            d = std::min(d, kMaxDeadZone);
            if (std::fabs(o) > d) v = std::copysign(std::min((std::fabs(o) - d) / (1.0f - d), 1.0f), o);
        }
    }
    return curved(v);
}

StickDeflection map_stick_axes(std::int32_t raw_x, const input::AxisCalibration& x_calibration, std::int32_t raw_y,
                               const input::AxisCalibration& y_calibration, bool classic) {
    if (classic) return {classic_axis(raw_x, x_calibration), classic_axis(raw_y, y_calibration)};
    const float x = std::clamp(axis_offset(raw_x, x_calibration), -1.0f, 1.0f);
    const float y = std::clamp(axis_offset(raw_y, y_calibration), -1.0f, 1.0f);
    const float m = std::sqrt(x * x + y * y);
    const float d = dead_zone();
    float scale = 0.0f;
    if (d < 0.0f) {
        scale = m;
    } else if (d > kMaxDeadZone) {
        if (m > kMaxDeadZone) scale = (m - kMaxDeadZone) / (1.0f - kMaxDeadZone);
    } else if (m > d) {
        scale = (m - d) / (1.0f - d);
    }
    if (m <= 0.0f || scale <= 0.0f) return {};
    const float s = std::min(scale, 1.0f);
    return {curved(std::clamp(x / m * s, -1.0f, 1.0f)), curved(std::clamp(y / m * s, -1.0f, 1.0f))};
}

}  // namespace voidhaul::screens
