#include <cmath>

#include "app/client_app.h"
#include "app/glue/import_prompt_key.h"
#include "audio/sound_effects.h"
#include "input/crt_filter_params.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/recording_size_setting.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "launcher/client_update.h"
#include "platform/logging/client_log.h"
#include "platform/sdl/keyboard.h"
#include "platform/sdl/keys.h"
#include "render/capture/avi_capture.h"
#include "screens/flight/key_events.h"
#include "screens/mod_layers_in_effect.h"
#include "screens/scene/click_events.h"
#include "ui/controls_settings.h"

using namespace voidhaul;
using input::ActionId;
using platform::sdl::Event;

namespace {

namespace sc = platform::sdl::scancode;
namespace kc = platform::sdl::keycode;
namespace km = platform::sdl::keymod;

constexpr float kCaptureFps = 60.0f;

bool in_range(float value, float low, float high) { return value >= low && value <= high; }

// The screen at `index` when it is built; the scratch screen otherwise, so calls that redraw a
// screen have something to draw into before start-up builds it.
screens::GpuScreen& screen_or_scratch(std::vector<screens::GpuScreen>& screens, std::int32_t index) {
    static screens::GpuScreen scratch;
    if (index >= 0 && static_cast<std::size_t>(index) < screens.size()) return screens[static_cast<std::size_t>(index)];
    scratch = screens::GpuScreen{};
    return scratch;
}

}  // namespace

