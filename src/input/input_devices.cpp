#include "platform/logging/client_log.h"
#include "platform/sdl/subsystems.h"
#include "platform/sdl/window.h"
#include "input/input_devices.h"
#include "util/ascii.h"

#include <array>
#include <map>
#include <set>

namespace voidhaul::input {

namespace {

struct Calibrations {
    std::map<std::string, std::map<int, AxisCalibration>> by_device;
    std::vector<std::string> removed;
    bool refresh_pending = false;
};

constexpr int kMaxAxes = 256;
constexpr std::int32_t kHalfTravel = 16384;

bool held(const std::vector<bool>& states, std::uint8_t index) { return index < states.size() && states[index]; }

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
    const auto found = it->second.find(axis);
    return found == it->second.end() ? AxisCalibration{} : found->second;
}

bool device_removed(const std::string& key) {
    for (const std::string& k : calibrations().removed)
        if (ascii::iequals(k, key)) return true;
    return false;
}

void set_device_removed(const std::string& key, bool removed) {
    std::vector<std::string>& list = calibrations().removed;
    std::erase_if(list, [&key](const std::string& k) { return ascii::iequals(k, key); });
    if (removed) list.push_back(key);
}

// Automatic: the first device still plugged in; else the chosen one.
int flight_controller_device_ref() {
    const FlightControllerSetting& setting = primary_flight_controller_setting();
    if (!setting.automatic) return find_device_ref(setting.device_id, 0);
    const std::vector<tInputDevice>& devices = input_devices();
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (!device_removed(devices[i].key)) return static_cast<int>(i);
    return -1;
}

bool controller_input_active(int device, const PadInput& input) {
    const tInputDevice* d = InputGetDevice(device);
    if (!d) return false;
    const auto axis = [](const auto& axes, std::uint8_t index) -> std::int32_t {
        return index < axes.size() ? axes[index] : 0;
    };
    switch (input.kind) {
        case PadInputKind::Button: return held(d->buttons, input.index);
        case PadInputKind::Hat:
            return input.index < d->hats.size() && (d->hats[input.index] & input.hat_mask) != 0;
        case PadInputKind::AxisPositive: return axis(d->axes, input.index) > kHalfTravel;
        case PadInputKind::AxisNegative: return axis(d->axes, input.index) < -kHalfTravel;
        case PadInputKind::PadButton: return held(d->pad_buttons, input.index);
        case PadInputKind::PadAxisPositive: return axis(d->pad_axes, input.index) > kHalfTravel;
        case PadInputKind::PadAxisNegative: return axis(d->pad_axes, input.index) < -kHalfTravel;
        default: return false;
    }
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
    if (axis < 0 || axis >= voidhaul::input::kMaxAxes) return;
    calibrations().by_device[name][axis] = calibration;
}

bool InputGetAxisCalibration(const std::string& name, int axis, voidhaul::input::AxisCalibration* out) {
    const auto& stored = calibrations().by_device;
    const auto it = stored.find(name);
    if (it == stored.end()) return false;
    const auto found = it->second.find(axis);
    if (found == it->second.end()) return false;
    if (out) *out = found->second;
    return true;
}
