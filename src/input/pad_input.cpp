#include "input/pad_input.h"

namespace voidhaul::input {

bool wheel_side_pad_input_fn(const PadInput& input, bool gamepad) {
    if (!gamepad) return input.kind == PadInputKind::Hat && input.index == 0;
    switch (input.kind) {
        case PadInputKind::PadButton:
            return input.index == 0 || input.index == 1 || (input.index >= 9 && input.index <= 14);
        case PadInputKind::PadAxisNegative:
        case PadInputKind::PadAxisPositive:
        case PadInputKind::PadAxis:
            return input.index == 2 || input.index == 3;
        default:
            return false;
    }
}

}  // namespace voidhaul::input