void ClientApp::dispatch_key(app::FrameArgs& args, app::FrameLocals& locals, const Event& e) {
    const auto is = [&e](ActionId action) { return input::key_event_is(action, e); };
    const bool repeat = e.key.repeat;
    const bool fresh = !repeat;
    const bool is_virtual = e.key.keyboard_id == platform::sdl::kVirtualKeyboardId;
    const bool classic = g_iExperienceMode == 0;
    const bool escape_key = e.key.key == kc::kEscape;
    MissionLookup& lookup = *locals.mission_lookup;

    if (fresh) escape_consumed = false;
    const bool held = !is_virtual && held_over.scancode >= 0 && held_over.scancode == e.key.scancode;

    if (is(ActionId::Fullscreen)) {
        fullscreen_active = !fullscreen_active;
        platform.set_fullscreen(window, fullscreen_active);
        return;
    }
    if (is(ActionId::AviCapture)) {
        capture::avi_capture_toggle(args.picture_width, args.picture_height, g_iRecordingSize, kCaptureFps);
        return;
    }
    if (is(ActionId::AlwaysOnTop)) {
        always_on_top = !always_on_top;
        platform.set_always_on_top(window, always_on_top);
        return;
    }
    if (is(ActionId::Quit)) {
        running = false;
        return;
    }
    if (is(ActionId::AlphaDiscoverCutscene)) {
        if (!archive_bytes.empty() && !args.screen_busy && !midgame_running() && !death && !conversation.active)
            begin_discover_midgame();
        return;
    }

    if (options_screen >= 0 && current_screen == options_screen && !joycal.active && is(ActionId::ControlsSettings)) {
        ui::controls_settings_open();
        return;
    }

    if (joycal.active) {
        if (escape_key && fresh) {
            joycal.active = false;
            joycal.hold_timer = 0;
            joycal.pressed = false;
            joycal.wait_for_release = true;
            escape_consumed = true;
            screens::log_message(screens::Info, "input", "%s", "Joystick calibration cancelled");
        }
        return;
    }

    if (escape_consumed && repeat) {
        if (escape_key) return;
        if (midgame_running()) {
            swallow_dismiss_key(e.key.scancode);
            return;
        }
    }

    if (midgame_running()) {
        if (!repeat && !held && (escape_key || is(ActionId::CutsceneAbort))) {
            screens::midgame_request_abort(modal_midgame);
            if (!classic && escape_key && modal_midgame.kind == screens::ModalMidgameKind::script &&
                screens::midgame_waiting(modal_midgame))
                midgame_escape_request = true;
        }
        swallow_dismiss_key(e.key.scancode);
        return;
    }

    if (conversation.active) {
        if (repeat) return;
        const std::uint64_t now = GameTicksNS();
        if (is(ActionId::ConversationSkipLine)) {
            screens::conversation_skip(conversation, now);
        } else if (is(ActionId::ConversationSkipToPrompt)) {
            screens::conversation_escape(conversation, now);
        } else if (is(ActionId::ConversationAccept)) {
            screens::conversation_answer(conversation, true, now);
        } else if (is(ActionId::ConversationReject)) {
            screens::conversation_answer(conversation, false, now);
        } else if (is(ActionId::ConversationSwitchAnswer)) {
            float x = 0, y = 0;
            if (screens::conversation_prompt_tab_target(conversation, x, y))
                move_pointer_to_canvas(std::floor(x), std::floor(y), locals.window_letterbox);
        }
        swallow_dismiss_key(e.key.scancode);
        return;
    }

    if (jump_sequence) return;
    if (death || flyby) {
        if (classic || repeat || held) return;
        if (death) dismiss_death();
        else dismiss_flyby();
        swallow_dismiss_key(e.key.scancode);
        return;
    }

    if (args.screen_busy) {
        if (!repeat && (escape_key || is(ActionId::CutsceneAbort))) abort_movi_intro();
        return;
    }

    if (current_screen != flight_screen && is(ActionId::CrtToggle)) {
        g_iCRTFilterMode = crt_filter_mode_toggle(g_iCRTFilterMode);
        InputSaveConfig();
        return;
    }

    if (fresh && pending_sprite_click.pending && pending_sprite_click.screen == current_screen) {
        const bool enter = (e.key.scancode == sc::kReturn || e.key.scancode == sc::kKeypadEnter) && (e.key.mod & km::kAlt) == 0;
        if (classic ? enter : is(ActionId::CursorClick)) {
            click_latch = false;
            finish_pending_sprite_click(lookup);
            return;
        }
    }

    if (fresh && scene_tab_applies()) {
        if (!classic && (is(ActionId::SceneNextRegion) || is(ActionId::ScenePreviousRegion))) {
            scene_tab_press(is(ActionId::ScenePreviousRegion));
            return;
        }
        if (classic && e.key.scancode == sc::kTab && (e.key.mod & km::kAlt) == 0) {
            scene_tab_press(false);
            return;
        }
    }

    if (fresh) {
        if (is(ActionId::FleetSelector) && fleet_selector_key_acts()) {
            open_fleet_selector();
            return;
        }
        if (is(ActionId::ModShipDealer) && mod_ship_dealer_allowed()) {
            open_ship_dealer_list();
            return;
        }
        if (is(ActionId::NotificationCenter) && notification_center_key_acts()) {
            open_notification_center();
            return;
        }
    }

    if (is(ActionId::MissionComputer)) {
        const app::ScreenKeyGate gate = screen_key_gate();
        const bool passes_on = gate.current == gate.title || gate.current == gate.mission_computer ||
                               gate.current == gate.flight || gate.current == gate.navmap ||
                               (gate.classic && gate.current == gate.dealer);
        if (!passes_on) {
            toggle_mission_computer();
            return;
        }
    }

    const bool on_mc = current_screen == screens::kMissionComputerScreen;
    const bool in_flight = flight_screen >= 0 && current_screen == flight_screen;
    const bool on_navmap = navmap_screen >= 0 && current_screen == navmap_screen;
    if (!on_mc && !in_flight && is(ActionId::ClickRegionOverlay)) {
        click_region_overlay = !click_region_overlay;
        return;
    }

    if (is(ActionId::NavMap)) {
        const bool before_flight = !classic && current_screen > 0 && current_screen < flight_screen && !on_mc;
        if (in_flight || on_navmap || before_flight) {
            if (on_navmap) {
                navmap_key(0);
            } else {
                audio::play_sfx(nav_toggle_sound);
                toggle_navmap();
            }
            return;
        }
    }

    if (on_navmap) {
        if (!classic && is(ActionId::NavMapPrevious)) {
            cycle_navmap_next(-1);
            return;
        }
        const struct {
            ActionId action;
            std::int32_t key;
        } kMapKeys[] = {{ActionId::NavMapQuadrant, 2}, {ActionId::NavMapBack, 1}, {ActionId::NavMapMissions, 3},
                        {ActionId::NavMapNavInfo, 4}};
        for (const auto& k : kMapKeys)
            if (is(k.action)) {
                navmap_key(k.key);
                return;
            }
        if (is(ActionId::NavPlotRoute) && nav_route_plotting_enabled()) {
            audio::play_sfx(nav_action_sound);
            plot_nav_route_to_map_selection();
            return;
        }
    }

    if ((in_flight || on_navmap) && is(ActionId::NavPlotMissionRoute) && nav_route_plotting_enabled()) {
        audio::play_sfx(on_navmap ? nav_action_sound : nav_toggle_sound);
        plot_nav_route_to_mission();
        return;
    }

    if (is(ActionId::Options) && current_screen != screens::kTitleScreen && !on_mc && current_screen != options_screen &&
        !on_navmap) {
        screens::ClickRegion region;
        region.action = options_screen;
        navigate_click(region, lookup, std::nullopt);
        return;
    }

    if (in_flight) {
        // Flight runs on the game clock, so its key timers do too.
        screens::handle_flight_key(*locals.flight_key_context, e, GameTicksNS());
        return;
    }

    if (on_navmap && !classic) {
        const ActionId kWalk[] = {ActionId::NavMapWalkUp, ActionId::NavMapWalkDown, ActionId::NavMapWalkLeft,
                                  ActionId::NavMapWalkRight};
        for (std::int32_t direction = 0; direction < 4; ++direction)
            if (is(kWalk[direction])) {
                screens::navmap_handle_arrow_key(nav_map, screen_or_scratch(gpu_screens, navmap_screen), nav_map_data,
                                                 direction, nav_player_refs(), nav_render_refs());
                return;
            }
        if (is(ActionId::NavMapHome)) {
            audio::play_sfx(nav_action_sound);
            screens::navmap_handle_home_key(nav_map, screen_or_scratch(gpu_screens, navmap_screen), nav_map_data,
                                            nav_player_refs(), nav_render_refs());
            return;
        }
    }

    if (on_mc && dispatch_mission_computer_key(locals, e, fresh)) return;

    if (escape_key && !vendor_widget.hardpoint_picker_open) screens::handle_escape_key_event(*locals.escape_key_context);
}

