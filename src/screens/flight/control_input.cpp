#include "screens/flight/control_input.h"

#include <algorithm>
#include <cmath>

#include "input/flight_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/sdl/keys.h"
#include "screens/flight/keys.h"
#include "screens/combat/gun_presentation.h"
#include "sim/log.h"
#include "sim/weapons/ordnance_families.h"
#include "sim/ship/rotation.h"

namespace voidhaul::screens {

namespace {

using input::ActionId;

constexpr int kDeviceMouse = 0;
constexpr int kDeviceJoystick = 2;
constexpr std::uint32_t kLeftButton = platform::sdl::mouse_button_bit(1);
constexpr std::uint32_t kRightButton = platform::sdl::mouse_button_bit(3);

float clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

// The keys the control wheel works with while its side pad is held.
bool wheel_key(std::int32_t scancode) {
    return (scancode >= 30 && scancode <= 37) || scancode == 40 || scancode == 41 || scancode == 42 ||
           (scancode >= 79 && scancode <= 82) || scancode == 88;
}

struct Sources {
    const FlightState& state;
    const FlightDeviceSnapshot& devices;
    bool wheel_open() const { return state.wheel_input_mode == 1; }
    bool side_pad() const { return state.wheel_input_mode == 2; }
    bool joystick_device() const { return g_iOptionsInputDevice == kDeviceJoystick; }

    bool key_held(ActionId action) const {
        if (wheel_open() || state.text_input_active) return false;
        for (const input::KeyChord& chord : input::active_bindings().keys[static_cast<std::size_t>(action)]) {
            if (chord.scancode == state.suppressed_scancode) continue;
            if (side_pad() && wheel_key(chord.scancode)) continue;
            if (input::chord_held(chord, devices.keyboard, devices.mod)) return true;
        }
        return false;
    }
    bool pad_held(ActionId action) const {
        return joystick_device() && !wheel_open() && devices.pad_action && devices.pad_action(action, side_pad());
    }
    bool mouse_binding_held(ActionId action) const {
        return state.wheel_input_mode == 0 &&
               input::mouse_action_held(input::active_bindings(), action, devices.mouse_buttons);
    }
    bool held(ActionId action) const { return key_held(action) || pad_held(action) || mouse_binding_held(action); }

