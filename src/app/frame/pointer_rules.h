#pragma once

#include <cstdint>

// The pointer phase's decisions over plain data: who owns the pointer, the F8/F9 mouse-look
// gate and the process-wide switches it drives, the key cursor's stepping, and the fixed hit
// areas of the title and options screens.
namespace voidhaul::app {

// ---- Ownership: toolkit surfaces, then movies and conversations, then the flight view ----

struct PointerClaimInputs {
    bool overlay_open = false;  // the settings and debug overlay
    bool toolkit_window_open = false;
    bool intro_playing = false;
    bool modal_midgame = false;
    bool conversation_running = false;
    bool conversation_prompt_choosing = false;  // the conversation waits for the player's pick
    bool flight_screen = false;
    bool flight_cutscene = false;  // a modal midgame, a fly-by or the death sequence
};

struct PointerClaims {
    bool toolkit = false;
    bool movie = false;  // a movie or conversation
    bool flight_view = false;
};

enum class PointerOwner : std::uint8_t { Toolkit, Movie, FlightView, Scene };

PointerClaims pointer_claims(const PointerClaimInputs& in);
// The first claim in the order toolkit, movie or conversation, flight view; else the scene.
PointerOwner pointer_owner(const PointerClaims& claims);

// The system cursor: shown outside the canvas, hidden over it; a movie, conversation or the
// flight view hides it unless a toolkit surface has the pointer.
struct CursorDecision {
    bool show = true;
    bool inside_canvas = false;
};
CursorDecision cursor_decision(const PointerClaims& claims, bool have_pointer_picture, float norm_x, float norm_y);

// ---- F8/F9 mouse look ----

struct MouseLookGateInputs {
    std::int32_t external_camera_mode = 0;  // 1 chase and 2 theater are the F8/F9 cameras
    bool classic = false;
    bool flight_screen = false;
    bool flight_cutscene = false;
    bool jump_sequence = false;
    bool conversation = false;
    bool toolkit = false;
};

// 0 on, 1 to 7 the reasons it is off, in the order they are tested.
std::int32_t mouse_look_gate(const MouseLookGateInputs& in);
// The gate line's text after "F8/F9 mouse look ": "on (...)" or "off (...)".
const char* mouse_look_gate_text(std::int32_t gate, bool pointer_warping);

// The look's switches. SDL2's relative mouse mode is process-wide, so it is set only when the
// gate changes, never per frame.
struct MouseLookControl {
    std::int32_t gate = -1;  // unset: the first frame always decides and logs
    bool relative_on = false;
    bool warping = false;
};

struct MouseLookActions {
    bool gate_changed = false;
    bool set_relative = false;    // call the relative-mode switch with relative_value
    bool relative_value = false;
    bool start_warping = false;   // grab the mouse and warp to the centre
    bool stop_warping = false;    // give the grab back to mouse flight
};

// Applies a new gate: the actions tell which switches to call; the control is updated as if
// they succeeded.
MouseLookActions mouse_look_gate_step(MouseLookControl& control, std::int32_t gate, bool pointer_warping);

// ---- Key cursor ----

// 60 ticks a second from milliseconds of the game clock: ((ms * 60) >> 3) / 125.
std::int64_t pointer_ticks_from_ms(std::uint64_t ms);

struct KeyCursorClock {
    std::int64_t last_step = 0;
    std::int32_t interval = 5;
};

struct KeyCursorHeld {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// Runs the due steps at tick `now` (at most 8): 3 canvas pixels a step, up before down and
// left before right, within 0..319 and 0..199. Each step that moves makes the next one a tick
// sooner (at least 1); a step that moves nothing puts the interval back to 5. A frame more
// than 8 ticks behind counts the next step from now. True when the position changed.
bool key_cursor_steps(KeyCursorClock& clock, std::int64_t now, const KeyCursorHeld& held, std::int32_t& x,
                      std::int32_t& y);

// ---- Joystick cursor ----

struct JoystickCursorState {
    std::int64_t last_step = 0;  // ticks of 60 a second
    std::int32_t interval = 5;
    std::int32_t next_interval = 5;
    bool left_down = false;
    bool right_down = false;
};

struct JoystickCursorStep {
    std::int32_t left_event = -1;  // -1 none, 0 up, 1 down
    std::int32_t right_event = -1;
    bool move = false;
    std::int32_t dx = 0;  // canvas pixels
    std::int32_t dy = 0;
};

// One frame of the stick as a pointer: a due step either changes the left button (and moves
// nothing) or moves 3 pixels along each deflected axis, sooner the further the stick leans
// (5 - max(|x|, |y|) / 8 ticks); the right button follows the stick's at once.
JoystickCursorStep joystick_cursor_step(JoystickCursorState& state, std::int64_t now, std::int32_t x, std::int32_t y,
                                        bool left, bool right);
// The cursor stops running: buttons still down are released and the timing restarts.
JoystickCursorStep joystick_cursor_stop(JoystickCursorState& state);

// ---- Fixed hit areas (canvas pixels) ----

// The options screen's areas 0 to 9 (first match), or -1.
std::int32_t options_area_at(float x, float y);
// The title screen's bottom buttons 0 to 3, or -1.
std::int32_t title_button_at(float x, float y, bool new_game_available);

}  // namespace voidhaul::app
