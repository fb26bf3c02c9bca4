#pragma once

#include <cstdint>

#include "screens/front/joystick_calibration.h"

// Whether the three positions of a calibration make sense: the corners apart from the centre
// and from each other by more than the dead zone, low corner below the high one.
namespace voidhaul::app {

// d - trunc(d * 30 / 100) with d = a - b, in 64 bits: about 70 % of the distance.
std::int64_t calibration_shrink(std::int32_t a, std::int32_t b);
// Each of shrink(x1, x2), shrink(y1, y2), shrink(x2, x0), shrink(y2, y0) outside -31..31, and
// x0 < x1, y0 < y1.
bool calibration_positions_accepted(const screens::JoystickCalibration& calibration);

}  // namespace voidhaul::app
