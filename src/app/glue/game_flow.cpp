#include <algorithm>
#include <cmath>

#include "app/client_app.h"
#include "screens/scene/click_region_hit.h"
#include "formats/archive/tre.h"
#include "formats/assets/appearance.h"
#include "game/fitting/hull_profile.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "input/settings_file.h"
#include "input/settings_load.h"
#include "platform/logging/client_log.h"
#include "platform/os/process_memory.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/keys.h"
#include "platform/os/stand_in_journal.h"
#include "ui/fleet_options.h"

using namespace voidhaul;

// The application's game glue. The flows behind most of these (missions, the mission
// computer's pages, the nav route, fleets, transitions) arrive with their subsystems: until
// then such a member notes its call, and the members whose effect is plain state of the
// application (which screen shows, which sequence runs, the pointer) do that.

namespace {
void note(const char* call) { stand_ins::note(call); }
}  // namespace

void ClientApp::abort_movi_intro() {
    note("ClientApp::abort_movi_intro");
    if (midgame.running) screens::midgame_request_abort(midgame);
    else screen_busy = false;
}

void ClientApp::apply_commodity_catalog_in_effect() {}
void ClientApp::apply_session_flight_result() { note("ClientApp::apply_session_flight_result"); }
std::vector<game::MissionRuntimeEvent> ClientApp::session_mission_events() { return {}; }

bool ClientApp::begin_modal_midgame(const std::string&, std::uint8_t, std::vector<std::string>,
                                    screens::ModalMidgameKind) {
    note("ClientApp::begin_modal_midgame");
    return false;
}

std::vector<std::string> ClientApp::gameflow_midgame_variables_for(std::uint8_t) { return {}; }
void ClientApp::begin_navigation(const screens::ClickRegion&, MissionLookup& lookup) {
    stand_ins::note_with("ClientApp::begin_navigation", &lookup);
}

const game::BoardOffers* ClientApp::board_offers_for(misntext::BoardKind kind) {
    const auto index = static_cast<std::size_t>(kind) - 1;
    return index < board_offers.size() && board_offers[index] ? &*board_offers[index] : nullptr;
}

void ClientApp::cancel_options(MissionLookup&) { note("ClientApp::cancel_options"); }

const screens::CommodityPiracyContext* ClientApp::commodity_piracy_context() {
    return piracy_in_effect ? &piracy_context : nullptr;
}

sectors::RouteLocks ClientApp::current_route_locks() { return {}; }
void ClientApp::cycle_navmap_next(std::int32_t) { note("ClientApp::cycle_navmap_next"); }
void ClientApp::navmap_key(std::int32_t) { note("ClientApp::navmap_key"); }

void ClientApp::dismiss_death() {
    note("ClientApp::dismiss_death");
    death = false;
}

void ClientApp::dismiss_flyby() {
    note("ClientApp::dismiss_flyby");
    flyby = false;
    client::flight_trace_mark_event(flight_trace, "flyby ended, cockpit visible");
}

void ClientApp::quit_to_title() {
    note("ClientApp::quit_to_title");
    current_screen = screens::kTitleScreen;
    screen_history.clear();
}

void ClientApp::begin_discover_midgame() { note("ClientApp::begin_discover_midgame"); }

void ClientApp::toggle_mission_computer() {
    note("ClientApp::toggle_mission_computer");
    if (current_screen == screens::kMissionComputerScreen) {
        current_screen = mc_return_screen;
    } else {
        mc_return_screen = current_screen;
        current_screen = screens::kMissionComputerScreen;
    }
}

void ClientApp::toggle_navmap() {
    note("ClientApp::toggle_navmap");
    if (navmap_screen < 0) return;
    if (current_screen == navmap_screen) {
        current_screen = navmap_return_screen;
    } else {
        navmap_return_screen = current_screen;
        current_screen = navmap_screen;
    }
}