    float axis(ActionId negative, ActionId positive, bool negative_first) const {
        if (negative_first) return held(negative) ? -1.0f : (held(positive) ? 1.0f : 0.0f);
        return held(positive) ? 1.0f : (held(negative) ? -1.0f : 0.0f);
    }
    float pad_axis(ActionId negative, ActionId positive) const {
        return pad_held(negative) ? -1.0f : (pad_held(positive) ? 1.0f : 0.0f);
    }
};

// What the stick or the mouse gives this frame.
struct SourceOutput {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float throttle_change = 0.0f;
    bool fire = false;
    bool launch = false;
    bool double_tap = false;  // the stick's afterburner
};

// One switch each for pitch, yaw and roll.
void invert_axes(SourceOutput& out, const bool (&invert)[3]) {
    if (invert[0]) out.pitch = -out.pitch;
    if (invert[1]) out.yaw = -out.yaw;
    if (invert[2]) out.roll = -out.roll;
}

SourceOutput stick_step(FlightState& state, const FlightJoystickReading& reading, float frame_time) {
    SourceOutput out;
    if (reading.gamepad) {
        out.pitch = -reading.pad.pitch;
        out.yaw = reading.pad.yaw;
        out.roll = reading.pad.roll;
        out.throttle_change = -0.25f * reading.pad.throttle;
    } else {
        const FlightJoystickReading::Joystick& stick = reading.joystick;
        const bool button0 = stick.button0_pressed && !stick.button0_bound;
        const bool modifier = stick.button1_pressed && !stick.button1_bound;
        if (modifier) {
            state.double_tap_timer = kDoubleTapSeconds;
            if (state.double_tap_first && state.double_tap_released) {
                out.double_tap = true;
            } else {
                state.double_tap_first = true;
                state.double_tap_released = false;
                out.throttle_change = -0.25f * stick.pitch;
            }
            out.roll = stick.yaw;
            out.launch = button0;
        } else {
            state.double_tap_timer -= frame_time;
            state.double_tap_released = state.double_tap_first;
            if (state.double_tap_timer <= 0.0f) state.double_tap_first = false;
            out.pitch = -stick.pitch;
            out.yaw = stick.yaw;
            out.fire = button0;
        }
        if (stick.roll_bound) out.roll = clamp1(out.roll + stick.roll);
        if (stick.throttle_active) out.throttle_change += -0.25f * stick.throttle;
    }
    invert_axes(out, g_abInvertControllerAxis);
    return out;
}

void grab_mouse(bool on, float x, float y) {
    if (const auto& hook = flight_key_hooks().set_mouse_grab) hook(on, x, y);
}

SourceOutput mouse_step(FlightState& state, const FlightDeviceSnapshot& devices, bool classic) {
    SourceOutput out;
    const bool runs = g_iOptionsInputDevice == kDeviceMouse && !devices.autopilot_on && devices.player_object &&
                      state.wheel_input_mode == 0;
    if (!runs) {
        flight_release_mouse_grab(state);
        return out;
    }
    if (!devices.window) return out;
    const float cx = devices.mouse_centre_x;
    const float cy = devices.mouse_centre_y;
    if (!state.mouse_grabbed) {
        grab_mouse(true, cx, cy);
        state.mouse_grabbed = true;
    }
    state.mouse_buttons_ignored &= devices.mouse_buttons;
    const std::uint32_t buttons = devices.mouse_buttons & ~state.mouse_buttons_ignored;
    const float fx = devices.window_width > 1.0f ? devices.mouse_x / devices.window_width : devices.mouse_x;
    const float fy = devices.window_height > 1.0f ? devices.mouse_y / devices.window_height : devices.mouse_y;
    float dx = (fx - cx) * 640.0f;
    float dy = (fy - cy) * 200.0f;

    const int camera = state.external_camera.mode;
    const bool third_person = camera == 4;
    bool drop = false;
    if (!classic && (camera == 1 || camera == 2)) {
        if (state.mouse_steer_third_person) grab_mouse(true, cx, cy);
        state.mouse_steer_third_person = false;
        state.mouse_steer_active = true;
        drop = true;
    } else {
        bool warp = false;
        if (third_person != state.mouse_steer_third_person) warp = true;
        if (third_person && devices.third_person_origin_y != state.mouse_steer_origin_y) warp = true;
        if (third_person) state.mouse_steer_origin_y = devices.third_person_origin_y;
        state.mouse_steer_third_person = third_person;
        if (state.mouse_steer_active) {
            state.mouse_steer_active = false;
            state.mouse_recentre_frames = 1;
            warp = true;
        } else if (state.mouse_recentre_frames > 0) {
            --state.mouse_recentre_frames;
            warp = true;
        }
        if (warp) {
            grab_mouse(true, cx, cy);
            drop = true;
        }
    }
    if (drop) dx = dy = 0.0f;

    const MouseAxes axes = classic ? classic_mouse_axes(dx, dy) : modern_mouse_axes(dx, dy, g_iMouseSensitivity);
    out.pitch = axes.pitch;
    out.yaw = axes.yaw;
    if ((buttons & kRightButton) != 0) {
        out.roll = out.yaw;
        out.yaw = 0.0f;
        out.throttle_change = (classic ? 0.25f : -0.25f) * out.pitch;
        out.pitch = 0.0f;
    }
    invert_axes(out, g_abInvertMouseAxis);
    const bool left = (buttons & kLeftButton) != 0;
    const bool right = (buttons & kRightButton) != 0;
    out.fire = left && !right;
    out.launch = left && right;
    return out;
}

void trace_afterburner(const FlightState& state, const Sources& sources, const FlightJoystickReading& stick,
                       bool double_tap, bool lever_zone) {
    static bool last_logged = false;
    bool key = false;
    for (const input::KeyChord& chord : input::active_bindings().keys[static_cast<std::size_t>(ActionId::Afterburner)])
        if (chord.scancode != state.suppressed_scancode &&
            input::chord_held(chord, sources.devices.keyboard, sources.devices.mod))
            key = true;
    const bool pad = sources.pad_held(ActionId::Afterburner);
    const bool mouse = sources.mouse_binding_held(ActionId::Afterburner);
    const bool request = key || pad || mouse || double_tap || lever_zone;
    if (request == last_logged) return;
    last_logged = request;
    const bool lever = stick.throttle_absolute;
    const float position = lever && stick.lever_range[1] != stick.lever_range[0]
                               ? lever_position(stick.lever_raw, stick.lever_range[0], stick.lever_range[1])
                               : 0.0f;
    sim::log_message(sim::LogSeverity::kTrace, "afterburner",
                     "%s: key=%d controller_button=%d mouse=%d stick_double_tap_or_pad=%d lever_zone=%d fitted=%d "
                     "pool=%.1f%% lever=%s raw=%d position=%.3f cal(zero=%d military=%d afterburner=%s%d) "
                     "calibrated=%d throttle_mode=%d",
                     request ? "engage" : "release", key, pad, mouse, double_tap, lever_zone,
                     state.afterburner_fitted, static_cast<double>(state.energy_pool_percent),
                     lever ? "absolute" : "none", stick.lever_raw, static_cast<double>(position), stick.lever_range[0],
                     stick.lever_range[1], stick.lever_detent ? "" : "none/", stick.lever_detent.value_or(0),
                     stick.lever_calibrated, g_iThrottleAxisMode);
}

}  // namespace

float lever_position(std::int32_t raw, std::int32_t zero, std::int32_t military) {
    if (military == zero) return 0.0f;
    return static_cast<float>(raw - zero) / static_cast<float>(military - zero);
}

float lever_speed_value(float position) {
    if (position < 0.02f) return 0.0f;
    return position > 1.0f ? 1.0f : position;
}

LeverOutput flight_throttle_lever_step(FlightState& state, const FlightJoystickReading& stick, bool wheel_open) {
    LeverOutput out;
    if (!stick.throttle_absolute || wheel_open) {
        state.lever_armed = false;
        state.lever_moved = false;
        return out;
    }
    const float p = lever_position(stick.lever_raw, stick.lever_range[0], stick.lever_range[1]);
    if (stick.lever_detent && stick.lever_range[1] != stick.lever_range[0]) {
        // With d the detent's position, the zone starts at d - (d - 1) / 4 and ends below
        // d - (d - 1) / 2; compared in whole raw units so a lever exactly on an edge counts.
        const std::int64_t span = std::int64_t{stick.lever_range[1]} - stick.lever_range[0];
        const std::int64_t r = std::int64_t{stick.lever_raw} - stick.lever_range[0];
        const std::int64_t t = std::int64_t{*stick.lever_detent} - stick.lever_range[0];
        const std::int64_t sign = span > 0 ? 1 : -1;
        if (!state.lever_in_afterburner_zone) {
            state.lever_in_afterburner_zone = 4 * r * sign >= (3 * t + span) * sign;
        } else if (2 * r * sign < (t + span) * sign) {
            state.lever_in_afterburner_zone = false;
        }
    } else {
        state.lever_in_afterburner_zone = false;
    }
    if (!state.lever_armed || state.lever_overridden) {
        state.lever_armed = true;
        state.lever_arm_position = p;
        state.lever_overridden = false;
        state.lever_moved = false;
        return out;
    }
    if (!state.lever_moved && std::fabs(p - state.lever_arm_position) > 0.02f) state.lever_moved = true;
    if (!state.lever_moved) return out;
    out.speed = lever_speed_value(p);
    out.afterburner = state.lever_in_afterburner_zone;
    return out;
}

MouseAxes classic_mouse_axes(float dx, float dy) {
    MouseAxes axes;
    axes.yaw = clamp1(std::trunc(dx / 10.0f));
    axes.pitch = clamp1(-std::trunc(dy / 3.0f) / 32.0f);
    return axes;
}

MouseAxes modern_mouse_axes(float dx, float dy, int sensitivity) {
    const float s = static_cast<float>(sensitivity) / 5.0f;
    return {sim::modern_mouse_axis(s * dy, 100.0f), sim::modern_mouse_axis(s * dx, 320.0f)};
}

FlightControlFrame read_flight_controls(FlightState& state, const FlightDeviceSnapshot& devices) {
    const bool classic = g_iExperienceMode == 0;
    if (state.suppressed_scancode != 0) {
        const auto code = static_cast<std::size_t>(state.suppressed_scancode);
        if (code >= devices.keyboard.size() || devices.keyboard[code] == 0) state.suppressed_scancode = 0;
    }
    const Sources sources{state, devices};
    const bool wheel_open = sources.wheel_open();
    const FlightJoystickReading& stick = devices.stick;
    const bool stick_present = stick.present;
    const bool joystick = sources.joystick_device();
    const bool stick_used = joystick && stick_present && !wheel_open;

    SourceOutput s;
    if (stick_used) {
        s = stick_step(state, stick, devices.frame_time);
    } else {
        state.double_tap_timer = 0.0f;
        state.double_tap_first = false;
        state.double_tap_released = false;
    }
    const LeverOutput lever = flight_throttle_lever_step(state, stick, wheel_open);
    const SourceOutput m = mouse_step(state, devices, classic);

    FlightControlFrame frame;
    const float key_pitch = sources.axis(ActionId::PitchNoseUp, ActionId::PitchNoseDown, false);
    const float key_yaw = sources.axis(ActionId::YawLeft, ActionId::YawRight, true);
    const float key_roll = sources.axis(ActionId::RollLeft, ActionId::RollRight, true);
    if (!classic) {
        frame.pitch = clamp1(key_pitch + m.pitch + s.pitch);
        frame.yaw = clamp1(key_yaw + m.yaw + s.yaw);
        frame.roll = clamp1(key_roll + m.roll + s.roll);
    } else if (g_iOptionsInputDevice == kDeviceMouse) {
        frame.pitch = m.pitch;
        frame.yaw = m.yaw;
        frame.roll = m.roll;
    } else if (joystick && stick_present) {
        const bool pads = !wheel_open;
        frame.roll = clamp1(s.roll + (pads ? sources.pad_axis(ActionId::RollLeft, ActionId::RollRight) : 0.0f));
        frame.pitch = clamp1(s.pitch + (pads ? sources.pad_axis(ActionId::PitchNoseUp, ActionId::PitchNoseDown) : 0.0f));
        frame.yaw = clamp1(s.yaw + (pads ? sources.pad_axis(ActionId::YawLeft, ActionId::YawRight) : 0.0f));
    } else {
        frame.pitch = key_pitch;
        frame.yaw = key_yaw;
        frame.roll = key_roll;
    }
    frame.throttle_change = s.throttle_change + m.throttle_change;
    frame.lever_speed = lever.speed;

    const bool stick_afterburner = s.double_tap;
    frame.afterburner_request =
        (sources.held(ActionId::Afterburner) || stick_afterburner || lever.afterburner) && state.afterburner_fitted;
    trace_afterburner(state, sources, stick, stick_afterburner, lever.speed.has_value() && lever.afterburner);

    frame.fire = sources.held(ActionId::FireGuns) || m.fire || s.fire;

    const bool key_launch = sources.key_held(ActionId::FireOrdnance);
    const bool launch_source = key_launch || m.launch || s.launch || sources.pad_held(ActionId::FireOrdnance) ||
                               sources.mouse_binding_held(ActionId::FireOrdnance);
    frame.launch = (key_launch && !state.trigger_latch) || (launch_source && !state.prev_fire_button);
    state.prev_fire_button = launch_source;
    state.trigger_latch = key_launch;
    frame.launch_held = launch_source;
    return frame;
}

sim::ShipControlInput neutral_ship_control_input() { return sim::ShipControlInput{}; }

std::uint8_t control_lock_byte(FlightState& state, const ControlLaunchWindow& window) {
    if (state.local_combat || window.ordnance == nullptr) return state.target_locked ? 1 : 0;
    for (const sim::Projectile& round : state.fire_state.projectiles) {
        if (!round.active || round.ordnance_index < 0 || !round.player_round) continue;
        if (round.kind != sim::kRoundMissile && round.kind != sim::kRoundTorpedo) continue;
        if (round.spawn_time_ns <= window.after_ns || round.spawn_time_ns > window.until_ns) continue;
        if (static_cast<std::size_t>(round.ordnance_index) >= window.ordnance->size()) continue;
        const guns::MissileType& type = (*window.ordnance)[static_cast<std::size_t>(round.ordnance_index)];
        if (!sim::record_decodes(type)) continue;
        const bool keyed = state.net_lock_kind == 1 && state.net_lock_complete &&
                           state.net_lock_target == state.target_id && state.net_lock_ordnance == type.id;
        if (ordnance_is_torpedo(type) || keyed) {
            state.target_locked = false;
            return 0;
        }
    }
    return state.target_locked ? 1 : 0;
}

sim::ShipControlInput make_ship_control_input(FlightState& state, const FlightControlFrame& frame,
                                              const ControlLaunchWindow& window) {
    sim::ShipControlInput record;
    if (state.ship_alive) {
        record.pitch = frame.pitch;
        record.roll = frame.roll;
        record.yaw = frame.yaw;
        record.set_speed = state.set_speed;
        record.afterburner = state.afterburner_on ? 1 : 0;
        record.flag_a = frame.fire ? 1 : 0;
        record.flag_b = frame.launch ? 1 : 0;
        record.gun_toggles = 0;
        for (std::size_t i = 0; i < 8; ++i)
            if (state.gun_toggles[i] != 0) record.gun_toggles |= static_cast<std::uint8_t>(1u << i);
        record.turret_gun_toggles = 0;
        for (std::size_t seat = 0; seat < 8; ++seat)
            for (std::size_t p = 0; p < 2; ++p)
                if (state.turret_gun_toggles[seat][p] != 0)
                    record.turret_gun_toggles |= static_cast<std::uint16_t>(1u << (2 * seat + p));
        const std::int32_t ordnance = state.selected_ordnance;
        record.ordnance = ordnance >= 1 && ordnance <= 254 ? static_cast<std::uint8_t>(ordnance) : 0xFF;
        const std::int32_t seat = state.camera_view - 4;
        record.turret_seat =
            seat >= 0 && seat <= 7 && seat < state.turret_seat_count ? static_cast<std::uint8_t>(seat) : 0xFF;
        record.target = state.target_id;
        record.target_locked = control_lock_byte(state, window);
    } else {
        record = neutral_ship_control_input();
    }
    state.last_control_input = record;
    return record;
}

}  // namespace voidhaul::screens
