#pragma once

#include <array>
#include <optional>
#include <cstdint>

#include "input/input_actions.h"
#include "input/input_devices.h"
#include "input/pad_input.h"

// How a flight controller axis turns into a deflection between -1 and 1, and the frame's reading
// of the flight controller that steers the ship and moves the menu pointer. Classic reproduces the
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

struct BoundAxis {
    std::int32_t raw = 0;
    input::AxisCalibration calibration;
    int device = -1;  // the device that had the action bound
    input::PadInput input;
};

// The axis bound to an action on the device, or, with `search_others`, on the first other
// connected device not marked removed that binds it. False when none does.
bool bound_axis_any_device(int device, bool search_others, input::ActionId action, BoundAxis* found);

struct FlightJoystickReading {
    bool present = false;
    bool gamepad = false;
    struct Joystick {
        float yaw = 0.0f;
        float pitch = 0.0f;
        bool button0_pressed = false;
        bool button1_pressed = false;
        bool button0_bound = false;
        bool button1_bound = false;
        bool roll_bound = false;
        bool throttle_active = false;  // a rate throttle axis is bound
        float roll = 0.0f;
        float throttle = 0.0f;
    } joystick;
    struct Gamepad {
        float yaw = 0.0f;
        float pitch = 0.0f;
        float roll = 0.0f;
        float throttle = 0.0f;
    } pad;
    bool throttle_absolute = false;  // a lever: the flight input reads the raw value
    std::int32_t lever_raw = 0;
    std::array<std::int32_t, 2> lever_range{};  // raw value at zero, then at full throttle
    std::optional<std::int32_t> lever_detent;     // the afterburner detent, when calibrated with one
    bool lever_calibrated = false;
};

// The flight controller's yaw, pitch, roll and throttle for this frame. While the control
// wheel's side pad is held, the inputs the wheel takes are ignored.
FlightJoystickReading read_flight_joystick(bool classic, bool search_others, bool wheel_side_pad_held);

struct MenuCursorJoystick {
    std::int32_t x = 0;  // pointer steps
    std::int32_t y = 0;
    bool button_a = false;
    bool button_b = false;
    bool buttons_from_bindings = false;
    std::int32_t device = -1;
};

// The stick as a menu pointer, in classic steps. False without a flight controller, the
// cursor then unchanged.
bool read_menu_cursor_joystick(MenuCursorJoystick& cursor, bool raw_buttons);

}  // namespace voidhaul::screens
