#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/events.h"

// The flight controllers and their calibrations. No controller is opened yet: the device list
// stays as the code that fills it leaves it. Main thread.
struct tInputDevice {
    std::string name;  // also the key of its stored calibration
    std::vector<bool> buttons;
    std::vector<std::int32_t> axes;
};

namespace voidhaul::input {

struct AxisCalibration {
    std::int32_t minimum = 0;
    std::int32_t centre = 0;
    std::int32_t maximum = 0;
    bool operator==(const AxisCalibration&) const = default;
};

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
// The device flight reads: the first one when automatic, else the chosen one; -1 for none.
int flight_controller_device_ref();
// Controllers unplugged during the session stay listed, marked removed.
bool device_removed(const std::string& id);
void set_device_removed(const std::string& id, bool removed);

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
