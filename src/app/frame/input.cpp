#include <algorithm>

#include "app/client_app.h"
#include "app/glue/joystick_calibration_rule.h"
#include "audio/sound_effects.h"
#include "game/economy/notification_popup.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/keys.h"
#include "ui/controls_settings.h"
#include "ui/fleet_options.h"
#include "ui/mod_ship_dealer.h"
#include "ui/save_delete_confirm.h"

using namespace voidhaul;

namespace {
constexpr float kMaxCalibrationStepSeconds = 0.25f;
}  // namespace

void ClientApp::frame_input_polls(app::FrameArgs& args, app::FrameLocals& locals) {
    const std::uint64_t now_ms = platform.ticks_ns() / 1'000'000;
    if (!mc.message.empty() && now_ms >= mc.message_deadline_ms) {
        mc.message.clear();
        if (static_cast<std::size_t>(screens::kMissionComputerScreen) < gpu_screens.size())
            screens::mc_rebuild(mc, gpu_screens[screens::kMissionComputerScreen], save_list, session, mc_render_refs());
    }

    if (navmap_screen >= 0 && current_screen == navmap_screen && g_iExperienceMode != 0) {
        const std::uint16_t mods = platform.mod_state();
        const bool ctrl = (mods & platform::sdl::keymod::kCtrl) != 0;
        const bool shift = (mods & platform::sdl::keymod::kShift) != 0;
        for (auto [held, now] : {std::pair{&nav_map.ctrl_held, ctrl}, std::pair{&nav_map.shift_held, shift}}) {
            if (*held == now) continue;
            *held = now;
            if (static_cast<std::size_t>(navmap_screen) < gpu_screens.size())
                screens::rebuild_navmap_content(nav_map, gpu_screens[static_cast<std::size_t>(navmap_screen)],
                                                nav_map_data, nav_player_refs(), nav_render_refs());
        }
    }

    InputUpdate();

    if (!auto_calibration_tried && current_screen == screens::kTitleScreen && !args.screen_busy && !midgame_running()) {
        auto_calibration_tried = true;
        std::string name;
        bool second_pair = false;
        if (g_iOptionsInputDevice == 2 && joycal_flight_device(name, second_pair, -1) &&
            !InputDeviceHasCalibration(name) && joycal_start(-1)) {
            ui::controls_settings_open();
            joycal.opened_for_calibration = true;
        }
    }

    if (joycal.active) {
        if (ui::controls_settings_visible()) {
            joycal.settings_seen = true;
        } else {
            if (joycal.settings_seen) {
                joycal.settings_seen = false;
                if (joycal.opened_for_calibration) {
                    joycal.opened_for_calibration = false;
                    if (!joycal_start(-1)) {
                        joycal.active = false;
                        screens::log_message(screens::Info, "input", "%s",
                                             "Joystick calibration skipped: no flight controller");
                    }
                } else {
                    joycal.just_pressed = false;
                    joycal.hold_timer = 0;
                    joycal.pressed = false;
                    joycal.wait_for_release = true;
                    joycal.last_tick_ns = platform.ticks_ns();
                }
            }
            if (joycal.active) step_joystick_calibration();
        }
    }

    ui::controls_settings_update();
    service_toolkit_windows(locals);
    if (notification_popup_pending) decide_notification_popup(args);
    input::controller_actions_poll();
}