bool ClientApp::dispatch_mission_computer_key(app::FrameLocals& locals, const Event& e, bool fresh) {
    const auto is = [&e](ActionId action) { return input::key_event_is(action, e); };
    MissionLookup& lookup = *locals.mission_lookup;
    screens::GpuScreen& screen = screen_or_scratch(gpu_screens, screens::kMissionComputerScreen);
    const auto rebuild = [&] { screens::mc_rebuild(mc, screen, save_list, session, mc_render_refs()); };
    const auto scroll = [&](std::int32_t rows) {
        screens::mc_scroll_save_list(rows, mc, save_list, screen, session, mc_render_refs());
    };
    const std::int32_t mode = mc.mode;
    const bool lists = mode == screens::kMcModeLoadList || mode == screens::kMcModeSaveList;

    if (screens::save_list_extras_enabled() && lists) {
        const ActionId kJumps[] = {ActionId::McPageUp, ActionId::McPageDown, ActionId::McHome, ActionId::McEnd};
        for (std::int32_t jump = 0; jump < 4; ++jump)
            if (is(kJumps[jump])) {
                screens::mc_jump_save_list(jump, mc, save_list, screen, session, mc_render_refs());
                return true;
            }
    }

    if (fresh) {
        if (is(ActionId::McDelete) && mc_delete_allowed(lookup)) {
            mc_request_delete(lookup);
            return true;
        }
        switch (mc_keypad_command(e, lookup)) {
            case 0: break;
            case 1: mc_press_save(lookup); return true;
            case 2: mc_press_load(lookup); return true;
            case 3: screens::mc_press_mode_button(screens::kMcModeMissions, mc, session); rebuild(); return true;
            case 4: screens::mc_press_mode_button(screens::kMcModeFin, mc, session); rebuild(); return true;
            case 5: screens::mc_press_mode_button(screens::kMcModeMan, mc, session); rebuild(); return true;
            case 6: scroll(-1); return true;
            case 7: scroll(1); return true;
            default: toggle_mission_computer(); return true;
        }
    }

    if (e.key.key == kc::kUp || e.key.key == kc::kDown) {
        scroll(e.key.key == kc::kUp ? -1 : 1);
        return true;
    }

    if (lists) {
        if (e.key.key == kc::kBackspace) {
            if (!mc.text1.empty()) {
                mc.text1.pop_back();
                mc.text1_filled = !mc.text1.empty();
                rebuild();
            }
            return true;
        }
        if (e.key.key == kc::kReturn) {
            if (mc.text1_filled) {
                if (mode == screens::kMcModeSaveList) mc_commit_save(lookup);
                else attempt_load(lookup);
            }
            return true;
        }
    }

    if (mode == screens::kMcModeQuestion && fresh) {
        if (e.key.key == app::import_prompt_key("missioncomputer_yeskey", "Y")) {
            mc.browser_import = true;
            mc.browser_from_question = true;
            mc_open_save_browser(screens::kMcModeLoadList, lookup);
            return true;
        }
        if (e.key.key == app::import_prompt_key("missioncomputer_nokey", "N")) {
            begin_register(lookup);
            return true;
        }
    }

    if (mode == screens::kMcModeNewPilot) {
        if (e.key.key == kc::kBackspace) {
            std::string& field = mc.second_field ? mc.text2 : mc.text1;
            if (!field.empty()) {
                field.pop_back();
                if (!mc.second_field) mc.text1_filled = !field.empty();
                rebuild();
            }
            return true;
        }
        const bool is_virtual = e.key.keyboard_id == platform::sdl::kVirtualKeyboardId;
        const bool escape = fresh && !is_virtual && e.key.scancode == sc::kEscape;
        if (e.key.key == kc::kReturn || escape) {
            if (escape) {
                cancel_new_game(lookup);
            } else if (!(mc.second_field ? mc.text2 : mc.text1).empty()) {
                if (mc.second_field) {
                    finish_new_game(lookup);
                } else {
                    mc.second_field = true;
                    rebuild();
                }
            }
            return true;
        }
    }
    return false;
}

