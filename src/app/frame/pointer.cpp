#include <algorithm>
#include <cmath>

#include "app/client_app.h"
#include "app/frame/pointer_rules.h"
#include "input/graphics_settings.h"
#include "input/input_actions.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/keyboard.h"
#include "platform/sdl/keys.h"
#include "screens/flight/joystick_axes.h"
#include "ui/controls_settings.h"
#include "ui/fleet_selector.h"
#include "ui/mod_ship_dealer.h"
#include "ui/notification_center.h"
#include "ui/portrait_picker.h"
#include "ui/save_delete_confirm.h"

using namespace voidhaul;

namespace {

constexpr std::uint64_t kDiagnosticsPeriodNs = 1'000'000'000;
std::uint64_t g_last_report_ns = 0;
// The key cursor's synthetic clicks carry "KEYB" as their mouse id.
constexpr std::uint32_t kKeyCursorMouseId = 0x4B455942u;

bool toolkit_window_open() {
    return ui::controls_settings_visible() || ui::fleet_selector_visible() || ui::portrait_picker_visible() ||
           ui::mod_ship_dealer_visible() || ui::notification_center_visible() || ui::save_delete_confirm_visible();
}

bool action_held(input::ActionId action) {
    const input::BindingTable& table = input::active_bindings();
    const auto keyboard = platform::sdl::keyboard_state();
    const std::uint16_t mod = platform::sdl::mod_state();
    for (const input::KeyChord& chord : table.keys[static_cast<std::size_t>(action)])
        if (input::chord_held(chord, keyboard, mod)) return true;
    return input::mouse_action_held(table, action, platform::sdl::mouse_button_mask());
}

void post_button(std::uint32_t mouse_id, std::uint8_t button, bool down, float x, float y) {
    platform::sdl::Event e;
    e.type = down ? platform::sdl::EventType::MouseButtonDown : platform::sdl::EventType::MouseButtonUp;
    e.timestamp_ns = platform::ticks_ns();
    e.mouse.which = mouse_id;
    e.mouse.button = button;
    e.mouse.down = down;
    e.mouse.clicks = 1;
    e.mouse.x = x;
    e.mouse.y = y;
    platform::sdl::post_event(e);
}

}  // namespace

