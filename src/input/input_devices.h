#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/pad_input.h"
#include "platform/sdl/events.h"

// The flight controllers and their calibrations. No controller is opened yet: the device list
// stays as the code that fills it leaves it. Main thread.
namespace voidhaul::input {

struct AxisCalibration {
    std::int32_t minimum = 0;
    std::int32_t centre = 0;
    std::int32_t maximum = 0;
    bool operator==(const AxisCalibration&) const = default;
};

}  // namespace voidhaul::input

struct tInputDevice {
    std::string name;  // also the key of its stored calibration
    std::vector<bool> buttons;
    std::vector<std::int32_t> axes;  // joystick axes; their count is the axis count
    bool gamepad = false;            // opened as a gamepad
    std::string key;                 // the device key of its bindings (the SDL GUID text)
    std::array<std::int32_t, 6> pad_axes{};  // SDL's gamepad axes
    std::vector<bool> pad_buttons;           // SDL's gamepad buttons
    std::vector<std::uint8_t> hats;          // joystick hats, SDL's direction bits
    // The device's own range of each joystick axis, where it reports one.
    std::vector<std::optional<voidhaul::input::AxisCalibration>> default_ranges;
};

namespace voidhaul::input {

// The devices InputUpdate polls, in device index order.
std::vector<tInputDevice>& input_devices();
// Index of the `index`-th device with this name (0 the first), -1 when there is none.
int find_device_ref(const std::string& name, int index);
// The stored calibration of a device's axis 0 or 1; nothing stored gives {0, 0, 0}.
AxisCalibration device_axis_calibration(const std::string& name, int axis);

// "PrimaryFlightController": automatic, or the identifier of the chosen device.
struct FlightControllerSetting {
    bool automatic = true;
    std::string device_id;
};
FlightControllerSetting& primary_flight_controller_setting();
// The device that flies the ship: when automatic the first one not marked removed, else the
// chosen one; -1 none.
int flight_controller_device_ref();
// A device is marked removed while its controller is unplugged; marks are by device key,
// letter case ignored.
bool device_removed(const std::string& key);
void set_device_removed(const std::string& key, bool removed);
// Whether a pad input of the device is active now: a button while pressed, a hat while its
// direction shares a bit with the input's, an axis half beyond half travel to its side. Whole
// axes never act as buttons. False when the device does not exist.
bool controller_input_active(int device, const PadInput& input);

}  // namespace voidhaul::input

// Polls every device's buttons, axes and hats.
// Starts SDL's joystick and gamepad subsystems; a failure is logged and the game goes on
// without controllers.
void InputInit(void);
void InputUpdate(void);
// Null out of range.
tInputDevice* InputGetDevice(int index);
int InputGetDeviceCount(void);
// Schedules a refresh of the device list when a controller comes or goes.
void InputHandleEvent(const voidhaul::platform::sdl::Event& event);
bool InputDeviceHasCalibration(const std::string& name);
void InputClearDeviceCalibration(const std::string& name);
void InputSetAxisCalibration(const std::string& name, int axis, const voidhaul::input::AxisCalibration& calibration);
// The stored calibration of any axis of a device (gamepad axes under the name followed by
// ":pad"); false when none is stored.
bool InputGetAxisCalibration(const std::string& name, int axis, voidhaul::input::AxisCalibration* out);
