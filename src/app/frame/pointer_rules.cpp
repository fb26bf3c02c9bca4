#include "app/frame/pointer_rules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace voidhaul::app {

PointerClaims pointer_claims(const PointerClaimInputs& in) {
    PointerClaims c;
    c.toolkit = in.overlay_open || in.toolkit_window_open;
    const bool conversation_holds = in.conversation_running && !in.conversation_prompt_choosing;
    c.movie = in.intro_playing || in.modal_midgame || conversation_holds;
    c.flight_view = in.flight_screen || in.flight_cutscene;
    return c;
}

PointerOwner pointer_owner(const PointerClaims& c) {
    if (c.toolkit) return PointerOwner::Toolkit;
    if (c.movie) return PointerOwner::Movie;
    if (c.flight_view) return PointerOwner::FlightView;
    return PointerOwner::Scene;
}

CursorDecision cursor_decision(const PointerClaims& c, bool have_pointer_picture, float x, float y) {
    CursorDecision d;
    if (!have_pointer_picture || c.toolkit || c.movie) {
        d.show = c.toolkit || !(c.movie || c.flight_view);
        return d;
    }
    if (c.flight_view) {
        d.show = false;
        return d;
    }
    d.inside_canvas = x >= 0 && x <= 1 && y >= 0 && y <= 1;
    d.show = !d.inside_canvas;
    return d;
}

std::int32_t mouse_look_gate(const MouseLookGateInputs& in) {
    if (in.external_camera_mode != 1 && in.external_camera_mode != 2) return 1;
    if (in.classic) return 2;
    if (!in.flight_screen) return 3;
    if (in.flight_cutscene) return 4;
    if (in.jump_sequence) return 5;
    if (in.conversation) return 6;
    if (in.toolkit) return 7;
    return 0;
}

const char* mouse_look_gate_text(std::int32_t gate, bool pointer_warping) {
    switch (gate) {
        case 0: return pointer_warping ? "on (Mouse Relative Warp: pointer warping)" : "on (SDL relative mouse mode)";
        case 1: return "off (no F8/F9 camera up)";
        case 2: return "off (Classic)";
        case 3: return "off (not the flight screen)";
        case 4: return "off (a flight cutscene)";
        case 5: return "off (the jump sequence)";
        case 6: return "off (a conversation)";
        case 7: return "off (a Nuklear surface has the mouse: debug overlay or a menu)";
        default: return "off";
    }
}

MouseLookActions mouse_look_gate_step(MouseLookControl& control, std::int32_t gate, bool pointer_warping) {
    MouseLookActions a;
    if (gate == control.gate) return a;
    a.gate_changed = true;
    control.gate = gate;
    if (gate == 0 && pointer_warping) {
        a.set_relative = true;
        a.relative_value = false;
        a.start_warping = true;
        control.relative_on = false;
        control.warping = true;
        return a;
    }
    if (gate == 0) {
        a.set_relative = true;
        a.relative_value = true;
        control.relative_on = true;
        return a;
    }
    if (control.warping) {
        a.stop_warping = true;
        control.warping = false;
    }
    if (control.relative_on) {
        a.set_relative = true;
        a.relative_value = false;
        control.relative_on = false;
    }
    return a;
}

std::int64_t pointer_ticks_from_ms(std::uint64_t ms) { return static_cast<std::int64_t>(((ms * 60) >> 3) / 125); }

bool key_cursor_steps(KeyCursorClock& clock, std::int64_t now, const KeyCursorHeld& held, std::int32_t& x,
                      std::int32_t& y) {
    bool changed = false;
    for (int steps = 0; steps < 8 && now >= clock.last_step + clock.interval; ++steps) {
        clock.last_step += clock.interval;
        const std::int32_t old_x = x, old_y = y;
        if (held.up) y = std::max(0, y - 3);
        if (held.down) y = std::min(199, y + 3);
        if (held.left) x = std::max(0, x - 3);
        if (held.right) x = std::min(319, x + 3);
        const bool moved = x != old_x || y != old_y;
        changed = changed || moved;
        clock.interval = moved ? std::max(1, clock.interval - 1) : 5;
    }
    if (now - clock.last_step > 8) clock.last_step = now;
    return changed;
}

JoystickCursorStep joystick_cursor_step(JoystickCursorState& st, std::int64_t now, std::int32_t x, std::int32_t y,
                                        bool left, bool right) {
    JoystickCursorStep r;
    if (now >= st.last_step + st.interval) {
        st.last_step = now;
        st.interval = st.next_interval;
        if (left != st.left_down) {
            st.left_down = left;
            r.left_event = left ? 1 : 0;
        } else if (x == 0 && y == 0) {
            st.next_interval = 5;
        } else {
            st.next_interval = 5 - std::max(std::abs(x), std::abs(y)) / 8;
            r.move = true;
            r.dx = x > 0 ? 3 : x < 0 ? -3 : 0;
            r.dy = y > 0 ? 3 : y < 0 ? -3 : 0;
        }
    }
    if (right != st.right_down) {
        st.right_down = right;
        r.right_event = right ? 1 : 0;
    }
    return r;
}

JoystickCursorStep joystick_cursor_stop(JoystickCursorState& st) {
    JoystickCursorStep r;
    if (!st.left_down && !st.right_down) return r;
    if (st.left_down) r.left_event = 0;
    if (st.right_down) r.right_event = 0;
    st = {};
    return r;
}

namespace {

struct Area {
    float x0, y0, x1, y1;
};
constexpr Area kOptionsAreas[] = {{15, 21, 109, 66},   {103, 31, 220, 53},  {213, 21, 308, 66},  {15, 69, 99, 100},
                                  {223, 69, 308, 100}, {15, 119, 116, 171}, {108, 146, 215, 171}, {207, 118, 306, 171},
                                  {0, 181, 160, 195},  {160, 181, 315, 196}};

}  // namespace

std::int32_t options_area_at(float x, float y) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(kOptionsAreas)); ++i) {
        const Area& a = kOptionsAreas[i];
        if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) return i;
    }
    return -1;
}

std::int32_t title_button_at(float x, float y, bool new_game_available) {
    if (y < 182 || y > 194) return -1;
    if (new_game_available && x >= 10 && x <= 85) return 0;
    if (x >= (new_game_available ? 85.0f : 84.0f) && x <= 160) return 1;
    if (x > 160 && x <= 236) return 2;
    if (x > 236 && x <= 310) return 3;
    return -1;
}

}  // namespace voidhaul::app
