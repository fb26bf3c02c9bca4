#include "app/glue/joystick_calibration_rule.h"

namespace voidhaul::app {

std::int64_t calibration_shrink(std::int32_t a, std::int32_t b) {
    const std::int64_t d = std::int64_t(a) - b;
    return d - d * 30 / 100;
}

bool calibration_positions_accepted(const screens::JoystickCalibration& c) {
    const auto apart = [](std::int64_t v) { return v < -31 || v > 31; };
    return apart(calibration_shrink(c.x1, c.x2)) && apart(calibration_shrink(c.y1, c.y2)) &&
           apart(calibration_shrink(c.x2, c.x0)) && apart(calibration_shrink(c.y2, c.y0)) && c.x0 < c.x1 &&
           c.y0 < c.y1;
}

}  // namespace voidhaul::app
