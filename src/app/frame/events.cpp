#include <cmath>

#include "app/client_app.h"
#include "input/debug_overlay_key.h"
#include "input/graphics_settings.h"
#include "input/text_input.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/keys.h"
#include "ui/controls_settings.h"
#include "ui/mod_ship_dealer.h"
#include "ui/save_delete_confirm.h"

using namespace voidhaul;
using platform::sdl::Event;
using platform::sdl::EventType;

namespace {

void tally(app::EventTally& t, const Event& e) {
    ++t.all;
    switch (e.type) {
        case EventType::WindowShown: ++t.window_shown; break;
        case EventType::WindowHidden: ++t.window_hidden; break;
        case EventType::WindowMinimized: ++t.window_minimised; break;
        case EventType::WindowRestored: ++t.window_restored; break;
        case EventType::WindowExposed: ++t.window_exposed; break;
        case EventType::WindowOccluded: ++t.window_occluded; break;
        case EventType::MouseEnter: ++t.mouse_enter; break;
        case EventType::MouseLeave: ++t.mouse_leave; break;
        case EventType::WindowFocusGained: ++t.focus_gained; break;
        case EventType::WindowFocusLost: ++t.focus_lost; break;
        case EventType::KeyDown: ++t.key_down; break;
        case EventType::KeyUp: ++t.key_up; break;
        case EventType::TextInput: ++t.text_input; break;
        case EventType::MouseMotion:
            ++t.motion;
            t.relative_x += e.mouse.xrel;
            t.relative_y += e.mouse.yrel;
            if (e.mouse.which != 0) ++t.motion_from_device;
            break;
        case EventType::MouseButtonDown: ++t.button_down; break;
        case EventType::MouseButtonUp: ++t.button_up; break;
        case EventType::MouseWheel: ++t.wheel; break;
        case EventType::MouseAdded: ++t.mouse_added; break;
        case EventType::MouseRemoved: ++t.mouse_removed; break;
        case EventType::GamepadAdded:
        case EventType::GamepadRemoved:
        case EventType::GamepadButtonDown:
        case EventType::GamepadButtonUp:
        case EventType::GamepadAxisMotion:
        case EventType::JoystickAdded:
        case EventType::JoystickRemoved:
        case EventType::JoystickButtonDown:
        case EventType::JoystickButtonUp:
        case EventType::JoystickAxisMotion:
        case EventType::JoystickHatMotion: ++t.pad; break;
        case EventType::FingerDown:
        case EventType::FingerUp:
        case EventType::FingerMotion:
        case EventType::FingerCanceled: ++t.touch; break;
        case EventType::Pen: ++t.pen; break;
        default: ++t.other; break;
    }
}

bool beyond_half_travel(std::int16_t value) { return value < -16384 || value > 16384; }

}  // namespace

void ClientApp::frame_events(app::FrameArgs& args, app::FrameLocals& locals) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "update.events");
    const std::int32_t camera = flight.external_camera.mode;
    locals.pointer_screen_flag =
        flight_screen >= 0 && current_screen == flight_screen && g_iExperienceMode != 0 && (camera == 1 || camera == 2);
    int window_width = 0, window_height = 0;
    if (recentre_mouse_look)
        if (platform::sdl::Window* w = VOIDHAULGetWindow()) platform::sdl::window_size(w, &window_width, &window_height);
    chat_frame(args.screen_busy);
    screens::frame_text_input(current_screen, mc, conversation.active || debug_overlay_visible(debug_overlay),
                              locals.window_letterbox);
    std::vector<Event> events;
    platform.poll_events(events);
    for (const Event& event : events) frame_event(args, locals, event, window_width, window_height);
}