void ClientApp::step_joystick_calibration() {
    screens::JoystickCalibration& c = joycal;
    const tInputDevice* device = InputGetDevice(input::find_device_ref(c.device_name, c.device_index));
    if (!device) {
        c.active = false;
        screens::log_message(screens::Warning, "input", "%s",
                             "Joystick calibration abandoned: the controller was disconnected");
        return;
    }
    const std::size_t axis = c.second_axis_pair ? 2 : 0;
    const std::int32_t x = axis < device->axes.size() ? device->axes[axis] : 0;
    const std::int32_t y = axis + 1 < device->axes.size() ? device->axes[axis + 1] : 0;
    const bool buttons = joycal_buttons_down(*device);
    const std::uint64_t now = platform.ticks_ns();
    const std::uint64_t elapsed_ns = now > c.last_tick_ns ? now - c.last_tick_ns : 0;
    c.last_tick_ns = now;
    c.just_pressed = false;

    if (c.wait_for_release) {
        if (!buttons) c.wait_for_release = false;
        return;
    }
    if (c.pressed) {
        if (buttons) {
            // A stall between frames counts at most a quarter second towards the hold.
            c.hold_timer += std::min(static_cast<float>(elapsed_ns) / 1e9f, kMaxCalibrationStepSeconds);
            if (c.hold_timer >= c.hold_limit) {
                c.active = false;
                c.pressed = false;
                c.wait_for_release = true;
                c.hold_timer = 0;
                screens::log_message(screens::Info, "input", "%s", "Joystick calibration cancelled (button held)");
            }
            return;
        }
        c.pressed = false;
        c.hold_timer = 0;
        switch (c.step) {
            case 0:
                c.x0 = c.captured_x;
                c.y0 = c.captured_y;
                c.step = 1;
                break;
            case 1:
                c.x1 = c.captured_x;
                c.y1 = c.captured_y;
                c.step = 2;
                break;
            case 2:
                c.x2 = c.captured_x;
                c.y2 = c.captured_y;
                if (app::calibration_positions_accepted(c)) {
                    c.active = false;
                    InputClearDeviceCalibration(c.device_name);
                    InputSetAxisCalibration(c.device_name, 0, {c.x0, c.x2, c.x1});
                    InputSetAxisCalibration(c.device_name, 1, {c.y0, c.y2, c.y1});
                    persist_settings();
                    screens::log_message(screens::Info, "input", "Joystick calibration accepted: x %d/%d/%d, y %d/%d/%d",
                                         c.x0, c.x2, c.x1, c.y0, c.y2, c.y1);
                } else {
                    c.step = 3;
                    audio::play_sfx(calibration_reject_sound);
                    screens::log_message(screens::Info, "input", "%s", "Joystick calibration rejected");
                }
                break;
            default: c.step = 0; break;
        }
        return;
    }
    if (buttons) {
        c.pressed = true;
        c.hold_timer = 0;
        c.just_pressed = true;
        c.captured_x = x;
        c.captured_y = y;
    }
}

void ClientApp::service_toolkit_windows(app::FrameLocals& locals) {
    const bool launch_pad = is_launch_pad_screen(current_screen);
    if (ui::fleet_selector_visible() && (!ui::fleet_selector_allowed() || !launch_pad)) ui::fleet_selector_close();
    if (const auto request = ui::fleet_selector_take_request()) handle_fleet_request(*request);

    service_pilot_portrait();
    if (ui::portrait_picker_visible() && (!pilot_portrait_enabled() || !launch_pad)) ui::portrait_picker_close();
    if (const auto request = ui::portrait_picker_take_request())
        if (const auto status = handle_portrait_request(*request); status && ui::fleet_selector_allowed() && launch_pad)
            ui::fleet_selector_open(build_fleet_view(*status));

    if (ui::mod_ship_dealer_visible() && !mod_ship_dealer_allowed()) ui::mod_ship_dealer_close();
    if (const auto request = ui::mod_ship_dealer_take_request()) handle_mod_ship_request(*request);

    if (ui::notification_center_visible() && !notification_center_allowed()) ui::notification_center_close();
    if (const auto request = ui::notification_center_take_request()) handle_notification_request(*request);

    MissionLookup& lookup = *locals.mission_lookup;
    if (ui::save_delete_confirm_take_confirmed()) mc_delete_pending_save(lookup);
    if (ui::save_delete_confirm_visible() && !mc_delete_allowed(lookup)) {
        ui::save_delete_confirm_close();
        pending_save_delete.clear();
    }
}

void ClientApp::decide_notification_popup(app::FrameArgs& args) {
    game::NotificationPopupGate gate;
    gate.classic = g_iExperienceMode == 0;
    gate.network_session = game_client != nullptr;
    gate.launch_pad_screen = is_launch_pad_screen(current_screen);
    gate.midgame_running = midgame_running();
    gate.intro_running = args.screen_busy;
    gate.conversation_active = conversation.active;
    gate.sprite_click_pending = pending_sprite_click.pending;
    gate.flyby_showing = flyby;
    gate.death_showing = death;
    gate.calibration_active = joycal.active;
    gate.fleet_or_portrait_visible = ui::fleet_selector_visible() || ui::portrait_picker_visible();
    gate.controls_settings_visible = ui::controls_settings_visible();
    gate.notification_center_visible = ui::notification_center_visible();
    const game::NotificationPopupAnswer answer = game::decide_notification_popup(gate);
    switch (answer.decision) {
        case game::NotificationPopupDecision::open:
            open_notification_center();
            screens::log_message(screens::Info, "notifications", "opened after landing (%zu unread)",
                                 game::unread_notification_count(session));
            break;
        case game::NotificationPopupDecision::wait:
            if (answer.reason != notification_wait_reason) {
                notification_wait_reason = answer.reason;
                screens::log_message(screens::Trace, "notify", "popup waits: %s (screen %d)", answer.reason.c_str(),
                                     current_screen);
            }
            break;
        case game::NotificationPopupDecision::cancel: set_notification_popup_pending(false, answer.reason); break;
    }
}
