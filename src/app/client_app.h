#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/frame/canvas_record.h"
#include "app/startup/command_line.h"
#include "app/frame/phase_state.h"
#include "app/frame/records.h"
#include "app/frame/services.h"
#include "app/late_bound.h"
#include "app/frame/music_step.h"
#include "app/platform_hooks.h"
#include "audio/voc.h"
#include "formats/tables/comodtyp.h"
#include "formats/tables/guns.h"
#include "formats/missions/mission.h"
#include "formats/assets/navmap.h"
#include "formats/assets/pal.h"
#include "formats/tables/quadrant.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "formats/tables/shields.h"
#include "formats/assets/skeleton.h"
#include "formats/tables/energy.h"
#include "formats/archive/tre.h"
#include "formats/texts/i18n.h"
#include "game/session/developer_switches.h"
#include "game/fleet/service.h"
#include "game/fitting/item_stat_tables.h"
#include "game/missions/boards.h"
#include "game/missions/runtime.h"
#include "game/session/player_session.h"
#include "game/economy/trade_in.h"
#include "game/universe/jump_registry.h"
#include "game/universe/stock_base_hosts.h"
#include "game/universe/universe_data.h"
#include "game/mod_records/weapon_defs.h"
#include "input/debug_overlay.h"
#include "input/input_actions.h"
#include "input/input_devices.h"
#include "input/warp_motion_guard.h"
#include "mods/shipstuff_mods.h"
#include "net/client/game_client.h"
#include "net/client/session_mods.h"
#include "platform/locations/paths.h"
#include "platform/locations/runtime_paths.h"
#include "platform/sdl/events.h"
#include "platform/sdl/window.h"
#include "render/capture/capture_readback.h"
#include "render/crt_filter.h"
#include "render/image_adjustments.h"
#include "render/xbrz_gpu_filter.h"
#include "render/gpu/gpu.h"
#include "render/line_renderer.h"
#include "render/quad_renderer.h"
#include "render/text_layout.h"
#include "screens/base/refs.h"
#include "screens/base/widgets.h"
#include "screens/cockpit/hull_gpu_assets.h"
#include "screens/combat/sfx.h"
#include "screens/dialogue/comm_presentation_assets.h"
#include "screens/dialogue/conversation.h"
#include "screens/flight/control_input.h"
#include "screens/flight/state.h"
#include "screens/front/screens.h"
#include "screens/base/interior.h"
#include "screens/front/joystick_calibration.h"
#include "screens/movies/midgame_player.h"
#include "screens/missions/computer.h"
#include "screens/nav/map.h"
#include "screens/cockpit/radar_type_art.h"
#include "screens/scene/records.h"
#include "screens/front/startup_progress.h"
#include "screens/contexts.h"
#include "screens/base/stock_scene_screens.h"
#include "screens/base/trade_screens.h"
#include "sim/weapons/projectile.h"
#include "sim/ship/autopilot_state.h"
#include "sim/comms/data.h"
#include "sim/world/flight_world.h"
#include "ui/fleet_selector.h"
#include "ui/notification_center.h"
#include "ui/portrait_picker.h"

namespace voidhaul::app {

// One frame's count of the events of each kind, logged and cleared by the pointer phase.
struct EventTally {
    std::uint32_t motion = 0, button_down = 0, button_up = 0, wheel = 0, key_down = 0, key_up = 0, text_input = 0;
    std::uint32_t focus_gained = 0, focus_lost = 0, mouse_enter = 0, mouse_leave = 0;
    std::uint32_t window_shown = 0, window_hidden = 0, window_minimised = 0, window_restored = 0;
    std::uint32_t window_exposed = 0, window_occluded = 0, mouse_added = 0, mouse_removed = 0;
    std::uint32_t pen = 0, touch = 0, pad = 0, other = 0, motion_from_device = 0;
    float relative_x = 0, relative_y = 0;
    std::uint32_t all = 0, motion_mouse_look = 0;
};

// The F8/F9 camera's mouse look: motion seen, dropped as warp echoes, taken by a UI surface,
// gathered, and the gathered sums.
struct MouseLookTally {
    std::uint32_t motion = 0, warp_echoes = 0, ui_taken = 0, gathered = 0;
    float sum_x = 0, sum_y = 0;
};

// The character of a key that opened the overlay or moved the typing to another field must
// not be typed: the key press is remembered until the next text event.
struct TextFocusGuard {
    bool key_pending = false;
    bool overlay_toggled = false;
    std::optional<std::int32_t> text_target;
    std::uint64_t frame = 0;
};

// The key or buttons a sequence took, so the screen behind it does not act on them.
struct DismissRecord {
    std::int32_t scancode = -1;
    std::uint32_t buttons = 0;
};

// What decides which screens take the MissionComputer key.
struct ScreenKeyGate {
    std::int32_t current = 0;
    std::int32_t title = 0;
    std::int32_t mission_computer = 11;
    std::int32_t flight = -1;
    std::int32_t navmap = -1;
    std::int32_t options = -1;
    std::int32_t dealer = -1;
    bool classic = false;
};

// The mission computer keypad art of one style.
struct KeypadArt {
    std::optional<screens::GpuDrawItem> item;
    std::optional<std::vector<screens::LetterboxRect>> buttons;
};

}  // namespace voidhaul::app

