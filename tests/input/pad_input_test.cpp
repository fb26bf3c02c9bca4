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
        {PadInputKind::PadButton, 0, true, true},      {PadInputKind::PadButton, 1, true, true},
        {PadInputKind::PadButton, 2, true, false},     {PadInputKind::PadButton, 9, true, true},
        {PadInputKind::PadButton, 14, true, true},     {PadInputKind::PadButton, 15, true, false},
        {PadInputKind::PadAxisNegative, 2, true, true}, {PadInputKind::PadAxis, 3, true, true},
        {PadInputKind::PadAxisPositive, 1, true, false}, {PadInputKind::Hat, 0, true, false},
        {PadInputKind::Hat, 0, false, true},               {PadInputKind::Hat, 1, false, false},
        {PadInputKind::Button, 0, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.index);
        EXPECT_EQ(wheel_side_pad_input_fn({c.kind, c.index}, c.gamepad), c.wheel);
    }
}

}  // namespace
}  // namespace voidhaul::input