void ClientApp::dispatch_button_down(app::FrameArgs& args, app::FrameLocals& locals, const Event& e) {
    const std::uint8_t b = e.mouse.button;
    const bool classic = g_iExperienceMode == 0;
    const auto press = [&] {
        if (b == 1) {
            left_held = true;
            args.intro_click_skip = false;
        }
        if (b == 3) right_held = true;
    };
    if (joycal.active) {
        press();
        return;
    }
    if (b == 2 || b == 4 || b == 5) input::post_mouse_actions({true, b});
    press();

    if (midgame_running()) {
        if (b == 1) screens::midgame_request_abort(modal_midgame);
        swallow_dismiss_button(b);
        return;
    }
    if (!classic && death) {
        dismiss_death();
        swallow_dismiss_button(b);
    }
    if (!classic && flyby) {
        dismiss_flyby();
        swallow_dismiss_button(b);
    }
    if (conversation.active) {
        if (b == 1) screens::conversation_click(conversation, GameTicksNS());
        swallow_dismiss_button(b);
        conversation_swallowed_buttons |= platform::sdl::mouse_button_bit(b);
        return;
    }
    if (args.screen_busy && b == 1) {
        abort_movi_intro();
        args.intro_click_skip = true;
    }
    if (vendor_widget.hardpoint_picker_open && (b == 1 || b == 3)) {
        screens::handle_hardpoint_picker_click_event(*locals.scene_click_context, e);
        return;
    }

    const bool in_flight = flight_screen >= 0 && current_screen == flight_screen;
    const bool on_navmap = navmap_screen >= 0 && current_screen == navmap_screen;
    const bool on_options = options_screen >= 0 && current_screen == options_screen;
    const bool on_dealer = dealer_screen >= 0 && current_screen == dealer_screen;
    if (left_held && right_held) {
        if (classic) {
            if (!on_dealer && !in_flight && !on_navmap && !on_options) {
                toggle_mission_computer();
                return;
            }
        } else if (in_flight) {
            if (g_iOptionsInputDevice != 0 && flight.camera_view <= 3) {
                toggle_mission_computer();
                return;
            }
        } else if (!on_navmap && !on_options) {
            toggle_mission_computer();
            return;
        }
    }

    if (!classic && on_navmap && screens::open_universe_map_on_now() && b == 3) {
        screens::handle_navmap_right_click_event(*locals.scene_click_context, e);
        return;
    }
    const std::optional<std::pair<float, float>> point = window_to_canvas(e.mouse.x, e.mouse.y);
    if (exchange_screen >= 0 && current_screen == exchange_screen) {
        if (b == 3) {
            screens::handle_commodity_right_click_event(*locals.scene_click_context, e);
            return;
        }
        if (b == 1 && point && in_range(point->first, 0, 128) && in_range(point->second, 88, 98)) {
            if (!commodity_player_refs().hold_line.empty()) cycle_commodity_hold();
            return;
        }
    }
    if (on_dealer && b == 1 && point && in_range(point->first, 0, 160) && in_range(point->second, 0, 10)) {
        if (!vendor_player_refs().ship_line.empty()) cycle_vendor_service_ship();
        return;
    }
    if (b == 1 && current_screen != screens::kTitleScreen && current_screen != screens::kMissionComputerScreen &&
        !on_options)
        // The launch and the sprite clicks start their timers on the game clock.
        screens::handle_scene_click(*locals.scene_click_context, e, platform::sdl::mod_state(), GameTicksNS());
}