namespace voidhaul::screens {
struct FlightMfdStepHooks;
}

// The client's application object: one for the whole process, on the stack of main. It owns
// the window and GPU objects, the stock data, the mod layers in effect, the session, the
// flight and every screen's state. The screens never receive it: each call into them gets a
// record of references and callbacks built by the context and refs builders below.
// Construction and destruction make no SDL or GPU call; GPU objects are released by
// shutdown_after_loop or the early teardown, never by the destructor.
class ClientApp : public voidhaul::app::StartupOptions {
public:
    ClientApp();
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    // ---- Entry and frame loop ----
    int run(int argc, char** argv);
    void run_frame(voidhaul::app::FrameArgs& args);
    void shutdown_after_loop(voidhaul::screens::MidgamePlayerRuntime& midgame);

    // ---- Start-up phases; a status stops start-up with it ----
    std::optional<int> startup_arguments_and_paths(int argc, char** argv);
    std::optional<int> startup_window_and_device();
    std::optional<int> startup_audio_and_session_prep(voidhaul::app::StartupLocals& locals);
    std::optional<int> startup_archive_and_tables();
    void startup_mod_layers(voidhaul::app::StartupLocals& locals);
    std::optional<int> startup_gpu_uploads(voidhaul::app::StartupLocals& locals);
    void startup_network();
    // The bindings of the start-up references that the phases make.
    void bind_session_frame_refs(voidhaul::app::StartupLocals& locals);
    void bind_rng_frame_refs(voidhaul::app::StartupLocals& locals);
    void bind_render_target_frame_refs(voidhaul::app::StartupLocals& locals);
    // Takes VOIDHAUL_SKIP_LAUNCHER and VOIDHAUL_SKIP_MODE_SELECT out of the environment while
    // this is the only thread; run does it before any phase.
    void take_front_screen_requests();
    void early_teardown();
    void release_post_passes();
    void release_startup_gpu_objects(bool renderers);

