#include "platform/logging/client_log.h"
#include "platform/sdl/subsystems.h"
#include "platform/sdl/window.h"
#include "input/input_devices.h"

#include <array>
#include <map>
#include <set>

namespace voidhaul::input {

namespace {

struct Calibrations {
    std::map<std::string, std::array<AxisCalibration, 2>> by_device;
    bool refresh_pending = false;
};

Calibrations& calibrations() {
    static Calibrations c;
    return c;
}

}  // namespace

std::vector<tInputDevice>& input_devices() {
    static std::vector<tInputDevice> devices;
    return devices;
}

FlightControllerSetting& primary_flight_controller_setting() {
    static FlightControllerSetting setting;
    return setting;
}

int flight_controller_device_ref() {
    const FlightControllerSetting& setting = primary_flight_controller_setting();
    if (setting.automatic) return input_devices().empty() ? -1 : 0;
    return find_device_ref(setting.device_id, 0);
}

namespace {
std::set<std::string>& removed_devices() {
    static std::set<std::string> removed;
    return removed;
}
}  // namespace

bool device_removed(const std::string& id) { return removed_devices().count(id) != 0; }

void set_device_removed(const std::string& id, bool removed) {
    if (removed) {
        removed_devices().insert(id);
    } else {
        removed_devices().erase(id);
    }
}

int find_device_ref(const std::string& name, int index) {
    const std::vector<tInputDevice>& devices = input_devices();
    int seen = 0;
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name && seen++ == index) return static_cast<int>(i);
    return -1;
}

AxisCalibration device_axis_calibration(const std::string& name, int axis) {
    const auto& stored = calibrations().by_device;
    const auto it = stored.find(name);
    if (it == stored.end() || axis < 0 || axis > 1) return {};
    return it->second[static_cast<std::size_t>(axis)];
}

}  // namespace voidhaul::input

using voidhaul::input::calibrations;

void InputInit(void) {
    if (!voidhaul::platform::sdl::gamepad_init())
        voidhaul_log_message(voidhaul::screens::Warning, "input", "joysticks and gamepads unavailable: %s",
                             voidhaul::platform::sdl::sdl_error());
}

void InputUpdate(void) { calibrations().refresh_pending = false; }

tInputDevice* InputGetDevice(int index) {
    std::vector<tInputDevice>& devices = voidhaul::input::input_devices();
    return index >= 0 && static_cast<std::size_t>(index) < devices.size() ? &devices[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

int InputGetDeviceCount(void) { return static_cast<int>(voidhaul::input::input_devices().size()); }

void InputHandleEvent(const voidhaul::platform::sdl::Event& event) {
    using voidhaul::platform::sdl::EventType;
    switch (event.type) {
        case EventType::GamepadAdded:
        case EventType::GamepadRemoved:
        case EventType::JoystickAdded:
        case EventType::JoystickRemoved: calibrations().refresh_pending = true; break;
        default: break;
    }
}

bool InputDeviceHasCalibration(const std::string& name) { return calibrations().by_device.count(name) != 0; }

void InputClearDeviceCalibration(const std::string& name) { calibrations().by_device.erase(name); }

void InputSetAxisCalibration(const std::string& name, int axis, const voidhaul::input::AxisCalibration& calibration) {
    if (axis < 0 || axis > 1) return;
    calibrations().by_device[name][static_cast<std::size_t>(axis)] = calibration;
}
