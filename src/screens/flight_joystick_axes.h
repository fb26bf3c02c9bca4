#pragma once

#include <cstdint>

#include "input/input_devices.h"

// How a flight controller axis turns into a deflection between -1 and 1. Classic reproduces the
// stock stick: a 30 % dead zone each side of the centre and 32 steps to each end. Enhanced and
// Modern use the "ControllerDeadZone" setting and, with "ControllerCurve" Smooth, a squared
// response. Main thread.
namespace voidhaul::screens {

struct StickDeflection {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const StickDeflection&) const = default;
};

float map_single_axis(std::int32_t raw, const input::AxisCalibration& calibration, bool classic);

// Two axes of one stick (yaw and pitch on one device). Outside Classic the dead zone is round,
// so a diagonal push leaves it before either axis alone would.
StickDeflection map_stick_axes(std::int32_t raw_x, const input::AxisCalibration& x_calibration, std::int32_t raw_y,
                               const input::AxisCalibration& y_calibration, bool classic);

}  // namespace voidhaul::screens