void ClientApp::end_flight_audio() {}
void ClientApp::finish_pending_sprite_click(MissionLookup&) {
    note("ClientApp::finish_pending_sprite_click");
    pending_sprite_click = {};
}

bool ClientApp::fleet_selector_key_acts() { return ui::fleet_selector_allowed() && is_launch_pad_screen(current_screen); }
bool ClientApp::notification_center_key_acts() { return notification_center_allowed(); }
screens::InteriorScreensContext ClientApp::interior_screens_context() { return {gpu_device, &interior_visit}; }


bool ClientApp::joycal_buttons_down(const tInputDevice& device) {
    for (bool down : device.buttons)
        if (down) return true;
    return false;
}

std::optional<std::int32_t> ClientApp::joycal_flight_device(std::string& name, bool& second_axis_pair,
                                                            std::int32_t index) {
    const std::vector<tInputDevice>& devices = input::input_devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (index >= 0 && static_cast<std::int32_t>(i) != index) continue;
        if (devices[i].axes.size() < 2) continue;
        name = devices[i].name;
        second_axis_pair = false;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

bool ClientApp::joycal_start(std::int32_t index) {
    std::string name;
    bool second_pair = false;
    const std::optional<std::int32_t> device = joycal_flight_device(name, second_pair, index);
    if (!device) return false;
    std::int32_t same_name_before = 0;
    for (std::int32_t i = 0; i < *device; ++i)
        if (input::input_devices()[static_cast<std::size_t>(i)].name == name) ++same_name_before;
    joycal = screens::JoystickCalibration{};
    joycal.active = true;
    joycal.device_name = name;
    joycal.device_index = same_name_before;
    joycal.second_axis_pair = second_pair;
    joycal.last_tick_ns = platform.ticks_ns();
    return true;
}

std::optional<mission::Mission> ClientApp::load_plot_mission_file_from_archive(const std::string& name) {
    const tre::Entry* entry = tre::find_entry(archive_entries, name);
    if (!entry) return std::nullopt;
    try {
        const std::vector<unsigned char> bytes = tre::extract(archive_bytes, *entry);
        return mission::read_mission(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void ClientApp::mc_press_save(MissionLookup&) { note("ClientApp::mc_press_save"); }
void ClientApp::mc_press_load(MissionLookup&) { note("ClientApp::mc_press_load"); }
void ClientApp::mc_commit_save(MissionLookup&) { note("ClientApp::mc_commit_save"); }
void ClientApp::attempt_load(MissionLookup&) { note("ClientApp::attempt_load"); }

void ClientApp::mc_open_save_browser(std::int32_t mode, MissionLookup&) {
    note("ClientApp::mc_open_save_browser");
    mc.mode = mode;
}

void ClientApp::mc_request_delete(MissionLookup&) { note("ClientApp::mc_request_delete"); }
void ClientApp::mc_delete_pending_save(MissionLookup&) {
    note("ClientApp::mc_delete_pending_save");
    pending_save_delete.clear();
}

bool ClientApp::mc_delete_allowed(MissionLookup&) {
    return current_screen == screens::kMissionComputerScreen &&
           (mc.mode == screens::kMcModeLoadList || mc.mode == screens::kMcModeSaveList) && !save_list.empty();
}

std::int32_t ClientApp::mc_keypad_command(const platform::sdl::Event& event, MissionLookup&) {
    using input::ActionId;
    const std::int32_t mode = mc.mode;
    const bool pages = mode != screens::kMcModeLoadList && mode != screens::kMcModeNewPilot &&
                       mode != screens::kMcModeSaveList && mode != screens::kMcModeQuestion;
    const bool keypad = mode != screens::kMcModeNewPilot && mode != screens::kMcModeQuestion;
    const ActionId kCommands[] = {ActionId::McSave, ActionId::McLoad, ActionId::McMissions, ActionId::McFin,
                                  ActionId::McMan,  ActionId::McUp,   ActionId::McDown,     ActionId::McPower};
    for (std::int32_t command = 1; command <= 8; ++command) {
        if (!(command <= 5 ? pages : keypad)) continue;
        if (input::key_event_is(kCommands[command - 1], event)) return command;
    }
    return 0;
}

screens::McRenderRefs ClientApp::mc_render_refs() { return {gpu_device}; }

bool ClientApp::midgame_presenting(screens::ModalMidgameKind kind) {
    return modal_midgame.running && modal_midgame.kind == kind;
}

bool ClientApp::midgame_running() { return modal_midgame.running; }

void ClientApp::mission_runtime_enter_system() { note("ClientApp::mission_runtime_enter_system"); }
void ClientApp::mission_runtime_resume_after_jump(std::optional<std::vector<game::SceneOwner>>) {
    note("ClientApp::mission_runtime_resume_after_jump");
}

// The pointer goes to the centre of a canvas pixel, which the tracker then holds until the
// mouse itself moves.
void ClientApp::move_pointer_to_canvas(float x, float y, const screens::LetterboxRect& letterbox) {
    if (letterbox.width <= 0 || letterbox.height <= 0) return;
    app::PointerTracker& t = frame_phases.tracker;
    t.pixel_x = std::clamp(static_cast<std::int32_t>(x), 0, 319);
    t.pixel_y = std::clamp(static_cast<std::int32_t>(y), 0, 199);
    t.pixel_valid = true;
    t.viewport_x = static_cast<float>(letterbox.x);
    t.viewport_y = static_cast<float>(letterbox.y);
    t.viewport_width = static_cast<float>(letterbox.width);
    t.viewport_height = static_cast<float>(letterbox.height);
    t.warped_x = std::round((t.pixel_x + 0.5f) * static_cast<float>(letterbox.width) / 320.0f + t.viewport_x);
    t.warped_y = std::round((t.pixel_y + 0.5f) * static_cast<float>(letterbox.height) / 200.0f + t.viewport_y);
    t.on = true;
    warp_pointer(t.warped_x, t.warped_y);
}

bool ClientApp::nav_route_plotting_enabled() { return g_iExperienceMode != 0; }
void ClientApp::plot_nav_route_to_map_selection() { note("ClientApp::plot_nav_route_to_map_selection"); }
void ClientApp::plot_nav_route_to_mission() { note("ClientApp::plot_nav_route_to_mission"); }

void ClientApp::navigate_click(const screens::ClickRegion&, MissionLookup&, std::optional<std::string>) {
    note("ClientApp::navigate_click");
}

void ClientApp::net_connect_session() { note("ClientApp::net_connect_session"); }

void ClientApp::net_leave_session(const std::string&) {
    note("ClientApp::net_leave_session");
    game_client.reset();
}

void ClientApp::net_refuse_local_action(const std::string& text) {
    screens::log_message(screens::Info, "net", "not available in multiplayer: %s", text.c_str());
}

bool ClientApp::net_server_owns_player_transform() {
    return game_client && game_client->state == client::kSessionStateSpawned;
}

bool ClientApp::new_game_available() { return !archive_entries.empty(); }

void ClientApp::perf_checkpoint(const char* label, const char* note_text) {
    const std::uint64_t now = platform::ticks_ns();
    const double since_last = static_cast<double>(now - last_checkpoint_ns) / 1e6;
    const double total = static_cast<double>(now - startup_ticks_ns) / 1e6;
    const std::string memory = platform::describe_process_memory(platform::query_process_memory());
    screens::log_message(screens::Info, "startup", "%-42s +%8.1fms   (total %8.1fms)   %s", label, since_last, total,
                         memory.c_str());
    last_checkpoint_ns = now;
    if (note_text) screens::startup_progress_show(startup_progress, note_text);
}

void ClientApp::persist_settings() { InputSaveConfig(); }

// The SKELETON.IFF entry the hull's appearance names; -1 when none.
std::int32_t ClientApp::player_skeleton_index(savegame::HullClass hull) {
    const game::HullProfile* profile = game::hull_profile(hull);
    if (profile == nullptr || profile->appearance == nullptr) return -1;
    const tre::Entry* entry =
        tre::find_entry(archive_entries, std::string("APPEARNC\\") + profile->appearance + ".IFF");
    if (entry == nullptr) return -1;
    try {
        return appearance::parse_skeleton_index(tre::extract(archive_bytes, *entry));
    } catch (const std::exception&) {
        return -1;
    }
}
const std::vector<cockpit::TurretMount>& ClientApp::launch_hull_turret_mounts() { return launch_turret_mounts; }
std::uint8_t ClientApp::scanner_catalog_id() { return 0; }
bool ClientApp::region_live_on_screen(const screens::ClickRegion&) { return true; }
void ClientApp::refresh_mission_link_skips(const std::vector<std::uint8_t>&) {}
bool ClientApp::scene_tab_applies() { return current_screen > screens::kTitleScreen && current_screen != flight_screen; }
void ClientApp::scene_tab_press(bool) { note("ClientApp::scene_tab_press"); }
game::SceneWorld ClientApp::scene_world(std::set<std::string>&) { return {}; }
bool ClientApp::ambush_drone_alive() { return false; }
void ClientApp::spawn_ambush_drone(std::set<std::string>&) { note("ClientApp::spawn_ambush_drone"); }
game::MissionWorldView ClientApp::mission_world_view() { return {}; }
std::string ClientApp::mod_destination_name(const mission::Mission&) { return {}; }
bool ClientApp::screen_has_music(std::int32_t) { return true; }

app::ScreenKeyGate ClientApp::screen_key_gate() {
    return {current_screen, screens::kTitleScreen, screens::kMissionComputerScreen, flight_screen,
            navmap_screen,  options_screen,       dealer_screen,                   g_iExperienceMode == 0};
}

void ClientApp::send_session_mission_drop(std::uint8_t) { note("ClientApp::send_session_mission_drop"); }

bool ClientApp::start_click_script(const screens::ClickRegion&, MissionLookup&) {
    note("ClientApp::start_click_script");
    return false;
}

void ClientApp::swallow_dismiss_key(std::int32_t scancode) {
    if (g_iExperienceMode != 0) dismiss_record.scancode = scancode;
}

void ClientApp::swallow_dismiss_button(std::uint8_t button) {
    if (g_iExperienceMode != 0) dismiss_record.buttons |= platform::sdl::mouse_button_bit(button);
}

screens::TransitionShipArt ClientApp::transition_ship_art(const screens::TransitionShipRequest&) { return {}; }


void ClientApp::trigger_flyby(bool) {
    note("ClientApp::trigger_flyby");
    flyby = true;
    flyby_start_ns = GameTicksNS();
}

void ClientApp::begin_jump_chargeup(const screens::FlightJumpTarget&, bool) {
    note("ClientApp::begin_jump_chargeup");
    jump_chargeup = true;
}

void ClientApp::trigger_death() {
    note("ClientApp::trigger_death");
    death = true;
    death_start_ns = GameTicksNS();
}

void ClientApp::warp_pointer(float x, float y) {
    warp_guard.drop_older(frame_counter);
    warp_guard.pending.push_back({x, y, frame_counter});
    platform.warp_mouse(window, x, y);
}

std::optional<std::pair<float, float>> ClientApp::window_to_canvas(float x, float y) {
    const std::optional<screens::ScenePoint> point = screens::window_to_canvas(window_letterbox, x, y);
    if (!point) return std::nullopt;
    return std::pair{point->x, point->y};
}

bool ClientApp::wing_orders_in_effect() { return ui::hired_wingmen_enabled(); }
void ClientApp::give_wing_order(input::ActionId) { note("ClientApp::give_wing_order"); }
void ClientApp::run_mod_reloads(bool) {}
