#pragma once

#include <cstdint>

// One bindable controller input, and the filter that keeps the control wheel's pad inputs away
// from the flight controls while the wheel is in use.
namespace voidhaul::input {

enum class PadInputKind : std::uint8_t {
    ControllerButton = 0,
    Hat = 1,
    GamepadButton = 2,
    GamepadAxisNegative = 3,
    GamepadAxisPositive = 4,
    GamepadAxis = 5,
};

struct PadInput {
    PadInputKind kind = PadInputKind::ControllerButton;
    std::uint8_t index = 0;  // the button, hat or axis number
};

// The inputs the control wheel takes: on a gamepad buttons 0, 1 and 9 to 14 (south, east, the
// shoulders and the d-pad in SDL's order) and the right stick (axes 2 and 3, either half or
// whole); on another controller its first hat.
bool wheel_side_pad_input_fn(const PadInput& input, bool gamepad);

}  // namespace voidhaul::input