    // ---- Frame phases ----
    bool frame_prelude(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void frame_events(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void frame_input_polls(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void control_wheel_frame(bool blocking, const voidhaul::screens::FlightKeyContext& flight_keys,
                             const voidhaul::screens::EscapeKeyContext& escape_keys);
    void flight_step(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void net_and_iteration_step(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void music_step(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void after_flight_step(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    bool acquire_frame(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void screen_updates_after_acquire(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void pointer_paths(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    void draw_and_present(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals);
    // The scene pass's content of the current screen, the flight view's own drawing and the
    // columns of the wide canvas the scene may show this frame.
    void draw_scene_content(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals,
                            const voidhaul::screens::SceneDraw& scene, voidhaul::screens::SceneDrawContext& context);
    void draw_flight_view(const voidhaul::screens::SceneDraw& scene, voidhaul::screens::SceneDrawContext& context);
    // Flight screen drawing: what the draw reads besides the context's records
    voidhaul::screens::EncounterArtSources encounter_art_sources();
    std::optional<voidhaul::sim::GameObject> flight_turret_camera_now();
    std::int32_t scene_clip_inset_now();

    // One event of the frame's event loop, through every receiver in order.
    void frame_event(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals,
                     const voidhaul::platform::sdl::Event& event, int window_width, int window_height);
    // The screen dispatch of key-down and mouse-button events no window took.
    void dispatch_key(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals,
                      const voidhaul::platform::sdl::Event& event);
    void dispatch_button_down(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals,
                              const voidhaul::platform::sdl::Event& event);
    void dispatch_button_up(voidhaul::app::FrameArgs& args, voidhaul::app::FrameLocals& locals,
                            const voidhaul::platform::sdl::Event& event);

    // ---- Context builders (one call or one frame) ----
    using MissionLookup = voidhaul::screens::MissionLookup;
    voidhaul::screens::LocalShipLifecycleContext local_ship_lifecycle_context();
    voidhaul::screens::FlightKeyContext flight_key_context_now(MissionLookup& lookup);
    voidhaul::screens::NetFrameContext net_frame_context_now(MissionLookup& lookup, std::int32_t& steps,
                                                             std::int32_t& snapshots);
    voidhaul::screens::FlightIterationContext flight_iteration_context_now(std::set<std::string>& texts);
    voidhaul::screens::EscapeKeyContext escape_key_context_now(MissionLookup& lookup);
    voidhaul::screens::McEventContext mc_event_context_now();
    voidhaul::screens::MenuReleaseContext release_context_now(MissionLookup& lookup);
    voidhaul::screens::SceneClickContext scene_click_context_now(MissionLookup& lookup);
    voidhaul::screens::SceneDrawContext scene_draw_context_now(std::int32_t& hover_index, std::int32_t& hover_slot,
                                                               voidhaul::sim::Rng& rng, voidhaul::sim::Rng& scene_rng,
                                                               float& pointer_u, float& pointer_v,
                                                               bool& pointer_in_canvas);

    // ---- Refs of the base screens and the nav map ----
    voidhaul::screens::VendorRenderRefs vendor_render_refs();
    voidhaul::screens::CommodityRenderRefs commodity_render_refs();
    voidhaul::screens::GuildBoardRenderRefs guild_board_render_refs(bool merchants);
    voidhaul::screens::MissionTerminalRenderRefs mission_terminal_render_refs();
    voidhaul::screens::SoftwareBoothRenderRefs software_booth_render_refs();
    voidhaul::screens::VendorPlayerRefs vendor_player_refs();
    voidhaul::screens::CommodityPlayerRefs commodity_player_refs();
    voidhaul::screens::GuildBoardPlayerRefs guild_board_player_refs();
    voidhaul::screens::MissionTerminalPlayerRefs mission_terminal_player_refs();
    voidhaul::screens::SoftwareBoothPlayerRefs software_booth_player_refs();
    bool cycle_vendor_service_ship();
    bool cycle_commodity_hold();
    bool merchant_monitor_fading();
    bool guild_board_scanning();
    voidhaul::screens::NavPlayerRefs nav_player_refs();
    voidhaul::screens::NavRenderRefs nav_render_refs();

    // ---- Game glue: flight and scene services ----
    void abort_movi_intro();
    void apply_commodity_catalog_in_effect();
    void apply_session_flight_result();
    std::vector<voidhaul::game::MissionRuntimeEvent> session_mission_events();
    bool begin_modal_midgame(const std::string& name, std::uint8_t base, std::vector<std::string> variables,
                             voidhaul::screens::ModalMidgameKind kind);
    std::vector<std::string> gameflow_midgame_variables_for(std::uint8_t base);
    void begin_navigation(const voidhaul::screens::ClickRegion& region, MissionLookup& lookup);
    const voidhaul::game::BoardOffers* board_offers_for(voidhaul::misntext::BoardKind kind);
    void cancel_options(MissionLookup& lookup);
    const voidhaul::screens::CommodityPiracyContext* commodity_piracy_context();
    voidhaul::sectors::RouteLocks current_route_locks();
    void cycle_navmap_next(std::int32_t direction);
    void navmap_key(std::int32_t key);
    void dismiss_death();
    void dismiss_flyby();
    void quit_to_title();
    void begin_discover_midgame();
    void toggle_mission_computer();
    void toggle_navmap();
    void end_flight_audio();
    void finish_pending_sprite_click(MissionLookup& lookup);
    bool fleet_selector_key_acts();
    bool notification_center_key_acts();
    voidhaul::screens::FlightPlayerRefs flight_player_refs();
    // The session's faction standing and kill tallies as the simulation's record, and back.
    voidhaul::sim::PlayerFactionState session_factions() const;
    void keep_session_factions(const voidhaul::sim::PlayerFactionState& factions);
    voidhaul::screens::FlightRenderRefs flight_render_refs();
    voidhaul::screens::FlightSceneRenderRefs flight_scene_render_refs();
    voidhaul::screens::InteriorScreensContext interior_screens_context();
    bool is_launch_pad_screen(std::int32_t screen);
    bool joycal_buttons_down(const tInputDevice& device);
    std::optional<std::int32_t> joycal_flight_device(std::string& name, bool& second_axis_pair, std::int32_t index);
    bool joycal_start(std::int32_t index);
    std::optional<voidhaul::mission::Mission> load_plot_mission_file_from_archive(const std::string& name);
    void mc_press_save(MissionLookup& lookup);
    void mc_press_load(MissionLookup& lookup);
    void mc_commit_save(MissionLookup& lookup);
    void attempt_load(MissionLookup& lookup);
    void begin_register(MissionLookup& lookup);
    void cancel_new_game(MissionLookup& lookup);
    void finish_new_game(MissionLookup& lookup);
    void mc_open_save_browser(std::int32_t mode, MissionLookup& lookup);
    void mc_request_delete(MissionLookup& lookup);
    void mc_delete_pending_save(MissionLookup& lookup);
    bool mc_delete_allowed(MissionLookup& lookup);
    // 0, or the keypad command 1 to 8 the key gives in the current mode.
    std::int32_t mc_keypad_command(const voidhaul::platform::sdl::Event& event, MissionLookup& lookup);
    voidhaul::screens::McRenderRefs mc_render_refs();
    bool midgame_presenting(voidhaul::screens::ModalMidgameKind kind);
    void mission_runtime_enter_system();
    void mission_runtime_resume_after_jump(std::optional<std::vector<voidhaul::game::SceneOwner>> owners);
    void move_pointer_to_canvas(float x, float y, const voidhaul::screens::LetterboxRect& letterbox);
    bool nav_route_plotting_enabled();
    void plot_nav_route_to_map_selection();
    void plot_nav_route_to_mission();
    void navigate_click(const voidhaul::screens::ClickRegion& region, MissionLookup& lookup,
                        std::optional<std::string> click_script);
    void net_connect_session();
    void net_leave_session(const std::string& reason);
    void net_refuse_local_action(const std::string& text);
    bool net_server_owns_player_transform();
    bool new_game_available();
    void perf_checkpoint(const char* label, const char* note);
    void persist_settings();
    std::int32_t player_skeleton_index(voidhaul::savegame::HullClass hull);
    const std::vector<voidhaul::cockpit::TurretMount>& launch_hull_turret_mounts();
    std::uint8_t scanner_catalog_id();
    bool region_live_on_screen(const voidhaul::screens::ClickRegion& region);
    void rebuild_suns_bodies_for_current_system(bool expansion);
    void refresh_mission_link_skips(const std::vector<std::uint8_t>& route_legs);
    bool scene_tab_applies();
    void scene_tab_press(bool backwards);
    voidhaul::game::SceneWorld scene_world(std::set<std::string>& texts);
    bool ambush_drone_alive();
    void spawn_ambush_drone(std::set<std::string>& texts);
    voidhaul::game::MissionWorldView mission_world_view();
    std::string mod_destination_name(const voidhaul::mission::Mission& mission);
    bool screen_has_music(std::int32_t screen);
    voidhaul::app::ScreenKeyGate screen_key_gate();
    void send_session_mission_drop(std::uint8_t slot);
    bool start_click_script(const voidhaul::screens::ClickRegion& region, MissionLookup& lookup);
    void swallow_dismiss_key(std::int32_t scancode);
    void swallow_dismiss_button(std::uint8_t button);
    voidhaul::screens::TransitionShipArt transition_ship_art(const voidhaul::screens::TransitionShipRequest& request);
    void trigger_landing_cutscene(MissionLookup& lookup, std::optional<std::uint8_t> base);
    void trigger_flyby(bool autopilot);
    void begin_jump_chargeup(const voidhaul::screens::FlightJumpTarget& target, bool autopilot);
    void trigger_death();
    void warp_pointer(float x, float y);
    std::optional<std::pair<float, float>> window_to_canvas(float x, float y);
    bool wing_orders_in_effect();
    void give_wing_order(voidhaul::input::ActionId action);
    bool midgame_running();

    // ---- Windows ----
    bool chat_event(const voidhaul::platform::sdl::Event& event, bool screen_busy);
    bool servers_event(const voidhaul::platform::sdl::Event& event, bool screen_busy);
    void chat_frame(bool screen_busy);
    bool pilot_portrait_enabled();
    void service_pilot_portrait();
    std::optional<std::string> handle_portrait_request(const voidhaul::ui::PortraitRequest& request);
    bool control_wheel_event(const voidhaul::platform::sdl::Event& event, bool screen_busy);
    void open_fleet_selector();
    void open_ship_dealer_list();
    void open_notification_center();
    void handle_fleet_request(const voidhaul::ui::FleetRequest& request);
    void handle_mod_ship_request(const std::string& ship);
    void handle_notification_request(const voidhaul::ui::NotificationRequest& request);
    void set_notification_popup_pending(bool pending, const std::string& reason);
    voidhaul::game::OwnedShipWorld owned_ship_world();
    void return_owned_ships(std::uint8_t base, const std::string& reason);
    bool begin_hull_purchase(std::int32_t hull);
    bool mod_ship_dealer_allowed();
    bool notification_center_allowed();
    voidhaul::ui::FleetSelectorView build_fleet_view(const std::string& status);
    void run_mod_reloads(bool screen_busy);

    // ==== Members, by group, in declaration order ====

    // Input and front-screen state.
    voidhaul::app::PlatformHooks platform;
    std::uint8_t last_input_kind = 0;  // 1 keyboard, 2 mouse, 3 controller, 4 touch
    std::uint8_t touch_seen = 0;
    voidhaul::app::EventTally event_tally;
    voidhaul::app::MouseLookTally mouse_look_tally;
    bool first_motion_seen = false;
    float mouse_look_x = 0;
    float mouse_look_y = 0;
    bool relative_mouse_on = false;
    bool recentre_mouse_look = false;
    voidhaul::input::WarpMotionGuard warp_guard;
    voidhaul::app::TextFocusGuard text_focus_guard;
    voidhaul::screens::HeldOverInput held_over;
    voidhaul::app::DismissRecord dismiss_record;
    bool escape_consumed = false;
    bool left_held = false;
    bool right_held = false;
    std::uint32_t conversation_swallowed_buttons = 0;
    bool click_latch = false;
    std::uint64_t frame_counter = 0;

    // Start-up state besides the start-up options (the base record).
    bool skip_launcher_env = false;  // taken from the environment before any phase
    bool skip_mode_select_env = false;
    std::optional<std::uint64_t> max_frames;  // "--max-frames=N" of the digest harness
    std::uint64_t fixed_step_ns = 0;          // "--fixed-step-ns=N": each frame advances the clock by N

    // Window and GPU.
    std::int32_t window_width = 0;
    std::int32_t window_height = 0;
    voidhaul::platform::sdl::Window* window = nullptr;
    voidhaul::gpu::Device* gpu_device = nullptr;
    voidhaul::gpu::Window* claimed_window = nullptr;
    voidhaul::gpu::Sampler* quad_sampler = nullptr;
    voidhaul::render::QuadRenderer* quad_renderer = nullptr;
    voidhaul::render::LineRenderer* line_renderer = nullptr;
    voidhaul::screens::Vignette vignette;
    DebugOverlay* debug_overlay = nullptr;

    // Game data of the current mode.
    std::string home_folder;
    bool skip_launcher_requested = false;
    bool launcher_shown = false;
    voidhaul::app::Late<voidhaul::platform::DataResolution> game_data;
    voidhaul::app::Late<bool> expansion_found;
    bool skip_mode_select = false;
    voidhaul::app::Late<bool> base_game_found;
    std::string archive_file;  // the archive start-up settled on

    // Session preparation: set up once by the audio and session phase.
    voidhaul::app::Late<bool> session_scope;
    voidhaul::screens::StartupProgressState startup_progress;
    voidhaul::client::SessionMods session_mods;
    std::string savegame_dir;
    std::string alpha_dir;
    std::string weapons_mod_dir;
    std::uint32_t random_state = 0;  // the application's generator (multiplier 22695477)
    voidhaul::savegame::CanisterClasses cargo_canister_classes{};

    // Movie and intro.
    bool screen_busy = false;
    voidhaul::screens::MidgamePlayerRuntime midgame;
    bool intro_running = false;
    bool escape_was_down = false;
    bool intro_click_skip = false;
    bool midgame_escape_request = false;  // Escape during a waiting script midgame

    // Conversations and dealers.
    voidhaul::screens::ConversationRuntime conversation;
    std::vector<voidhaul::screens::VendorItem> dealer_rows;  // in effect
    std::vector<voidhaul::screens::VendorItem> stock_dealer_rows;
    std::array<std::vector<voidhaul::screens::VendorItem>, 3> mod_dealer_rows;  // catalogue indexes 1 to 3
    std::int32_t dealer_catalog_index = -1;
    bool dealer_catalog_changed_live = false;
    std::optional<voidhaul::screens::VendorWidgetGpuAssets> dealer_widget_gpu;  // in effect
    std::optional<voidhaul::screens::VendorWidgetGpuAssets> stock_dealer_widget_gpu;
    std::optional<voidhaul::screens::VendorWidgetGpuAssets> mod_dealer_widget_gpu;
    voidhaul::game::TradeInCatalog trade_in_catalog;
    std::vector<voidhaul::game::TradeInRow> trade_in_rows;
    voidhaul::shipstuff_mods::ItemMods item_mods;
    voidhaul::game::ItemStatTables item_stat_tables;
    std::vector<voidhaul::shipstuff_mods::DealerBase> dealer_bases;
    std::vector<voidhaul::shipstuff_mods::DealerBase> mod_dealer_bases;
    voidhaul::shipstuff_mods::DealerBase dealer_base;  // in effect at the current base
    bool repair_only = false;

    // Commodities.
    std::vector<voidhaul::comodtyp::CommodityEntry> market_rows;  // of the current base

    // Stock art and tables.
    std::vector<unsigned char> archive_bytes;
    std::vector<voidhaul::tre::Entry> archive_entries;
    std::vector<voidhaul::savegame::SaveEntry> save_list;
    voidhaul::pal::Palette space_palette{};
    voidhaul::screens::Font flight_font;
    voidhaul::screens::Font own_font;
    voidhaul::pal::Palette own_font_palette{};
    voidhaul::screens::Font base_font;
    voidhaul::pal::Palette dealer_palette{};
    std::array<voidhaul::pal::Palette, 2> guild_palettes{};  // merchants, mercenaries
    std::array<std::vector<voidhaul::screens::GpuDrawItem>, 2> guild_board_pictures;
    voidhaul::pal::Palette terminal_palette{};
    voidhaul::pal::Palette booth_palette{};
    std::vector<voidhaul::shields::ShieldTier> shield_tiers;
    std::vector<voidhaul::energy::GeneratorComponent> generators;
    std::vector<voidhaul::skeleton::Entry> skeletons;
    std::vector<voidhaul::cockpit::TurretMount> launch_turret_mounts;
    voidhaul::voc::Sample nav_toggle_sound;
    voidhaul::voc::Sample nav_action_sound;
    voidhaul::voc::Sample calibration_reject_sound;
    std::vector<voidhaul::guns::GunType> guns;  // in effect
    std::vector<voidhaul::guns::GunType> stock_guns;
    voidhaul::weapons_mods::WeaponMods weapon_mods;
    std::vector<std::string> weapon_mods_dealer_fields;  // dealer rows the weapons mods change
    std::int32_t gun_source = 0;  // 0 stock GUNS.IFF, 1 weapons mods
    // The gun appearance tables in effect and their stock and weapons-mods variants.
    std::array<std::vector<std::int32_t>, 3> gun_appearance{};
    std::array<std::vector<voidhaul::screens::GpuDrawItem>, 3> gun_pictures{};
    std::vector<voidhaul::guns::MissileType> missiles;  // in effect
    std::vector<voidhaul::guns::LauncherType> launchers;
    voidhaul::guns::WeaponsCatalog stock_weapons;
    std::int32_t ordnance_source = 0;  // 0 stock WEAPONS.IFF, 1 weapons mods
    std::vector<std::uint8_t> star_field_file;  // STARS.PAK, read with the archive, uploaded later

    // Universe, missions and interiors.
    voidhaul::app::Late<std::string> content_root;  // loose files over archive entries; set once
    voidhaul::app::Late<bool> universe_built;        // the universe and the jump registry; set once
    std::vector<voidhaul::i18n::Language> i18n_languages;
    std::vector<std::string> startup_mod_texts;
    std::vector<voidhaul::sectors::System> star_systems;
    std::vector<voidhaul::quadrant::Quadrant> quadrants;
    std::map<std::uint8_t, std::uint8_t> base_to_system;
    voidhaul::game::JumpRegistry jump_registry{star_systems};
    std::vector<voidhaul::game::StockBaseHost> stock_base_hosts;
    voidhaul::navmap::NavMap nav_map_data;
    voidhaul::sim::comms::CommData comm_data;
    voidhaul::screens::CommPresentationAssets comm_presentation;  // in-flight faces and voice banks
    voidhaul::game::MissionRuntime mission_runtime;
    voidhaul::game::SceneGroupRuntime scene_groups;
    bool scene_owners_taken = false;
    voidhaul::screens::InteriorRuntime interior_runtime;
    voidhaul::game::InteriorVisit interior_visit;
    voidhaul::universe::UniverseData universe_in_effect;
    voidhaul::misntext::MissionUniverse mission_universe;
    voidhaul::misntext::NavPointClaims nav_point_claims;
    std::array<std::optional<voidhaul::game::BoardOffers>, 3> board_offers;  // by board kind 1 to 3

    // Screens.
    std::vector<voidhaul::screens::GpuScreen> gpu_screens;
    std::map<std::int32_t, std::int32_t> way_back;
    std::map<std::string, std::int32_t> scene_screens;
    std::map<std::string, std::int32_t> interior_screens;
    std::vector<std::string> startup_names;
    voidhaul::screens::TitleNotice title_notice;
    bool held_notice = false;  // the title notice shows the held notice lines
    std::vector<std::string> held_notice_lines;

    // Pilot and base screens.
    voidhaul::game::PlayerSession session;
    voidhaul::game::OwnedShipDeployments deployments;
    voidhaul::screens::VendorWidgetState vendor_widget;
    voidhaul::screens::CommodityWidgetState commodity_widget;
    voidhaul::screens::GuildBoardWidgetState merchants_board;
    voidhaul::screens::GuildBoardWidgetState mercenaries_board;
    voidhaul::screens::MissionTerminalState terminal;
    voidhaul::screens::SoftwareBoothState booth;
    voidhaul::screens::SoftwareBoothRows booth_pricing{};  // live
    voidhaul::screens::SoftwareBoothRows stock_booth_pricing{};
    bool stock_booth_pricing_captured = false;
    std::uint32_t selected_service_ship = 0;
    std::uint32_t selected_exchange_hold = 0;
    std::optional<voidhaul::screens::RepairShipAssets> repair_ship_art;
    std::optional<voidhaul::screens::RepairShipGpuAssets> repair_ship_gpu_art;
    // The other widgets' art; empty until their start-up uploads arrive.
    voidhaul::screens::GuildBoardWidgetGpuAssets merchants_board_art;
    voidhaul::screens::GuildBoardWidgetGpuAssets mercenaries_board_art;
    voidhaul::screens::GuildMonitorFrames guild_monitor_frames;
    voidhaul::screens::MissionTerminalWidgetGpuAssets mission_terminal_art;
    voidhaul::screens::SoftwareBoothWidgetGpuAssets software_booth_art;
    voidhaul::screens::CommodityWidgetGpuAssets commodity_widget_art;
    voidhaul::screens::VendorHardpointPickerRegions picker_regions;
    voidhaul::screens::CommodityPiracyContext piracy_context;
    bool piracy_in_effect = false;
    voidhaul::screens::McState mc;
    std::int32_t mc_return_screen = 0;
    std::int32_t mc_value = -1;
    std::string save_folder;
    std::string pending_save_delete;
    std::int32_t keypad_style = 0;  // applied: 0 Real, 1 Alternate
    std::int32_t keypad_experience_mode = -1;
    std::array<voidhaul::app::KeypadArt, 2> keypad_art;
    std::optional<std::vector<voidhaul::screens::LetterboxRect>> keypad_buttons;  // in effect

    // Flight.
    voidhaul::screens::FlightState flight;
    voidhaul::screens::FlightWorld flight_world;
    // The player's flight world and its launch, keys, clicks and mission tick.
    voidhaul::sim::World world;
    voidhaul::sim::AutopilotState autopilot;
    voidhaul::game::PlayerHullFlightTable player_hull_flight;
    voidhaul::voc::Sample jettison_sound;
    voidhaul::screens::AsteroidHazardOverride asteroid_hazard_override;
    std::int32_t portrait_shortcut_screen = -1;
    std::int32_t midgame_link_screen = -1;
    voidhaul::screens::NavMapState nav_map;
    std::int32_t navmap_return_screen = 0;
    bool jump_chargeup = false;
    bool flyby = false;
    bool death = false;
    bool jump_sequence = false;
    voidhaul::screens::PendingSpriteClick pending_sprite_click;
    voidhaul::screens::PausePlaqueState pause_plaque;
    voidhaul::screens::PausePlaqueGpuAssets pause_plaque_art;
    voidhaul::screens::CargoCanisterAssets cargo_art;
    voidhaul::screens::EjectedPilotAssets ejected_pilot_art;
    voidhaul::screens::FlightArt further_flight_art;
    voidhaul::screens::EncounterShipAssets encounter_art;
    // Flight screen drawing: the art the flight frame draws from
    voidhaul::screens::FlightScreenArt flight_screen_art;
    voidhaul::screens::SpaceBodies system_bodies;
    voidhaul::game::QuennariDroneAmbush drone_ambush;
    voidhaul::screens::AsteroidFieldState asteroid_field;
    voidhaul::screens::JoystickCalibration joycal;
    bool auto_calibration_tried = false;
    bool notification_popup_pending = false;
    std::string notification_wait_reason;

    // Bar and midgame.
    voidhaul::screens::MidgamePlayerRuntime modal_midgame;
    voidhaul::screens::PadHullPictureState pad_hull_picture;
    voidhaul::screens::LandingGreetingState landing_greeting;
    std::function<void()> pending_midgame_callback;
    std::vector<voidhaul::gpu::Texture*> retired_hull_art[2];

    // Render settings and loop state.
    voidhaul::app::RenderTargets render_targets;
    voidhaul::screens::LetterboxRect window_letterbox;  // the canvas in window coordinates
    voidhaul::gpu::Texture* scene_texture = nullptr;
    voidhaul::render::CrtFilter* crt_filter = nullptr;
    voidhaul::app::CanvasRecord canvas;
    voidhaul::gpu::Texture* xbrz_texture = nullptr;
    voidhaul::render::XbrzGpuFilter* xbrz_filter = nullptr;
    voidhaul::gpu::Texture* image_adjust_texture = nullptr;
    voidhaul::render::ImageAdjustments* image_adjustments = nullptr;
    voidhaul::screens::LetterboxRect startup_letterbox;
    std::uint64_t game_start_ns = 0;
    std::vector<std::string> mod_notice_lines;  // a refused join's or a failed mod load's notice
    std::uint8_t calibration_reopen = 0;
    std::vector<voidhaul::gpu::Texture*> textures;  // released at shutdown
    voidhaul::capture::CaptureReadback capture_readback;
    std::int32_t texture_filter_applied = 0;
    std::int32_t sampler_mode = 0;  // 1 linear, 0 nearest
    bool fullscreen_active = false;
    bool always_on_top = false;
    bool click_region_overlay = false;
    bool running = true;
    std::int32_t current_screen = 0;
    std::vector<std::int32_t> screen_history;
    std::int32_t flight_screen = -1;
    std::int32_t options_screen = -1;
    std::int32_t navmap_screen = -1;
    std::int32_t dealer_screen = -1;
    std::int32_t exchange_screen = -1;
    std::int32_t merchants_guild_screen = -1;
    std::int32_t mercenaries_guild_screen = -1;
    std::int32_t terminal_screen = -1;
    std::int32_t booth_screen = -1;

    // Network.
    std::unique_ptr<voidhaul::client::GameClient> game_client;  // the session; null in single player
    bool net_session_seen = false;
    bool no_network = true;
    std::uint8_t net_flags[4] = {};
    std::map<std::uint32_t, std::uint32_t> net_objects;
    std::string server_host;
    std::uint16_t server_port = 24601;
    voidhaul::screens::FlightTrace flight_trace;

    // Flight frame phases: the clocks of the timed sequences, the multiplayer landing request,
    // the music step's clock.
    std::uint64_t death_start_ns = 0;
    std::optional<std::uint64_t> death_duration_ns;  // none: the death sequence has no timed end
    std::uint64_t flyby_start_ns = 0;
    std::uint64_t jump_end_ns = 0;
    bool jump_charge_up_reported = false;
    bool net_landing_requested = false;
    voidhaul::app::MusicStepClock music_clock;
    std::optional<std::array<float, 4>> stock_armour_maxima;  // of the flown hull, when known
    voidhaul::voc::Sample asteroid_warning_sound;
    voidhaul::voc::Sample ship_warning_sound;

    std::function<voidhaul::screens::TransitionShipArt(const voidhaul::screens::TransitionShipRequest&)>
        transition_ship;

    // The acquire, screen-update, pointer and draw phases' state across frames.
    voidhaul::app::FramePhaseState frame_phases;

    // Flight refs: the cockpit slots (own slots, then the generic HUD twins) with their uploaded
    // form, the MFD software pages, the radar art and the flight HUD's small textures (these are
    // in `textures`), and the hooks of the flight MFD step.
    // (The slots themselves and the software pages are in `flight_screen_art`.)
    std::vector<std::optional<voidhaul::screens::CockpitHullGpuAssets>> cockpits_gpu;  // parallel to the slots
    voidhaul::screens::RadarTypeCpuAssets radar_types;
    voidhaul::screens::RadarTypeGpuAssets radar_art;
    voidhaul::gpu::Texture* cover_texture = nullptr;  // 1 x 1 opaque black
    voidhaul::gpu::Texture* radar_nav_dot = nullptr;  // 3 x 3 white plus
    void load_cockpit_slots();
    void upload_flight_hud_art();
    void release_cockpit_slots();
    voidhaul::screens::FlightMfdStepHooks flight_mfd_step_hooks();
    // Scene background and launch pad: the cut-scenes' runtimes, the movie-ship hook and the
    // pad and bar figures.
    voidhaul::screens::FlybyRuntime flyby_scene;
    voidhaul::screens::DeathRuntime death_scene;
    voidhaul::screens::TransitionShipHook transition_ship_hook;
    std::vector<std::optional<voidhaul::screens::GpuPadShips>> pad_ships;  // by screen
    std::optional<voidhaul::screens::BarFixerFigureGpu> bar_fixer_figure;
    std::vector<voidhaul::screens::BarFixerFigureGpu> bar_patron_figures;
    // Scene overlays and the pointer: their start-up art (its textures in its own list until
    // shutdown) and the title fade, outline switch and pointer labels they read.
    voidhaul::screens::SceneOverlayArt scene_overlay_art;
    voidhaul::screens::SceneOverlayState scene_overlay_state;
    void upload_scene_overlay_art();
    // First flight: the keys the events hold down (by scancode) and flight's snapshot of the
    // devices; the pad the pilot stands on at the base; landing there.
    std::array<std::uint8_t, 512> keys_held_by_events{};
    std::vector<std::uint8_t> flight_keyboard;
    voidhaul::screens::FlightDeviceSnapshot flight_devices;
    const voidhaul::screens::FlightDeviceSnapshot& flight_devices_now();
    std::int32_t launch_pad_screen = -1;
    // The rounds' drawing data by gun, the gun sounds and the combat sounds the fight reads.
    voidhaul::sim::ProjectileArt projectile_art;
    std::vector<voidhaul::voc::Sample> gun_sounds;
    voidhaul::screens::CombatSfx combat_sfx;
    void show_launch_pad();
    void land_at_base(std::optional<std::uint8_t> base);
    // The pad and interior screens of the stock scene file, built on the CPU while the archive
    // is read and emptied once they are uploaded; the pad screen of a base when it was built.
    voidhaul::screens::StockSceneScreens stock_scene_screens;
    std::optional<std::int32_t> built_pad_screen(std::uint8_t base);

private:
    void run_launcher_road(int answer_of_launcher, std::optional<int>& status);
    void apply_texture_filter_live();
    void apply_dealer_catalog(bool item_mods_on, bool weapon_mods_on);
    void apply_items_and_scanners(bool item_mods_on, bool weapon_mods_on);
    void apply_keypad_style();
    void bind_frame_contexts(voidhaul::app::FrameLocals& locals);
    bool dispatch_mission_computer_key(voidhaul::app::FrameLocals& locals, const voidhaul::platform::sdl::Event& event,
                                       bool fresh);
    void step_joystick_calibration();
    void service_toolkit_windows(voidhaul::app::FrameLocals& locals);
    void decide_notification_popup(voidhaul::app::FrameArgs& args);
    bool hired_wingmen_in_effect();
    std::uint16_t own_hold_limit(std::uint16_t capacity);
};
