#include "input/device_bindings.h"

#include <tuple>

#include "util/ascii.h"

namespace voidhaul::input {

namespace {

void bind(DeviceBindings& b, ActionId action, PadInputKind kind, std::uint8_t index, std::uint8_t hat_mask = 0) {
    b.of(action).primary = {kind, index, hat_mask};
}

}  // namespace

DeviceBindings default_device_bindings(bool gamepad) {
    DeviceBindings b;
    b.gamepad = gamepad;
    using K = PadInputKind;
    using A = ActionId;
    if (gamepad) {
        bind(b, A::AxisPitch, K::PadAxis, pad::kLeftY);
        bind(b, A::AxisYaw, K::PadAxis, pad::kLeftX);
        bind(b, A::AxisRoll, K::PadAxis, pad::kRightX);
        bind(b, A::AxisThrottle, K::PadAxis, pad::kRightY);
        bind(b, A::Afterburner, K::PadAxisPositive, pad::kLeftTrigger);
        bind(b, A::FireGuns, K::PadAxisPositive, pad::kRightTrigger);
        bind(b, A::FireOrdnance, K::PadButton, pad::kRightShoulder);
        bind(b, A::CycleTarget, K::PadButton, pad::kLeftShoulder);
        bind(b, A::TargetLock, K::PadButton, pad::kSouth);
        bind(b, A::CycleOrdnance, K::PadButton, pad::kEast);
        bind(b, A::CycleGuns, K::PadButton, pad::kWest);
        bind(b, A::ToggleItts, K::PadButton, pad::kNorth);
        bind(b, A::NavMap, K::PadButton, pad::kBack);
        bind(b, A::Pause, K::PadButton, pad::kStart);
        bind(b, A::OpenControlWheel, K::PadButton, pad::kLeftStick);
        bind(b, A::ViewThirdPerson, K::PadButton, pad::kRightStick);
        for (const auto& [view, cursor, button] :
             {std::tuple{A::ViewFront, A::CursorUp, pad::kDpadUp}, std::tuple{A::ViewBack, A::CursorDown, pad::kDpadDown},
              std::tuple{A::ViewLeft, A::CursorLeft, pad::kDpadLeft},
              std::tuple{A::ViewRight, A::CursorRight, pad::kDpadRight}}) {
            bind(b, view, K::PadButton, button);
            bind(b, cursor, K::PadButton, button);
        }
        return b;
    }
    bind(b, A::AxisPitch, K::Axis, 1);
    bind(b, A::AxisYaw, K::Axis, 0);
    for (const auto& [view, cursor, direction] :
         {std::tuple{A::ViewFront, A::CursorUp, 1}, std::tuple{A::ViewRight, A::CursorRight, 2},
          std::tuple{A::ViewBack, A::CursorDown, 4}, std::tuple{A::ViewLeft, A::CursorLeft, 8}}) {
        bind(b, view, K::Hat, 0, static_cast<std::uint8_t>(direction));
        bind(b, cursor, K::Hat, 0, static_cast<std::uint8_t>(direction));
    }
    bind(b, A::CursorClick, K::Button, 0);
    bind(b, A::CursorRightClick, K::Button, 1);
    return b;
}

std::vector<std::pair<std::string, DeviceBindings>>& all_device_bindings() {
    static std::vector<std::pair<std::string, DeviceBindings>> list;
    return list;
}

DeviceBindings& device_bindings(const std::string& device_key, bool gamepad) {
    auto& list = all_device_bindings();
    for (auto& [key, bindings] : list)
        if (ascii::iequals(key, device_key)) return bindings;
    list.emplace_back(device_key, default_device_bindings(gamepad));
    return list.back().second;
}

}  // namespace voidhaul::input