void ClientApp::dispatch_button_up(app::FrameArgs& args, app::FrameLocals& locals, const Event& e) {
    const std::uint8_t b = e.mouse.button;
    if (b == 1) left_held = false;
    if (b == 3) right_held = false;
    if (joycal.active || midgame_running()) return;
    const std::uint32_t bit = platform::sdl::mouse_button_bit(b);
    if ((conversation_swallowed_buttons & bit) != 0) {
        conversation_swallowed_buttons &= ~bit;
        return;
    }
    if (current_screen == screens::kTitleScreen && !args.screen_busy) {
        if (args.intro_click_skip) return;
        if (b == 1 || b == 3) {
            const std::optional<std::pair<float, float>> point = window_to_canvas(e.mouse.x, e.mouse.y);
            if (point && screens::title_notice_hit(title_notice, point->first, point->second)) {
                if (held_notice) held_notice_lines.clear();
                else if (b == 1) update::client_update_open_download_page();
                else update::client_update_dismiss_notice();
                return;
            }
        }
    }
    const bool menu_screen = current_screen == screens::kTitleScreen ||
                             current_screen == screens::kMissionComputerScreen ||
                             (options_screen >= 0 && current_screen == options_screen);
    if (b == 1 && !args.intro_click_skip && menu_screen)
        screens::handle_menu_button_release_event(*locals.menu_release_context, e);
}
