#pragma once

#include <cstdint>

// One bindable controller input, and the filter that keeps the control wheel's pad inputs away
// from the flight controls while the wheel is in use.
namespace voidhaul::input {

enum class PadInputKind : std::uint8_t {
    None = 0,
    Button = 1,           // joystick button
    Hat = 2,              // joystick hat, direction in hat_mask
    AxisPositive = 3,     // half of a joystick axis used as a button
    AxisNegative = 4,
    PadButton = 5,        // gamepad button (SDL's value)
    PadAxisPositive = 6,  // half of a gamepad axis used as a button
    PadAxisNegative = 7,
    Axis = 8,             // whole joystick axis, analog
    PadAxis = 9,          // whole gamepad axis, analog
};

struct PadInput {
    PadInputKind kind = PadInputKind::None;
    std::uint8_t index = 0;     // the button, hat or axis number
    std::uint8_t hat_mask = 0;  // Hat only: 1 up, 2 right, 4 down, 8 left
    bool operator==(const PadInput&) const = default;
};

// The inputs the control wheel takes: on a gamepad buttons 0, 1 and 9 to 14 (south, east, the
// shoulders and the d-pad in SDL's order) and the right stick (axes 2 and 3, either half or
// whole); on another controller its first hat.
bool wheel_side_pad_input_fn(const PadInput& input, bool gamepad);

}  // namespace voidhaul::input
