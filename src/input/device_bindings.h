#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "input/input_actions.h"
#include "input/pad_input.h"

// The controller bindings of each device, kept by device key (letter case ignored); a device
// seen for the first time gets the gamepad or joystick default layout. Main thread.
namespace voidhaul::input {

struct ActionPadInputs {
    PadInput primary;
    PadInput secondary;
    bool operator==(const ActionPadInputs&) const = default;
};

struct DeviceBindings {
    bool gamepad = false;
    std::array<ActionPadInputs, kActionCount> actions{};
    bool operator==(const DeviceBindings&) const = default;

    const ActionPadInputs& of(ActionId action) const { return actions[static_cast<std::size_t>(action)]; }
    ActionPadInputs& of(ActionId action) { return actions[static_cast<std::size_t>(action)]; }
};

// SDL's gamepad axis and button values the default layout names.
namespace pad {
inline constexpr std::uint8_t kLeftX = 0, kLeftY = 1, kRightX = 2, kRightY = 3, kLeftTrigger = 4, kRightTrigger = 5;
inline constexpr std::uint8_t kSouth = 0, kEast = 1, kWest = 2, kNorth = 3, kBack = 4, kStart = 6, kLeftStick = 7,
                              kRightStick = 8, kLeftShoulder = 9, kRightShoulder = 10, kDpadUp = 11, kDpadDown = 12,
                              kDpadLeft = 13, kDpadRight = 14;
}  // namespace pad

DeviceBindings default_device_bindings(bool gamepad);
std::vector<std::pair<std::string, DeviceBindings>>& all_device_bindings();
// The device's table; a new device gets the default layout of `gamepad`. Valid until the list
// next changes.
DeviceBindings& device_bindings(const std::string& device_key, bool gamepad);

}  // namespace voidhaul::input
