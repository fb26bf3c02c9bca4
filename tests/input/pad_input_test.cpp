#include "input/pad_input.h"

#include <gtest/gtest.h>

namespace voidhaul::input {
namespace {

TEST(WheelSidePadInput, GamepadAndOtherControllers) {
    const struct {
        PadInputKind kind;
        std::uint8_t index;
        bool gamepad, wheel;
    } kCases[] = {
        {PadInputKind::GamepadButton, 0, true, true},      {PadInputKind::GamepadButton, 1, true, true},
        {PadInputKind::GamepadButton, 2, true, false},     {PadInputKind::GamepadButton, 9, true, true},
        {PadInputKind::GamepadButton, 14, true, true},     {PadInputKind::GamepadButton, 15, true, false},
        {PadInputKind::GamepadAxisNegative, 2, true, true}, {PadInputKind::GamepadAxis, 3, true, true},
        {PadInputKind::GamepadAxisPositive, 1, true, false}, {PadInputKind::Hat, 0, true, false},
        {PadInputKind::Hat, 0, false, true},               {PadInputKind::Hat, 1, false, false},
        {PadInputKind::ControllerButton, 0, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.index);
        EXPECT_EQ(wheel_side_pad_input_fn({c.kind, c.index}, c.gamepad), c.wheel);
    }
}

}  // namespace
}  // namespace voidhaul::input