// The per-frame half of pointer handling: the pointer over the canvas, who owns it, the key
// cursor, the system cursor, the F8/F9 look's gate and the pressed items of the menu screens.
// The events themselves are read by the event phase.
void ClientApp::pointer_paths(app::FrameArgs& args, app::FrameLocals& locals) {
    app::FramePhaseState& st = frame_phases;
    const screens::LetterboxRect& rect = locals.window_letterbox;
    float mouse_x = 0, mouse_y = 0;
    platform.mouse_state(&mouse_x, &mouse_y);

    // Step 1: the pointer over the canvas, held on a tracked pixel after a key or stick move.
    locals.pointer_u = rect.width > 0 ? (mouse_x - static_cast<float>(rect.x)) / static_cast<float>(rect.width) : -1;
    locals.pointer_v = rect.height > 0 ? (mouse_y - static_cast<float>(rect.y)) / static_cast<float>(rect.height) : -1;
    app::PointerTracker& t = st.tracker;
    const auto from_tracker = [&] {
        locals.pointer_u = (static_cast<float>(t.pixel_x) + 0.5f) / 320.0f;
        locals.pointer_v = (static_cast<float>(t.pixel_y) + 0.5f) / 200.0f;
    };
    if (rect.width > 0 && rect.height > 0) {
        const bool same_viewport = t.viewport_x == rect.x && t.viewport_y == rect.y && t.viewport_width == rect.width &&
                                   t.viewport_height == rect.height;
        if (t.on && same_viewport && std::fabs(mouse_x - t.warped_x) <= 1.0f && std::fabs(mouse_y - t.warped_y) <= 1.0f) {
            from_tracker();
        } else {
            t.on = false;
            t.viewport_x = static_cast<float>(rect.x);
            t.viewport_y = static_cast<float>(rect.y);
            t.viewport_width = static_cast<float>(rect.width);
            t.viewport_height = static_cast<float>(rect.height);
            t.pixel_x = std::clamp(static_cast<std::int32_t>(std::floor((mouse_x - t.viewport_x) * 320.0f / t.viewport_width)), 0, 319);
            t.pixel_y = std::clamp(static_cast<std::int32_t>(std::floor((mouse_y - t.viewport_y) * 200.0f / t.viewport_height)), 0, 199);
            t.pixel_valid = true;
        }
    } else if (t.on) {
        from_tracker();
    }

    // Step 2: the pointer picture, drawn only while mouse flight holds the grab.
    const bool have_pointer_picture = st.pointer_picture.has_value();
    locals.pointer_callback.bind([this, &locals]() -> const screens::GpuDrawItem* {
        app::FramePhaseState& phases = frame_phases;
        if (g_iExperienceMode == 0 || flight.mouse_grabbed == 0 || !phases.pointer_picture) return nullptr;
        phases.pointer_item = *phases.pointer_picture;
        phases.pointer_item.x = 320.0f * locals.pointer_u;
        phases.pointer_item.y = 200.0f * locals.pointer_v;
        return &phases.pointer_item;
    });

    // Step 4: ownership.
    const bool on_flight = flight_screen >= 0 && current_screen == flight_screen;
    const bool cutscene = modal_midgame.running || flyby || death;
    app::PointerClaimInputs claim_in;
    claim_in.overlay_open = debug_overlay_visible(debug_overlay);
    claim_in.toolkit_window_open = toolkit_window_open();
    claim_in.intro_playing = args.intro_running;
    claim_in.modal_midgame = modal_midgame.running;
    claim_in.conversation_running = conversation.active;
    claim_in.conversation_prompt_choosing = conversation.prompt_waiting;
    claim_in.flight_screen = on_flight;
    claim_in.flight_cutscene = cutscene;
    const app::PointerClaims claims = app::pointer_claims(claim_in);
    const bool focused = window && platform::sdl::window_has_keyboard_focus(window);

    // Step 5: the stick as a pointer on the menu and base screens.
    const bool scene_owns = app::pointer_owner(claims) == app::PointerOwner::Scene;
    const std::int64_t now_ticks = app::pointer_ticks_from_ms(GameTicksNS() / 1'000'000);
    {
        screens::MenuCursorJoystick stick;
        const bool stick_runs =
            scene_owns && !joycal.active && focused && screens::read_menu_cursor_joystick(stick, g_iExperienceMode == 0);
        const app::JoystickCursorStep step =
            stick_runs ? app::joystick_cursor_step(st.joystick_cursor, now_ticks, stick.x, stick.y, stick.button_a,
                                                   stick.button_b)
                       : app::joystick_cursor_stop(st.joystick_cursor);
        if (stick_runs) st.cursor_controller = stick.device;
        if (step.left_event >= 0) post_button(0, 1, step.left_event == 1, mouse_x, mouse_y);
        if (step.right_event >= 0) post_button(0, 3, step.right_event == 1, mouse_x, mouse_y);
        if (step.move && rect.width > 0 && rect.height > 0) {
            move_pointer_to_canvas(static_cast<float>(t.pixel_x + step.dx), static_cast<float>(t.pixel_y + step.dy),
                                   rect);
            from_tracker();
        }
    }

    // Step 6: the key cursor on the menu and base screens.
    app::KeyCursorState& kc = st.key_cursor;
    const bool classic = g_iExperienceMode == 0;
    const bool key_cursor_active = scene_owns && !joycal.active &&
                                   current_screen != 11 && !(classic && conversation.active) &&
                                   !flight.text_input_active && focused;
    if (!key_cursor_active) {
        if (kc.active) kc = {};
    } else {
        if (!kc.active) {
            kc.active = true;
            kc.released_since_active = false;
        }
        using input::ActionId;
        const bool alt = (platform.mod_state() & platform::sdl::keymod::kAlt) != 0;
        app::KeyCursorHeld held;
        bool click = false, right_click = false;
        if (classic) {
            namespace sc = platform::sdl::scancode;
            held = {!alt && platform.key_down(sc::kUp), !alt && platform.key_down(sc::kDown),
                    !alt && platform.key_down(sc::kLeft), !alt && platform.key_down(sc::kRight)};
            click = !alt && platform.key_down(sc::kReturn);
        } else {
            held = {action_held(ActionId::CursorUp), action_held(ActionId::CursorDown),
                    action_held(ActionId::CursorLeft), action_held(ActionId::CursorRight)};
            const std::int32_t pad = st.cursor_controller;
            click = action_held(ActionId::CursorClick) || input::controller_action_active(ActionId::CursorClick, pad);
            right_click = action_held(ActionId::CursorRightClick) ||
                          input::controller_action_active(ActionId::CursorRightClick, pad);
        }
        std::int32_t x = t.pixel_x, y = t.pixel_y;
        if (app::key_cursor_steps(kc.clock, now_ticks, held, x, y) && rect.width > 0 && rect.height > 0) {
            move_pointer_to_canvas(static_cast<float>(x), static_cast<float>(y), rect);
            from_tracker();
        }
        if (!click && !right_click) kc.released_since_active = true;
        if (kc.released_since_active) {
            if (click != kc.left_down) post_button(kKeyCursorMouseId, 1, click, mouse_x, mouse_y);
            if (right_click != kc.right_down) post_button(kKeyCursorMouseId, 3, right_click, mouse_x, mouse_y);
            kc.left_down = click;
            kc.right_down = right_click;
        }
    }

    // Step 7: the system cursor, switched only when its state changes.
    const app::CursorDecision cursor =
        app::cursor_decision(claims, have_pointer_picture, locals.pointer_u, locals.pointer_v);
    locals.pointer_in_canvas = cursor.inside_canvas;
    if (window && cursor.show != st.cursor_shown) {
        st.cursor_shown = cursor.show;
        platform.show_cursor(cursor.show);
    }

    // Step 8: the F8/F9 look's gate; the process-wide switches change only with it.
    app::MouseLookGateInputs gate_in;
    gate_in.external_camera_mode = flight.external_camera.mode;
    gate_in.classic = classic;
    gate_in.flight_screen = on_flight;
    gate_in.flight_cutscene = cutscene;
    gate_in.jump_sequence = jump_sequence;
    gate_in.conversation = conversation.active;
    gate_in.toolkit = claims.toolkit;
    const bool warp_mode = st.draw_settings.mouse_relative_warp;
    const std::int32_t gate = app::mouse_look_gate(gate_in);
    const app::MouseLookActions look = app::mouse_look_gate_step(st.mouse_look, gate, warp_mode);
    if (look.gate_changed)
        screens::log_message(screens::Info, "input", "F8/F9 mouse look %s%s", app::mouse_look_gate_text(gate, warp_mode),
                             "");
    if (look.set_relative) {
        if (!window) {
            if (look.relative_value)
                screens::log_message(screens::Warning, "input", "F8/F9 mouse look: no window for relative mouse mode");
        } else if (!platform.set_relative_mouse_mode(look.relative_value)) {
            screens::log_message(screens::Warning, "input", "F8/F9 mouse look: relative mouse mode %s failed: %s",
                                 look.relative_value ? "on" : "off", platform::sdl::sdl_error());
        }
        relative_mouse_on = st.mouse_look.relative_on;
    }
    if (look.start_warping) {
        if (!window) {
            screens::log_message(screens::Warning, "input", "F8/F9 mouse look: no window for pointer warping");
        } else {
            platform.set_mouse_grab(window, true);
            int w = 0, h = 0;
            platform::sdl::window_size(window, &w, &h);
            if (focused) warp_pointer(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
            screens::log_message(screens::Info, "input", "F8/F9 mouse look: pointer warping on (Mouse Relative Warp)");
        }
    }
    if (look.stop_warping) {
        if (window) platform.set_mouse_grab(window, flight.mouse_grabbed != 0);
        screens::log_message(screens::Info, "input", "F8/F9 mouse look: pointer warping off");
    }
    if (st.mouse_look.warping && window && focused) {
        int w = 0, h = 0;
        platform::sdl::window_size(window, &w, &h);
        if (std::fabs(mouse_x - w / 2.0f) > w / 4.0f || std::fabs(mouse_y - h / 2.0f) > h / 4.0f)
            warp_pointer(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    }

    // Step 12: the pressed items of the title and options screens while the left button is held.
    st.pressed_title = -1;
    st.pressed_options = -1;
    if (locals.pointer_in_canvas && !args.intro_running && left_held) {
        const float cx = 320.0f * locals.pointer_u, cy = 200.0f * locals.pointer_v;
        if (current_screen == 0) st.pressed_title = app::title_button_at(cx, cy, new_game_available());
        else if (options_screen >= 0 && current_screen == options_screen) st.pressed_options = app::options_area_at(cx, cy);
    }

    // The event tallies are read once a second (their report lines come with the input
    // diagnostics) and cleared.
    const std::uint64_t now_ns = platform::ticks_ns();
    if (now_ns - g_last_report_ns < kDiagnosticsPeriodNs) return;
    g_last_report_ns = now_ns;
    event_tally = {};
    mouse_look_tally = {};
}
