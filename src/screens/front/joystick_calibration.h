#pragma once

#include <cstdint>
#include <string>

// The joystick calibration run: three taps capture the low corner, the high corner and the
// centre of the flight controller's axis pair. The application steps it every frame; the
// screens read it to draw its prompts. `active` comes first: the screens test that byte.
namespace voidhaul::screens {

struct JoystickCalibration {
    bool active = false;
    std::string device_name;  // also the key of its stored calibration
    std::int32_t device_index = 0;
    bool second_axis_pair = false;  // which pair of the device's axes is read
    std::int32_t step = 0;          // 0 to 3
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float hold_limit = 1.5f;  // seconds a button may be held before the run is cancelled
    float hold_timer = 0;
    bool pressed = false;
    bool wait_for_release = false;
    bool just_pressed = false;
    std::int32_t captured_x = 0, captured_y = 0;
    std::uint64_t last_tick_ns = 0;
    bool settings_seen = false;
    bool opened_for_calibration = false;
};

}  // namespace voidhaul::screens
