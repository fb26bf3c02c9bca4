#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/voc.h"
#include "formats/assets/cockpit.h"
#include "formats/tables/comodtyp.h"
#include "formats/tables/energy.h"
#include "formats/tables/guns.h"
#include "formats/missions/mission.h"
#include "formats/assets/navmap.h"
#include "formats/assets/pal.h"
#include "formats/tables/quadrant.h"
#include "formats/saves/savegame_entry.h"
#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "formats/tables/shields.h"
#include "formats/assets/skeleton.h"
#include "formats/archive/tre.h"
#include "game/fleet/service.h"
#include "game/fitting/item_stat_tables.h"
#include "game/missions/runtime.h"
#include "game/missions/quennari_drone_ambush.h"
#include "formats/tables/npc_hull_data.h"
#include "screens/space/cargo_canisters.h"
#include "sim/ship/autopilot_state.h"
#include "sim/world/flight_world.h"
#include "game/session/player_session.h"
#include "game/universe/jump_registry.h"
#include "game/universe/universe_data.h"
#include "input/input_actions.h"
#include "net/client/game_client.h"
#include "platform/sdl/events.h"
#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "screens/space/asteroid_field.h"
#include "screens/base/refs.h"
#include "screens/dialogue/conversation.h"
#include "screens/movies/cutscenes.h"
#include "screens/flight/screen_art.h"
#include "screens/flight/state.h"
#include "screens/front/joystick_calibration.h"
#include "screens/movies/midgame_player.h"
#include "screens/missions/computer.h"
#include "screens/nav/map.h"
#include "screens/scene/overlay_art.h"
#include "screens/scene/records.h"
#include "screens/space/view_draw.h"
#include "screens/movies/transition_ship_hook.h"
#include "sim/comms/data.h"
#include "sim/values/rng.h"

