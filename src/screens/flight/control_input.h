#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "formats/tables/guns.h"
#include "input/input_actions.h"
#include "screens/flight/joystick_axes.h"
#include "screens/flight/state.h"
#include "sim/ship/control.h"

// One frame of the pilot's devices turned into the ship's control record, the record a
// multiplayer client sends. Keys, mouse, stick or pad and the throttle lever count by the
// experience mode and the input device setting; the control wheel and text entry take the
// devices away from flight. The record depends only on the flight state and the snapshot of
// the devices, so a replayed snapshot sequence gives the same records. Main thread.
namespace voidhaul::screens {

// What flight reads of the devices in one frame.
struct FlightDeviceSnapshot {
    std::span<const std::uint8_t> keyboard;  // key-down flags by scancode
    std::uint16_t mod = 0;
    std::uint32_t mouse_buttons = 0;  // bit n-1 for button n
    float mouse_x = 0.0f;             // window units
    float mouse_y = 0.0f;
    float window_width = 0.0f;
    float window_height = 0.0f;
    bool window = false;
    float mouse_centre_x = 0.5f;  // the steering centre as window fractions
    float mouse_centre_y = 0.5f;
    float third_person_origin_y = 0.0f;  // the third-person camera's steering origin height
    // A controller holds the action; the flag asks to ignore the wheel's side pad.
    std::function<bool(input::ActionId, bool side_pad)> pad_action;
    FlightJoystickReading stick;
    float frame_time = 0.0f;
    bool autopilot_on = false;
    bool player_object = false;
};

// The frame's reading before the energy step and the motion use it.
struct FlightControlFrame {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float throttle_change = 0.0f;     // set-speed change asked by the stick or the mouse
    std::optional<float> lever_speed;  // 0-1 of the maximum, from a followed lever
    bool afterburner_request = false;
    bool fire = false;
    bool launch = false;       // this frame's launch edge
    bool launch_held = false;  // any launch source on
};

inline constexpr float kDoubleTapSeconds = 0.4132f;

// The lever position p from its calibration; an uncalibrated lever gives 0.
float lever_position(std::int32_t raw, std::int32_t zero, std::int32_t military);
// 0 below 0.02, 1 above 1.
float lever_speed_value(float position);

struct LeverOutput {
    std::optional<float> speed;
    bool afterburner = false;
};
// Arms, follows or ignores the lever, and keeps its afterburner zone.
LeverOutput flight_throttle_lever_step(FlightState& state, const FlightJoystickReading& stick, bool wheel_open);

struct MouseAxes {
    float pitch = 0.0f;
    float yaw = 0.0f;
};
// Offsets in virtual pixels from the steering centre.
MouseAxes classic_mouse_axes(float dx, float dy);
MouseAxes modern_mouse_axes(float dx, float dy, int sensitivity);

// Reads the devices for this frame (grabbing or letting go of the mouse as mouse flight
// starts or ends).
FlightControlFrame read_flight_controls(FlightState& state, const FlightDeviceSnapshot& devices);

// What the lock byte of a multiplayer session looks at besides the flight state: the ordnance
// catalogue and this frame's time window (after the previous frame's clock, up to this one's).
struct ControlLaunchWindow {
    const std::vector<guns::MissileType>* ordnance = nullptr;
    std::uint64_t after_ns = 0;
    std::uint64_t until_ns = 0;
};

// The lock byte: `target_locked`, except in a multiplayer session (no local combat) when one
// of the player's decoding missiles or torpedoes left in the window spends the lock (a torpedo,
// or the ordnance of the server's complete decode lock on the target); `target_locked` is then
// cleared and the byte is 0.
std::uint8_t control_lock_byte(FlightState& state, const ControlLaunchWindow& window);

// The record of the frame from the reading and the flight state (after the energy step); the
// neutral record without a live ship. Kept in `last_control_input` either way.
sim::ShipControlInput make_ship_control_input(FlightState& state, const FlightControlFrame& frame,
                                              const ControlLaunchWindow& window = {});

// Without a live ship: no axes or buttons, every gun switch on, no ordnance, seat or target.
sim::ShipControlInput neutral_ship_control_input();

}  // namespace voidhaul::screens
