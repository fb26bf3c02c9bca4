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
#include "game/fleet_service.h"
#include "game/item_stat_tables.h"
#include "game/mission_runtime.h"
#include "game/player_session.h"
#include "game/universe/jump_registry.h"
#include "game/universe/universe_data.h"
#include "input/input_actions.h"
#include "net/client/game_client.h"
#include "platform/sdl/events.h"
#include "render/gpu/gpu.h"
#include "render/gpu_screen.h"
#include "screens/asteroid_field.h"
#include "screens/base_refs.h"
#include "screens/conversation.h"
#include "screens/flight_state.h"
#include "screens/joystick_calibration.h"
#include "screens/midgame_player.h"
#include "screens/mission_computer.h"
#include "screens/nav_map.h"
#include "screens/scene_records.h"
#include "sim/comms.h"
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

struct LocalShipLifecycleContext {
    FlightState& flight;
    FlightWorld& world;
    NetSession& net_session;
    bool& jump_chargeup;
    std::int32_t& current_screen;
    std::vector<std::int32_t>& screen_history;
    std::vector<std::string>& held_notice_lines;
    std::function<bool(ModalMidgameKind)> midgame_query;
    std::function<void(const std::string&)> leave_session;
    std::function<void()> end_flight_audio;
};

struct FlightKeyContext {
    gpu::Device* device;
    FlightState& flight;
    FlightWorld& world;
    game::PlayerSession& session;
    HeldOverInput& held_over;
    PausePlaqueState& pause_plaque;
    PausePlaqueGpuAssets& pause_plaque_art;
    pal::Palette& space_palette;
    game::JumpRegistry& jump_registry;
    NavMapState& nav_map;
    std::vector<sectors::System>& star_systems;
    std::map<std::uint8_t, std::uint8_t>& base_to_system;
    std::vector<quadrant::Quadrant>& quadrants;
    FlightArt& cargo_art;
    FlightArt& ejected_pilot_art;
    FlightArt& further_art;
    bool& jump_chargeup;
    bool& flyby;
    NetSession& net_session;
    std::uint8_t& net_flag;
    FlightTrace& flight_trace;
    std::function<bool(ModalMidgameKind)> midgame_query;
    std::function<bool()> server_owns_transform;
    std::function<sectors::RouteLocks()> route_locks;
    std::function<void(const std::string&)> refuse_action;
    std::function<void(std::optional<std::uint8_t>)> landing_cutscene;
    std::function<void(bool)> flyby_start;
    std::function<void(const FlightJumpTarget&, bool)> jump_chargeup_start;
    std::function<void()> death;
    std::function<FlightPlayerRefs()> player_refs;
    std::function<FlightRenderRefs()> render_refs;
    std::function<bool()> wing_orders_available;
    std::function<void(input::ActionId)> wing_order;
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
    bool& scene_owners_taken;
    DroneAmbushState& drone_ambush;
    game::MissionRuntime& mission_runtime;
    AsteroidFieldState& asteroid_field;
    bool& death;
    std::vector<sectors::System>& star_systems;
    navmap::NavMap& nav_map_data;
    sim::comms::CommData& comm_data;
    std::function<bool(ModalMidgameKind)> midgame_query;
    std::function<game::SceneWorld()> scene_world;
    std::function<bool()> drone_alive;
    std::function<void()> spawn_drone;
    std::function<game::MissionWorldView()> mission_world;
    std::function<std::string(const mission::Mission&)> destination_name;
    std::function<std::vector<game::MissionRuntimeEvent>()> session_events;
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
    LetterboxRect& letterbox;
    std::int32_t& current_screen;
    std::vector<std::int32_t>& screen_history;
    std::vector<GpuScreen>& gpu_screens;
    PendingSpriteClick& pending_sprite_click;
    bool& conversation_active;
    std::int32_t& dealer_screen;
    std::int32_t& exchange_screen;
    std::int32_t& merchants_guild_screen;
    std::int32_t& mercenaries_guild_screen;
    std::int32_t& terminal_screen;
    std::int32_t& booth_screen;
    std::int32_t& navmap_screen;
    std::map<std::string, std::int32_t>& scene_screens;
    std::map<std::string, std::int32_t>& interior_screens;
    VendorWidgetState& vendor_widget;
    std::vector<VendorItem>& dealer_rows;
    CommodityWidgetState& commodity_widget;
    std::vector<comodtyp::CommodityEntry>& market_rows;
    GuildBoardWidgetState& merchants_board;
    GuildBoardWidgetState& mercenaries_board;
    MissionTerminalState& terminal;
    SoftwareBoothState& booth;
    std::array<SoftwareBoothPricing, kSoftwareBoothRows>& booth_pricing;
    game::ItemStatTables& item_stat_tables;
    NavMapState& nav_map;
    navmap::NavMap& nav_map_data;
    universe::UniverseData& universe_in_effect;
    voc::Sample& nav_sound;
    game::PlayerSession& session;
    FlightState& flight;
    FlightWorld& world;
    game::OwnedShipDeployments& deployments;
    std::vector<unsigned char>& archive_bytes;
    std::vector<tre::Entry>& archive_entries;
    std::vector<sectors::System>& star_systems;
    std::map<std::uint8_t, std::uint8_t>& base_to_system;
    std::vector<quadrant::Quadrant>& quadrants;
    std::vector<shields::ShieldTier>& shield_tiers;
    std::vector<energy::GeneratorComponent>& generators;
    std::vector<skeleton::Entry>& skeletons;
    std::vector<guns::GunType>& guns;
    std::vector<guns::LauncherType>& launchers;
    game::JumpRegistry& jump_registry;
    NetSession& net_session;
    std::map<std::uint32_t, std::uint32_t>& net_objects;
    std::uint8_t& net_flag_b;
    std::uint8_t& net_flag_c;
    std::uint8_t& net_flag_d;
    std::function<bool()> hired_wingmen;
    std::function<void()> connect;
    std::function<void(bool)> rebuild_bodies;
    std::function<bool(const std::string&, std::uint8_t, std::vector<std::string>, ModalMidgameKind)> modal_midgame;
    std::function<std::vector<std::string>(std::uint8_t)> midgame_variables;
    std::function<const game::InteriorVisit*()> interior_visit;
    std::function<void()> leave_scenes;
    std::function<void()> entered_system;
    std::function<game::OwnedShipWorld()> owned_ship_world;
    std::function<void(std::uint8_t, const std::string&)> return_owned_ships;
    std::function<NavPlayerRefs()> nav_player_refs;
    std::function<NavRenderRefs()> nav_render_refs;
    std::function<VendorPlayerRefs()> dealer_player_refs;
    std::function<VendorRenderRefs()> dealer_render_refs;
    std::function<CommodityPlayerRefs()> exchange_player_refs;
    std::function<CommodityRenderRefs()> exchange_render_refs;
    std::function<GuildBoardPlayerRefs()> guild_board_player_refs;
    std::function<GuildBoardRenderRefs(bool)> guild_board_render_refs;
    std::function<MissionTerminalPlayerRefs()> terminal_player_refs;
    std::function<MissionTerminalRenderRefs()> terminal_render_refs;
    std::function<SoftwareBoothPlayerRefs()> booth_player_refs;
    std::function<SoftwareBoothRenderRefs()> booth_render_refs;
    std::function<bool(std::int32_t)> hull_purchase;
    std::function<void()> ship_dealer_list;
    std::function<bool(const ClickRegion&)> click_script;
    std::function<bool()> merchant_monitor_fading;
    std::function<bool()> guild_board_scanning;
    std::function<void(const ClickRegion&)> navigate;
    std::function<std::int32_t(savegame::HullClass)> skeleton_index;
    std::function<const std::vector<cockpit::TurretMount>&()> turret_mounts;
    gpu::Device* device;
    Font& own_font;
    pal::Palette& own_font_palette;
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
    FlightWorld& world;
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
};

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
