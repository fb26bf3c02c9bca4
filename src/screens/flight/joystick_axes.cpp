#include "screens/flight/joystick_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "input/device_bindings.h"
#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/throttle_calibration.h"

namespace voidhaul::screens {
namespace {

constexpr std::int64_t kClassicDeadZonePercent = 30;
constexpr std::int64_t kClassicSteps = 32;
constexpr float kMaxDeadZone = 0.95f;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

float classic_axis(std::int64_t raw, const input::AxisCalibration& c) {
    const std::int64_t centre = c.centre;
    const std::int64_t low_edge = centre - (centre - c.minimum) * kClassicDeadZonePercent / 100;
    if (raw < low_edge) {
        const std::int64_t step = (low_edge - c.minimum) / kClassicSteps;
        if (step == 0) return -1.0f;
        const std::int64_t q = std::max(floor_div(raw - low_edge, step), -kClassicSteps);
        return static_cast<float>(q) / static_cast<float>(kClassicSteps);
    }
    const std::int64_t high_edge = centre + (c.maximum - centre) * kClassicDeadZonePercent / 100;
    if (raw <= high_edge) return 0.0f;
    const std::int64_t step = (c.maximum - high_edge) / kClassicSteps;
    if (step == 0) return 1.0f;
    const std::int64_t q = std::min(ceil_div(raw - high_edge, step), kClassicSteps);
    return static_cast<float>(q) / static_cast<float>(kClassicSteps);
}

// The raw value as a fraction of its side's span, unbounded; 0 for an empty side.
float axis_offset(std::int32_t raw, const input::AxisCalibration& c) {
    if (raw < c.centre) {
        const float span = static_cast<float>(c.centre) - static_cast<float>(c.minimum);
        if (span <= 0.0f) return 0.0f;
        return -((static_cast<float>(c.centre) - static_cast<float>(raw)) / span);
    }
    const float span = static_cast<float>(c.maximum) - static_cast<float>(c.centre);
    if (span <= 0.0f) return 0.0f;
    return (static_cast<float>(raw) - static_cast<float>(c.centre)) / span;
}

float dead_zone() { return static_cast<float>(g_iControllerDeadZone) / 100.0f; }

float curved(float v) { return g_iControllerCurve == 1 ? v * std::fabs(v) : v; }

}  // namespace

float map_single_axis(std::int32_t raw, const input::AxisCalibration& calibration, bool classic) {
    if (classic) return classic_axis(raw, calibration);
    const float o = axis_offset(raw, calibration);
    float v = 0.0f;
    if (std::fabs(o) > 1.0f) {
        v = o < 0.0f ? -1.0f : 1.0f;
    } else {
        float d = dead_zone();
        if (d < 0.0f) {
            v = o;
        } else {
            d = std::min(d, kMaxDeadZone);
            if (std::fabs(o) > d) v = std::copysign(std::min((std::fabs(o) - d) / (1.0f - d), 1.0f), o);
        }
    }
    return curved(v);
}

StickDeflection map_stick_axes(std::int32_t raw_x, const input::AxisCalibration& x_calibration, std::int32_t raw_y,
                               const input::AxisCalibration& y_calibration, bool classic) {
    if (classic) return {classic_axis(raw_x, x_calibration), classic_axis(raw_y, y_calibration)};
    const float x = std::clamp(axis_offset(raw_x, x_calibration), -1.0f, 1.0f);
    const float y = std::clamp(axis_offset(raw_y, y_calibration), -1.0f, 1.0f);
    const float m = std::sqrt(x * x + y * y);
    const float d = dead_zone();
    float scale = 0.0f;
    if (d < 0.0f) {
        scale = m;
    } else if (d > kMaxDeadZone) {
        if (m > kMaxDeadZone) scale = (m - kMaxDeadZone) / (1.0f - kMaxDeadZone);
    } else if (m > d) {
        scale = (m - d) / (1.0f - d);
    }
    if (m <= 0.0f || scale <= 0.0f) return {};
    const float s = std::min(scale, 1.0f);
    return {curved(std::clamp(x / m * s, -1.0f, 1.0f)), curved(std::clamp(y / m * s, -1.0f, 1.0f))};
}

}  // namespace voidhaul::screens