void ClientApp::frame_event(app::FrameArgs& args, app::FrameLocals& locals, const Event& e, int window_width,
                            int window_height) {
    namespace sc = platform::sdl::scancode;
    const bool look = locals.pointer_screen_flag;
    const bool motion = e.type == EventType::MouseMotion;
    const bool is_virtual = e.key.keyboard_id == platform::sdl::kVirtualKeyboardId;
    tally(event_tally, e);

    if (motion && !first_motion_seen) {
        first_motion_seen = true;
        platform::sdl::Window* w = VOIDHAULGetWindow();
        screens::log_message(
            screens::Info, "input",
            "mouse diag: first mouse motion event of the main loop: screen %d, at %.0f,%.0f, rel %.1f,%.1f, mouse id "
            "%u (%s); window relative mode %s, keyboard focus %s, mouse focus %s",
            current_screen, e.mouse.x, e.mouse.y, e.mouse.xrel, e.mouse.yrel, e.mouse.which,
            e.mouse.which == 0 ? "ordinary pointer motion" : "a device's raw motion",
            w && platform::sdl::relative_mouse_mode() ? "on" : "off",
            platform::sdl::window_has_keyboard_focus(w) ? "game" : "not game",
            platform::sdl::window_has_mouse_focus(w) ? "game" : "not game");
    }

    switch (e.type) {
        case EventType::KeyDown:
            if (!is_virtual) last_input_kind = 1;
            break;
        case EventType::MouseMotion:
        case EventType::MouseButtonDown:
        case EventType::MouseWheel:
            last_input_kind = e.mouse.which == platform::sdl::kTouchMouseId ? 4 : 2;
            if (last_input_kind == 4) touch_seen = 1;
            break;
        case EventType::JoystickButtonDown:
        case EventType::GamepadButtonDown: last_input_kind = 3; break;
        case EventType::JoystickHatMotion:
            if (e.gamepad.value != 0) last_input_kind = 3;
            break;
        case EventType::JoystickAxisMotion:
        case EventType::GamepadAxisMotion:
            if (beyond_half_travel(e.gamepad.value)) last_input_kind = 3;
            break;
        case EventType::FingerDown:
        case EventType::FingerMotion:
            if (e.finger.touch_id != platform::sdl::kMouseTouchId && e.finger.touch_id != platform::sdl::kPenTouchId) {
                last_input_kind = 4;
                touch_seen = 1;
            }
            break;
        default: break;
    }

    if ((e.type == EventType::KeyDown || e.type == EventType::KeyUp) && !is_virtual && e.key.scancode >= 0 &&
        static_cast<std::size_t>(e.key.scancode) < keys_held_by_events.size())
        keys_held_by_events[static_cast<std::size_t>(e.key.scancode)] = e.type == EventType::KeyDown ? 1 : 0;
    else if (e.type == EventType::WindowFocusLost)
        keys_held_by_events.fill(0);

    voidhaul_text_input_note_event(e);

    if (motion) {
        if (look) ++mouse_look_tally.motion;
        warp_guard.drop_older(frame_counter);
        if (warp_guard.take_echo(e.mouse.x, e.mouse.y)) {
            if (look) ++mouse_look_tally.warp_echoes;
            return;
        }
    }

    InputHandleEvent(e);

    if (e.type == EventType::KeyDown && !is_virtual) {
        const std::int32_t code = e.key.scancode;
        if (!(code >= sc::kLeftCtrl && code <= sc::kRightGui) && code != sc::kMode)
            text_focus_guard = {true, false, screens::mc_text_target(current_screen, mc), frame_counter};
    } else if (e.type == EventType::TextInput && text_focus_guard.key_pending) {
        text_focus_guard.key_pending = false;
        const bool recent = frame_counter - text_focus_guard.frame <= 1;
        if (recent && (text_focus_guard.overlay_toggled ||
                       screens::mc_text_target(current_screen, mc) != text_focus_guard.text_target))
            return;
    }

    if (e.type == EventType::KeyDown && !e.key.repeat) {
        const input::DebugOverlayKey& key = input::active_debug_overlay_key();
        const bool flight_owns_key = g_iExperienceMode == 0 && flight_screen >= 0 && current_screen == flight_screen &&
                                     !debug_overlay_visible(debug_overlay) && key.builtin_default &&
                                     (e.key.mod & platform::sdl::keymod::kCtrl) == 0;
        if (input::debug_overlay_key_matches(key, e.key.scancode, e.key.mod) && !flight_owns_key) {
            debug_overlay_toggle(debug_overlay);
            if (text_focus_guard.key_pending) text_focus_guard.overlay_toggled = true;
            return;
        }
    }

    if (debug_overlay_handle_event(debug_overlay, e) || ui::controls_settings_handle_event(e)) {
        if (motion && look) ++mouse_look_tally.ui_taken;
        return;
    }
    if (chat_event(e, args.screen_busy)) return;
    if (control_wheel_event(e, args.screen_busy)) {
        if (motion && look) ++mouse_look_tally.ui_taken;
        return;
    }
    if (servers_event(e, args.screen_busy)) return;

    const bool button = e.type == EventType::MouseButtonDown || e.type == EventType::MouseButtonUp;
    if (button && e.mouse.button == 1) {
        bool inside = false;
        if (options_screen >= 0 && current_screen == options_screen && !joycal.active && g_iExperienceMode != 0)
            if (const auto point = window_to_canvas(e.mouse.x, e.mouse.y))
                inside = screens::title_notice_hit(screens::options_settings_link(), point->first, point->second);
        const std::int32_t code = screens::options_settings_link_button(e.type == EventType::MouseButtonDown, inside);
        if (code == 2) ui::controls_settings_open();
        if (code != 0) return;
    } else if (motion) {
        bool counts = relative_mouse_on;
        if (!counts && recentre_mouse_look)
            counts = std::fabs(e.mouse.xrel) < window_width / 4.0f && std::fabs(e.mouse.yrel) < window_height / 4.0f;
        if (counts) {
            mouse_look_x += e.mouse.xrel;
            mouse_look_y += e.mouse.yrel;
            ++event_tally.motion_mouse_look;
            if (look) {
                ++mouse_look_tally.gathered;
                mouse_look_tally.sum_x += e.mouse.xrel;
                mouse_look_tally.sum_y += e.mouse.yrel;
            }
        }
    } else if (e.type == EventType::KeyDown && !e.key.repeat && input::key_event_is(input::ActionId::QuitToTitle, e)) {
        quit_to_title();
        return;
    }

    if (ui::fleet_selector_handle_event(e) || ui::portrait_picker_handle_event(e) || ui::mod_ship_dealer_handle_event(e) ||
        ui::notification_center_handle_event(e))
        return;
    if (ui::save_delete_confirm_handle_event(e)) {
        if (ui::save_delete_confirm_take_confirmed()) mc_delete_pending_save(*locals.mission_lookup);
        return;
    }

    switch (e.type) {
        case EventType::Quit: running = false; break;
        case EventType::KeyDown: dispatch_key(args, locals, e); break;
        case EventType::TextInput:
            if (!conversation.active) screens::handle_text_input_event(*locals.mc_event_context, e);
            break;
        case EventType::MouseWheel: screens::handle_mouse_wheel_event(*locals.mc_event_context, e); break;
        case EventType::MouseButtonDown: dispatch_button_down(args, locals, e); break;
        case EventType::MouseButtonUp: dispatch_button_up(args, locals, e); break;
        default: break;
    }
}