// The records through which the application lends its state to the screen code, one built
// for each call or frame: references to the application's members the callee may read or
// change, a few values computed for the call, and callbacks for what only the application can
// do. A record never outlives the frame that built it; its callbacks run on the main thread.
namespace voidhaul::screens {

// From a plot mission file name to the mission read from the stock archive.
using MissionLookup = std::function<std::optional<mission::Mission>(const std::string&)>;
using NetSession = std::unique_ptr<client::GameClient>;

struct SpaceBodies {};
struct DroneAmbushState {};

// The application's asteroid-hazard override that scene scripts set.
struct AsteroidHazardOverride {
    bool present = false;
    std::uint8_t value = 0;
};

struct LocalShipLifecycleContext {
    FlightState& flight;
    sim::World& world;
    NetSession& net_client;
    bool& jump_transition_active;
    std::int32_t& current_screen;
    std::vector<std::int32_t>& screen_history;
    std::vector<std::string>& notice_lines;  // the title menu's notice until dismissed
    std::function<bool(ModalMidgameKind)> midgame_presenting;
    std::function<void(const std::string&)> net_leave_session;  // empties `net_client`
    std::function<void()> end_flight_audio;
};

struct FlightKeyContext {
    gpu::Device* device;
    FlightState& flight;
    sim::World& world;
    game::PlayerSession& session;
    std::int32_t& action_key_scancode;  // the real key that last started a held flight action
    PausePlaqueState& pause_plaque;
    PausePlaqueGpuAssets& pause_plaque_assets;
    pal::Palette& palette;
    game::JumpRegistry& jumps;
    NavMapState& navmap;
    std::vector<sectors::System>& systems;
    std::map<std::uint8_t, std::uint8_t>& navmap_system_map;
    std::vector<quadrant::Quadrant>& quadrants;
    CargoCanisterAssets& cargo_canister_assets;
    EjectedPilotAssets& ejected_pilot_assets;
    voc::Sample& jettison_sound;
    bool& jump_transition_active;
    bool& flyby_active;
    NetSession& net_client;
    std::uint8_t& landing_requested;
    FlightTrace& flight_trace;
    std::function<bool(ModalMidgameKind)> midgame_presenting;
    std::function<bool()> net_server_owns_player_transform;
    std::function<sectors::RouteLocks()> current_route_locks;
    std::function<void(const std::string&)> net_refuse_local_action;
    std::function<void(std::optional<std::uint8_t>)> trigger_landing_cutscene;
    std::function<void(bool)> trigger_flyby;
    std::function<void(const FlightJumpTarget&, bool)> begin_jump_chargeup;
    std::function<void()> trigger_death;
    std::function<FlightPlayerRefs()> flight_player_refs;
    std::function<FlightRenderRefs()> flight_render_refs;
    std::function<bool()> wing_orders_in_effect;
    std::function<void(input::ActionId)> give_wing_order;
};

struct NetFrameContext {
    gpu::Device* device;
    NetSession& net_session;
    std::map<std::uint32_t, std::uint32_t>& net_objects;
    std::uint8_t& net_flag_a;
    std::uint8_t& net_flag_b;  // the flight key context's network flag
    std::uint8_t& net_flag_c;
    std::uint8_t& net_flag_d;
    FlightTrace& flight_trace;
    std::int32_t& steps;
    std::int32_t& snapshots;
    FlightState& flight;
    FlightWorld& world;
    game::PlayerSession& session;
    NavMapState& nav_map;
    EncounterShipAssets& encounter_art;
    std::int32_t& current_screen;
    std::int32_t& flight_screen;
    bool& flyby;
    std::vector<unsigned char>& archive_bytes;
    std::vector<tre::Entry>& archive_entries;
    std::vector<sectors::System>& star_systems;
    SpaceBodies& system_bodies;
    game::JumpRegistry& jump_registry;
    const game::ItemStatTables* item_stat_tables;  // null unless item mods are in effect
    bool all_equipment;
    std::vector<shields::ShieldTier>& shield_tiers;
    std::vector<skeleton::Entry>& skeletons;
    std::vector<energy::GeneratorComponent>& generators;
    std::vector<guns::GunType>& guns;
    std::vector<guns::MissileType>& missiles;
    std::vector<guns::LauncherType>& launchers;
    sim::comms::CommData& comm_data;
    pal::Palette& space_palette;
    std::function<bool(ModalMidgameKind)> midgame_query;
    std::function<sectors::RouteLocks()> route_locks;
    std::function<void(bool)> rebuild_bodies;
    std::function<void()> entered_system;
    std::function<void()> flight_result;
    std::function<void(std::optional<std::vector<game::SceneOwner>>)> resume_after_jump;
    std::function<void(std::optional<std::uint8_t>)> landing_cutscene;
    std::function<void(bool)> flyby_start;
    std::function<void(const FlightJumpTarget&, bool)> jump_chargeup_start;
};

struct FlightIterationContext {
    FlightState& flight;
    game::PlayerSession& session;
    game::SceneGroupRuntime& scene_groups;
    bool& scene_groups_start_pending;  // raised on entering or resuming a system
    game::QuennariDroneAmbush& drone_ambush;
    game::MissionRuntime& missions;
    AsteroidHazardOverride& hazard_override;
    bool& death_sequence_active;
    std::vector<sectors::System>& systems;
    navmap::NavMap& navmap_data;
    sim::comms::CommData& comm_data;
    std::function<bool(ModalMidgameKind)> midgame_presenting;
    std::function<game::SceneWorld()> scene_world;
    std::function<bool()> ambush_drone_alive;
    std::function<void()> spawn_ambush_drone;
    std::function<game::MissionWorldView()> mission_world_view;
    std::function<std::string(const mission::Mission&)> mod_destination_name;
    std::function<std::vector<game::MissionRuntimeEvent>()> session_mission_events;
};

struct EscapeKeyContext {
    std::int32_t& current_screen;
    std::int32_t& options_screen;
    std::int32_t& navmap_screen;
    std::vector<GpuScreen>& gpu_screens;
    // From a base screen to the action of its way-back region.
    std::map<std::int32_t, std::int32_t>& way_back;
    PendingSpriteClick& pending_sprite_click;
    std::function<void()> cancel_options;
    std::function<void()> toggle_navmap;
    std::function<bool()> merchant_monitor_fading;
    std::function<void(const ClickRegion&)> navigate;
};

struct McEventContext {
    std::int32_t& current_screen;
    JoystickCalibration& joystick_calibration;
    McState& mc;
    std::vector<savegame::SaveEntry>& save_list;
    std::vector<GpuScreen>& gpu_screens;
    game::PlayerSession& session;
    std::function<McRenderRefs()> render_refs;
    std::function<std::optional<std::pair<float, float>>(float, float)> window_to_canvas;
};

struct MenuReleaseContext {
    LetterboxRect& letterbox;
    std::int32_t& current_screen;
    std::vector<GpuScreen>& gpu_screens;
    McState& mc;
    std::vector<savegame::SaveEntry>& save_list;
    game::PlayerSession& session;
    std::string& save_folder;
    std::int32_t& mc_value;
    bool& running;
    game::MissionRuntime& mission_runtime;
    game::SceneGroupRuntime& scene_groups;
    FlightWorld& world;
    FlightState& flight;
    std::function<void(const ClickRegion&)> navigate;
    std::function<bool()> new_game_available;
    std::function<McRenderRefs()> render_refs;
    std::function<void()> begin_register;
    std::function<void()> load;
    std::function<void()> save;
    std::function<void()> toggle_mission_computer;
    std::function<bool(std::int32_t)> joystick_calibration;
    std::function<void()> cancel_options;
    std::function<void(std::uint8_t)> mission_drop;
};

struct SceneClickContext {
    LetterboxRect& viewport;
    std::int32_t& current_screen;
    std::vector<std::int32_t>& screen_history;
    std::vector<GpuScreen>& screens;
    PendingSpriteClick& pending_sprite_click;
    bool& conversation;  // a conversation plays
    bool& script_run;    // a click script runs
    std::int32_t& vendor_screen;
    std::int32_t& commodity_screen;
    std::int32_t& merchants_board_screen;
    std::int32_t& mercenaries_board_screen;
    std::int32_t& portrait_shortcut_screen;
    std::int32_t& mission_terminal_screen;
    std::int32_t& software_booth_screen;
    std::int32_t& midgame_link_screen;
    std::int32_t& navmap_screen;
    std::map<std::string, std::int32_t>& portrait_screens;      // speaker to preview screen
    std::map<std::string, std::int32_t>& bar_portrait_screens;  // "speaker|bar prefix" to screen
    VendorWidgetState& vendor;
    std::vector<VendorItem>& vendor_items;
    CommodityWidgetState& commodity;
    std::vector<comodtyp::CommodityEntry>& commodities;
    GuildBoardWidgetState& merchants_board;
    GuildBoardWidgetState& mercenaries_board;
    MissionTerminalState& mission_terminal;
    SoftwareBoothState& software_booth;
    std::array<SoftwareBoothPricing, kSoftwareBoothRows>& software_booth_pricing;
    game::ItemStatTables& item_stats;
    NavMapState& navmap;
    navmap::NavMap& navmap_data;
    universe::UniverseData& universe;
    voc::Sample& navmap_click_sound;
    game::PlayerSession& session;
    FlightState& flight;
    sim::World& world;
    sim::AutopilotState& autopilot;
    game::QuennariDroneAmbush& drone_ambush;
    game::OwnedShipDeployments& owned_ships;
    std::vector<unsigned char>& archive_bytes;
    std::vector<tre::Entry>& archive_entries;
    std::vector<sectors::System>& systems;
    std::map<std::uint8_t, std::uint8_t>& navmap_system_map;
    std::vector<quadrant::Quadrant>& quadrants;
    std::vector<shields::ShieldTier>& shield_tiers;
    std::vector<energy::GeneratorComponent>& generators;
    std::vector<skeleton::Entry>& skeletons;
    game::PlayerHullFlightTable& hull_flight;
    game::JumpRegistry& jumps;
    NetSession& net_client;
    std::uint8_t& landing_requested;
    std::uint8_t& jump_charge_up_reported;
    std::uint8_t& flight_is_multiplayer;
    std::function<bool()> hired_wingmen_enabled;
    std::function<void()> net_connect_session;
    std::function<void(bool)> rebuild_suns_bodies;
    std::function<bool(const std::string&, std::uint8_t, std::vector<std::string>, ModalMidgameKind)>
        begin_modal_midgame;
    std::function<std::vector<std::string>(std::uint8_t)> gameflow_midgame_variables;
    std::function<const game::InteriorVisit*()> interior_visit;  // may be empty
    std::function<void()> leave_interior_scenes;                  // may be empty
    std::function<void()> mission_runtime_enter_system;
    std::function<game::OwnedShipWorld()> owned_ship_world;
    std::function<void(std::uint8_t, const std::string&)> return_owned_ships;
    std::function<NavPlayerRefs()> nav_player_refs;
    std::function<NavRenderRefs()> nav_render_refs;
    std::function<VendorPlayerRefs()> vendor_player_refs;
    std::function<VendorRenderRefs()> vendor_render_refs;
    std::function<CommodityPlayerRefs()> commodity_player_refs;
    std::function<CommodityRenderRefs()> commodity_render_refs;
    std::function<GuildBoardPlayerRefs()> guild_board_player_refs;
    std::function<GuildBoardRenderRefs(bool)> guild_board_render_refs;
    std::function<MissionTerminalPlayerRefs()> mission_terminal_player_refs;
    std::function<MissionTerminalRenderRefs()> mission_terminal_render_refs;
    std::function<SoftwareBoothPlayerRefs()> software_booth_player_refs;
    std::function<SoftwareBoothRenderRefs()> software_booth_render_refs;
    std::function<bool(std::int32_t)> begin_hull_purchase;
    std::function<void()> open_ship_dealer_list;  // may be empty
    std::function<bool(const ClickRegion&)> start_click_script;
    std::function<bool()> merchant_monitor_fading;
    std::function<bool()> guild_board_scanning;
    std::function<void(const ClickRegion&)> begin_navigation;
    std::function<std::int32_t(savegame::HullClass)> player_skeleton_index;
    std::function<const std::vector<cockpit::TurretMount>&()> launch_hull_turret_mounts;
    gpu::Device* device;
    Font& hover_font;
    pal::Palette& hover_palette;
    // The frame's game clock, the one the scene drawing reads: a sprite click's animation is
    // timed from it.
    std::uint64_t now_ns = 0;
};

struct SceneDrawContext {
    gpu::Device* device;
    std::int32_t& current_screen;
    std::vector<GpuScreen>& gpu_screens;
    PadHullPictureState& pad_hull_picture;
    PendingSpriteClick& pending_sprite_click;
    std::int32_t& dealer_screen;
    std::int32_t& merchants_guild_screen;
    std::int32_t& flight_screen;
    std::int32_t& options_screen;
    std::int32_t& navmap_screen;
    game::PlayerSession& session;
    VendorWidgetState& vendor_widget;
    std::vector<VendorItem>& dealer_rows;
    shipstuff_mods::DealerBase& dealer_base;
    CommodityWidgetState& commodity_widget;
    GuildBoardWidgetState& merchants_board;
    GuildBoardWidgetState& mercenaries_board;
    MissionTerminalState& terminal;
    SoftwareBoothState& booth;
    std::int32_t& hover_index;
    std::int32_t& hover_slot;
    JoystickCalibration& joystick_calibration;
    MidgamePlayerRuntime& bar_midgame;
    bool& flyby;
    bool& jump_chargeup;
    bool& death;
    FlightState& flight;
    sim::World& world;
    std::vector<unsigned char>& archive_bytes;
    std::vector<tre::Entry>& archive_entries;
    std::vector<sectors::System>& star_systems;
    pal::Palette& space_palette;
    std::vector<guns::GunType>& guns;
    sim::Rng& rng;
    sim::Rng& scene_rng;
    TitleNotice& title_notice;
    bool& conversation_active;
    ConversationRuntime& conversation;
    PausePlaqueGpuAssets& pause_plaque_art;
    PausePlaqueState& pause_plaque;
    float& pointer_u;
    float& pointer_v;
    bool& pointer_in_canvas;
    std::function<bool()> new_game_available;
    std::function<CommodityPlayerRefs()> exchange_player_refs;
    std::function<VendorPlayerRefs()> dealer_player_refs;
    std::function<SoftwareBoothPlayerRefs()> booth_player_refs;
    std::function<std::uint8_t()> scanner_catalog_id;
    std::function<FlightRenderRefs()> flight_render_refs;
    std::function<FlightSceneRenderRefs()> flight_scene_render_refs;
    std::function<const GpuDrawItem*()> pointer_picture;  // empty until drawing binds it
    std::function<bool(const ClickRegion&)> region_live;
    std::function<std::int32_t(const std::string&, const std::string&)> encounter_hull;
    std::function<void()>& pending_midgame_callback;
    // Flight screen drawing: its art, the game clock of the frame, the own hull's appearance
    // (found and uploaded before the scene pass; -1 none) and the turret camera
    std::vector<std::optional<CockpitHullAssets>>& cockpit_assets;
    IttsGpuAssets& itts_art;
    std::vector<cockpit::SoftwarePage>& software_pages;
    haze::BeamLineInfo& beam_line_info;
    std::vector<GpuDrawItem>& beam_items;
    gpu::Texture* space_texture;
    GunBeamLineTextures& gun_beam_lines;
    std::vector<gpu::Texture*>& full_screen_pictures;
    TargetBoxArtSet& target_boxes;
    JumpMarkerGpuAssets& jump_marker_art;
    SystemSpaceBodies& space_bodies;
    EncounterShipAssets& encounter_ships;
    StarFieldGpuAssets& star_field;
    std::array<std::vector<GpuDrawItem>, 3>& dust_items;
    DustFieldState& dust_field;
    std::array<std::vector<GpuDrawItem>, 2>& asteroid_items;
    AsteroidFieldState& asteroid_field;
    std::vector<std::vector<GpuDrawItem>>& pilot_pictures;
    gpu::Texture* black_texture;
    std::uint64_t now_ns;
    std::int32_t own_hull_appearance;
    std::function<std::optional<sim::GameObject>()> turret_camera;
    // Scene background and launch pad: the pad and bar figures, the cut-scenes and the
    // movie-ship hook (may be null).
    std::vector<std::optional<GpuPadShips>>& pad_ships;
    const BarFixerFigureGpu* bar_fixer_figure;                  // may be null
    const std::vector<BarFixerFigureGpu>* bar_patron_figures;  // may be null
    FlybyRuntime& flyby_scene;
    DeathRuntime& death_scene;
    TransitionShipHook* launch_mesh_state;
    // Base screen widgets: their art, uploaded at start-up (empty records draw only texts).
    GuildBoardWidgetGpuAssets& merchants_board_art;
    GuildBoardWidgetGpuAssets& mercenaries_board_art;
    GuildMonitorFrames& guild_monitor_frames;
    MissionTerminalWidgetGpuAssets& mission_terminal_art;
    SoftwareBoothWidgetGpuAssets& software_booth_art;
    CommodityWidgetGpuAssets& commodity_widget_art;
    std::optional<RepairShipGpuAssets>& repair_ship_art;
    std::optional<VendorWidgetGpuAssets>& vendor_widget_art;
    // Scene overlays and the pointer: their start-up art, the title fade, the outline switch
    // and pointer labels, and the hover label of the frame's pointer handling.
    const SceneOverlayArt& overlay_art;
    const SceneOverlayState& overlays;
    const std::vector<GpuDrawItem>& hover_label_items;
};

// The screen being drawn; null when its number names none.
inline const GpuScreen* current_gpu_screen(const SceneDrawContext& c) {
    if (c.current_screen < 0 || static_cast<std::size_t>(c.current_screen) >= c.gpu_screens.size()) return nullptr;
    return &c.gpu_screens[static_cast<std::size_t>(c.current_screen)];
}

// The calls of the screen code that the application's event handling and flight step reach.
// The screens behind them arrive with their subsystems; until then each notes its call, and
// the ones of the mission computer and the Escape key do what their pages do with text and
// way-back regions.
void handle_flight_key_event(const FlightKeyContext& context, const platform::sdl::Event& event);
// Outside Classic rules, presses the current screen's way-back region as a click would.
void handle_escape_key_event(const EscapeKeyContext& context);
void handle_menu_button_release_event(const MenuReleaseContext& context, const platform::sdl::Event& event);
void handle_scene_click_event(const SceneClickContext& context, const platform::sdl::Event& event);
void handle_navmap_right_click_event(const SceneClickContext& context, const platform::sdl::Event& event);
void handle_commodity_right_click_event(const SceneClickContext& context, const platform::sdl::Event& event);
void handle_hardpoint_picker_click_event(const SceneClickContext& context, const platform::sdl::Event& event);
// Appends typed text, folded to ASCII, to the mission computer's active field and redraws.
void handle_text_input_event(const McEventContext& context, const platform::sdl::Event& event);
void handle_mouse_wheel_event(const McEventContext& context, const platform::sdl::Event& event);
void update_local_ship_lifecycle(LocalShipLifecycleContext& context);
void tick_scene_groups_and_missions(FlightIterationContext& context);

}  // namespace voidhaul::screens