namespace voidhaul::screens {
namespace {

using input::ActionId;
using input::PadInput;
using input::PadInputKind;

constexpr input::AxisCalibration kFullRange{-32768, 0, 32767};

bool axis_of_device(int index, ActionId action, BoundAxis* found) {
    const tInputDevice* d = InputGetDevice(index);
    if (!d) return false;
    const input::DeviceBindings& bindings = input::device_bindings(d->key, d->gamepad);
    const input::ActionPadInputs& slots = bindings.of(action);
    for (const PadInput& in : {slots.primary, slots.secondary}) {
        BoundAxis a;
        a.device = index;
        a.input = in;
        if (in.kind == PadInputKind::Axis && in.index < d->axes.size()) {
            a.raw = d->axes[in.index];
            if (!InputGetAxisCalibration(d->name, in.index, &a.calibration)) {
                const bool has_default = in.index < d->default_ranges.size() && d->default_ranges[in.index];
                a.calibration = has_default ? *d->default_ranges[in.index] : kFullRange;
            }
        } else if (d->gamepad && in.kind == PadInputKind::PadAxis && in.index < d->pad_axes.size()) {
            a.raw = d->pad_axes[in.index];
            if (!InputGetAxisCalibration(d->name + ":pad", in.index, &a.calibration)) a.calibration = kFullRange;
        } else {
            continue;
        }
        if (found) *found = a;
        return true;
    }
    return false;
}

// Joystick button n counts as bound when an action that flies or fights has it; the nav map,
// menu, pointer and keypad actions do not count, but for the three that work in flight.
bool stick_button_bound(const input::DeviceBindings& bindings, std::uint8_t button, bool classic) {
    for (std::size_t i = 0; i < input::kActionCount; ++i) {
        const auto action = static_cast<ActionId>(i);
        const int group = static_cast<int>(input::action_group(action));
        const bool kept = action == ActionId::NavMap || action == ActionId::NavPlotMissionRoute ||
                          action == ActionId::Options;
        if ((group >= 4 && group <= 8 && !kept) || action == ActionId::CrtToggle ||
            action == ActionId::ClickRegionOverlay)
            continue;
        for (const PadInput& in : {bindings.actions[i].primary, bindings.actions[i].secondary})
            if (in.kind == PadInputKind::Button && in.index == button) return true;
    }
    if (classic) return false;
    const input::DeviceBindings defaults = input::default_device_bindings(bindings.gamepad);
    for (std::size_t i = static_cast<std::size_t>(ActionId::PitchNoseDown); i < input::kActionCount; ++i)
        if (!(bindings.actions[i] == defaults.actions[i])) return true;
    return false;
}

}  // namespace

bool bound_axis_any_device(int device, bool search_others, input::ActionId action, BoundAxis* found) {
    if (axis_of_device(device, action, found)) return true;
    if (!search_others) return false;
    const int count = static_cast<int>(input::input_devices().size());
    for (int i = 0; i < count; ++i) {
        if (i == device || input::device_removed(input::input_devices()[static_cast<std::size_t>(i)].key)) continue;
        if (axis_of_device(i, action, found)) return true;
    }
    return false;
}

FlightJoystickReading read_flight_joystick(bool classic, bool search_others, bool wheel_side_pad_held) {
    FlightJoystickReading r;
    const int ref = input::flight_controller_device_ref();
    const tInputDevice* device = InputGetDevice(ref);
    if (!device) return r;
    r.present = true;
    r.gamepad = device->gamepad;

    const auto lookup = [&](ActionId action) -> std::optional<BoundAxis> {
        BoundAxis a;
        if (!bound_axis_any_device(ref, search_others, action, &a)) return std::nullopt;
        const tInputDevice* used = InputGetDevice(a.device);
        if (wheel_side_pad_held && used && input::wheel_side_pad_input_fn(a.input, used->gamepad)) return std::nullopt;
        return a;
    };
    const std::optional<BoundAxis> yaw = lookup(ActionId::AxisYaw);
    const std::optional<BoundAxis> pitch = lookup(ActionId::AxisPitch);
    const std::optional<BoundAxis> roll = lookup(ActionId::AxisRoll);
    const std::optional<BoundAxis> throttle = lookup(ActionId::AxisThrottle);

    StickDeflection stick;
    if (yaw && pitch && yaw->device == pitch->device) {
        stick = map_stick_axes(yaw->raw, yaw->calibration, pitch->raw, pitch->calibration, classic);
    } else {
        if (yaw) stick.x = map_single_axis(yaw->raw, yaw->calibration, classic);
        if (pitch) stick.y = map_single_axis(pitch->raw, pitch->calibration, classic);
    }
    const float roll_value = roll ? map_single_axis(roll->raw, roll->calibration, classic) : 0.0f;

    float throttle_value = 0.0f;
    bool rate_throttle = false;
    if (throttle) {
        const tInputDevice* used = InputGetDevice(throttle->device);
        const std::string key = used ? used->key : std::string();
        const std::optional<input::ThrottleCalibration> stored = input::throttle_calibration(key, throttle->input);
        const bool lever =
            g_iThrottleAxisMode == 1 || (g_iThrottleAxisMode == 0 && throttle->input.kind == PadInputKind::Axis);
        if (lever) {
            r.throttle_absolute = true;
            r.lever_raw = throttle->raw;
            if (stored) {
                r.lever_range = {stored->zero, stored->military};
                if (stored->has_afterburner) r.lever_detent = stored->afterburner;
                r.lever_calibrated = true;
            } else {
                r.lever_range = g_bInvertControllerThrottle ? std::array<std::int32_t, 2>{-32768, 32767}
                                                            : std::array<std::int32_t, 2>{32767, -32768};
            }
        } else {
            rate_throttle = true;
            float sign = g_bInvertControllerThrottle ? -1.0f : 1.0f;
            input::AxisCalibration calibration = throttle->calibration;
            if (stored) {
                const std::int64_t travel = std::llabs(std::int64_t{stored->zero} - stored->military);
                calibration = {static_cast<std::int32_t>(stored->zero - travel), stored->zero,
                               static_cast<std::int32_t>(stored->zero + travel)};
                sign = stored->zero < stored->military ? -1.0f : 1.0f;
            }
            throttle_value = map_single_axis(throttle->raw, calibration, classic) * sign;
        }
    }

    if (device->gamepad) {
        r.pad = {stick.x, stick.y, roll_value, throttle_value};
        return r;
    }
    FlightJoystickReading::Joystick& j = r.joystick;
    j.yaw = stick.x;
    j.pitch = stick.y;
    j.button0_pressed = !device->buttons.empty() && device->buttons[0];
    j.button1_pressed = device->buttons.size() > 1 && device->buttons[1];
    j.roll = roll_value;
    j.roll_bound = roll.has_value();
    j.throttle_active = rate_throttle;
    j.throttle = throttle_value;
    const input::DeviceBindings& bindings = input::device_bindings(device->key, device->gamepad);
    j.button0_bound = stick_button_bound(bindings, 0, classic);
    j.button1_bound = stick_button_bound(bindings, 1, classic);
    return r;
}

bool read_menu_cursor_joystick(MenuCursorJoystick& cursor, bool raw_buttons) {
    const FlightJoystickReading r = read_flight_joystick(true, false, false);
    if (!r.present) return false;
    const int ref = input::flight_controller_device_ref();
    const tInputDevice* device = InputGetDevice(ref);
    const float yaw = r.gamepad ? r.pad.yaw : r.joystick.yaw;
    const float pitch = r.gamepad ? r.pad.pitch : r.joystick.pitch;
    cursor.x = static_cast<std::int32_t>(std::lround(32.0f * yaw));
    cursor.y = static_cast<std::int32_t>(std::lround(32.0f * pitch));
    cursor.device = ref;
    cursor.button_b = false;
    cursor.buttons_from_bindings = false;
    if (r.gamepad) {
        cursor.button_a = device && !device->pad_buttons.empty() && device->pad_buttons[0];
    } else if (raw_buttons) {
        cursor.button_a = r.joystick.button0_pressed;
    } else {
        const input::DeviceBindings& b = input::device_bindings(device->key, device->gamepad);
        const auto active = [ref](const input::ActionPadInputs& slots) {
            return input::controller_input_active(ref, slots.primary) ||
                   input::controller_input_active(ref, slots.secondary);
        };
        cursor.button_a = active(b.of(ActionId::CursorClick));
        cursor.button_b = active(b.of(ActionId::CursorRightClick));
        cursor.buttons_from_bindings = true;
    }
    return true;
}

}  // namespace voidhaul::screens
