#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/appearance_view.h"
#include "formats/assets/cockpit_views.h"
#include "formats/assets/skeleton.h"
#include "formats/assets/voc.h"
#include "formats/assets/shp.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "game/mod_records/af2_face.h"
#include "game/bases/comm_binding.h"
#include "game/economy/mining_rules.h"
#include "game/missions/progress_plaques.h"
#include "game/universe/base_hosts.h"
#include "game/universe/destructible_planets.h"
#include "formats/assets/pal.h"
#include "render/gpu/gpu.h"
#include "render/scene_draw.h"
#include "render/text_layout.h"
#include "screens/dialogue/comm_menu.h"
#include "screens/space/debris_effects.h"
#include "screens/space/explosion_effects.h"
#include "screens/cameras/external.h"
#include "screens/cockpit/flight_choice.h"
#include "screens/mfd/flight_state.h"
#include "screens/combat/gun_group_charge.h"
#include "screens/combat/ordnance_lock_records.h"
#include "screens/cockpit/plaque_text.h"
#include "screens/combat/player_beam_records.h"
#include "screens/cockpit/radar_scope.h"
#include "screens/combat/tractor_beam.h"
#include "screens/combat/weapon_fire.h"
#include "screens/mfd/weapons_geometry.h"
#include "sim/comms/channel.h"
#include "sim/comms/contacts.h"
#include "sim/comms/data.h"
#include "sim/ship/equipment_condition.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/ship/player_energy.h"
#include "sim/world/player_factions.h"
#include "sim/ship/player_hardpoint_layout.h"
#include "sim/ship/player_hit_state.h"
#include "sim/ship/shield_armour.h"
#include "sim/ship/control.h"
#include "sim/world/sub_volume.h"
#include "sim/weapons/turret.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {
struct World;
struct ProjectileArt;
}  // namespace voidhaul::sim
namespace voidhaul::game {
struct PiracyLedger;
}
namespace voidhaul::sectors {
struct System;
}

// The flight screen's per-flight record: everything the flight frame keeps from one frame to
// the next. The application owns one for its whole life; a launch resets it. Plain data: it
// makes no GPU call, not even when destroyed; its textures go back through
// release_flight_textures while the device lives.
namespace voidhaul::screens {

struct CockpitHullAssets;
struct CockpitHullGpuAssets;
struct CommPresentationAssets;
struct MfdTargetPicture;
struct SystemSpaceBodies;
struct WeaponsPageArt;

// One of the two MFDs of the current view as the cockpit drawing finds it; the draw items and
// textures are the slot's own (release_flight_textures).
struct FlightMfdDrawSlot {
    std::vector<GpuDrawItem> items;
    std::vector<gpu::Texture*> textures;
    bool incoming_comm = false;
    std::optional<cockpit::GaugeBox> box;              // none without an MFD
    std::optional<cockpit::GaugeBox> view_object_box;  // the view-object camera's picture
    std::optional<cockpit::GaugeBox> shields_box;      // the generic shields diagram
};

struct EncounterShipAssets;
struct EjectedPilotAssets;
struct CargoCanisterAssets;
struct CombatSfx;
struct AsteroidFieldState;
struct FlightDeviceSnapshot;

inline constexpr std::uint32_t kCommRandomSeed = 4411213;
inline constexpr float kDefaultAfterburnerDrain = 10240.0f / 402.98102f;

struct FlightState {
    bool active = false;                         // a flight runs
    std::optional<std::uint8_t> current_system;  // set while flying
    std::int32_t jump_fuel = 6;  // jumps' worth of fuel
    std::int32_t camera_view = 0;           // 0-3 the cockpit views, 4-11 turret seats
    sim::RotationCarry rotation_carry;      // zeroed at launch
    ExternalCameraState external_camera;
    bool mining_flight = false;             // set by the flight setup: in-flight mining may run
    game::MiningFlightTally mining_tally;   // emptied by landing
    bool asteroid_hazard_override = false;  // scene scripts decide whether rocks are near
    bool asteroid_hazard_near = false;

    // Targeting
    std::int32_t target_id = 0;  // object id, 0 none
    bool target_locked = false;

    // Equipment and scanner
    sim::EquipmentCondition equipment_condition;
    bool scanner_static = false;
    float scanner_static_accum = 0.0f;  // scanner ticks toward the next static roll
    std::uint32_t static_noise_seed = 0;
    float identify_accum = 0.0f;  // scanner ticks toward the next identification roll

    // Guns: one switch per forward hardpoint 1-8, two per turret seat
    std::array<std::uint8_t, 8> gun_toggles{1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::array<std::uint8_t, 2>, 8> turret_gun_toggles{
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    sim::PlayerHardpointLayout hardpoint_layout;

    // Turrets
    std::array<sim::Turret, 8> turrets{};

    // Frame timing and launch
    std::int32_t screen_index = 0;
    std::uint64_t last_update_ns = 0;  // 0: no update yet
    float ai_step_accum = 0.0f;
    float sim_step_accum = 0.0f;
    std::uint8_t sim_step_due = 0;
    std::uint8_t paused = 0;

    // Gun presentation; sound handles are mixer slots, -1 none
    std::uint8_t trigger_held = 0;
    std::uint8_t guns_live = 0;
    std::int32_t gun_seat_last = -1;  // -1 the pilot
    std::uint64_t gun_seat_time_ns = 0;
    std::int32_t gun_charge_loop_sfx = -1;
    std::int32_t pending_gun_sfx = -1;  // gun catalogue index
    std::int32_t gun_fire_loop_sfx = -1;
    std::int32_t gun_fire_loop_id = -1;
    std::uint32_t guns_firing_bits = 0;
    std::uint32_t dry_fire_mask = 0;  // gun slots whose trigger met an empty magazine this frame
    std::uint8_t dry_fire_played = 0;

    // Flight model in effect after drive damage, and speed
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float acceleration = 0.0f;
    float deceleration = 0.0f;
    float afterburner_acceleration = 0.0f;
    float yaw_rate = 0.0f;  // radians a second
    float pitch_rate = 0.0f;
    float roll_rate = 0.0f;
    float set_speed = 0.0f;
    float current_speed = 0.0f;
    std::int64_t player_hull_index = 0;  // 0-3, 4 without a hull profile

    // Cockpit
    std::uint64_t cockpit_index = 0;
    FlightCockpitChoice cockpit_choice;
    const shp::Image* weapons_silhouette = nullptr;  // the flown hull's own; none: the stock hull's
    WeaponsMfdPoints weapons_mfd_points;

    // Control input
    sim::ShipControlInput last_control_input;
    std::uint8_t mouse_grabbed = 0;
    float double_tap_timer = 0.0f;
    std::uint8_t double_tap_first = 0;
    std::uint8_t double_tap_released = 0;
    std::uint8_t prev_fire_button = 0;
    std::uint8_t lever_armed = 0;
    std::uint8_t lever_moved = 0;
    float lever_arm_position = 0.0f;
    std::uint8_t lever_in_afterburner_zone = 0;
    std::uint8_t lever_overridden = 0;
    std::int32_t suppressed_scancode = 0;
    std::uint32_t mouse_buttons_ignored = 0;
    std::uint8_t wheel_input_mode = 0;  // 0 none, 1 wheel open, 2 side pad held
    std::uint8_t text_input_active = 0;

    // Energy, afterburner and their sounds
    std::uint8_t afterburner_on = 0;
    sim::PlayerEnergyClock energy_clock;
    std::int32_t afterburner_loop_sfx = -1;
    std::int32_t tractor_loop_sfx = -1;

    // Tractor beams
    std::vector<TractorBeam> tractor_beams;
    std::vector<TractorBeam> tractor_beams_shown;

    // Equipment fitted and the energy pool
    std::uint8_t afterburner_fitted = 0;
    std::uint8_t jump_drive_fitted = 0;
    std::uint8_t settings_log_due = 0;
    std::int32_t engine_level = 0;  // 0 none
    float energy_pool_percent = 100.0f;
    float energy_pool_capacity = 0.0f;  // units
    float energy_recharge_rate = 0.0f;  // units a second without generators
    float generator_recharge_scale = 1.0f;

    // Lead indicator
    std::uint8_t itts_on = 0;
    float itts_red_hold = 0.0f;  // seconds the lead mark stays red

    // Turret charge and jump fuel
    std::array<float, 8> turret_charge{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};  // percent
    float turret_charge_capacity = 0.0f;
    float turret_recharge_rate = 0.0f;
    std::int32_t jump_fuel_capacity = 6;  // at least 1
    float afterburner_drain = kDefaultAfterburnerDrain;  // units a second

    // Shields and hull
    sim::ShieldArmourState shields;
    float ship_radius = 0.0f;
    std::vector<sim::SubVolume> hull_sub_volumes;

    // Session roles and death: both roles 1 in single player, 0 in a multiplayer session
    std::uint8_t player_killed = 0;
    std::uint8_t local_combat = 1;
    std::uint8_t local_ship_damage = 1;

    // Impact effects and missile warning
    sim::PlayerCockpitDamageState cockpit_damage;
    sim::PlayerHitFlashState hit_effect;  // the hit flash: frame (level) and timer
    std::array<float, 3> spin_rates{};    // pitch, roll, yaw
    std::uint8_t missile_incoming = 0;
    double warning_clock = 0.0;
    std::uint8_t warning_tone_on = 0;
    std::int64_t warning_tone_tick = -1;
    std::uint8_t warning_blink_on = 0;
    std::int64_t warning_blink_tick = -1;

    // Weapon selection
    std::int32_t selected_ordnance = -1;
    std::int32_t selected_launcher = -1;
    std::int32_t active_launcher = -1;
    std::bitset<256> available_ordnance;  // ordnance ids aboard and in effect
    std::uint8_t trigger_latch = 0;

    // Weapon fire state: a launch replaces it whole
    WeaponFireState fire_state;
    std::vector<skeleton::Hardpoint> hull_hardpoints;
    ExplosionEffectState explosion_effects;
    DebrisEffectState debris_effects;

    // Ship condition
    std::uint8_t server_authoritative = 0;
    std::uint8_t ship_lost = 0;
    std::uint8_t ship_alive = 1;
    float gun_cooling_factor = 0.0f;
    float shield_recharge_rate = 0.0f;
    float repair_interval = 0.0f;  // above 0: a repair system is fitted
    float repair_progress = 0.0f;
    // Undamaged top speed, acceleration, deceleration, afterburner acceleration and speed
    std::array<float, 5> flight_model_base{};
    std::int32_t ecm_percent = 0;
    std::int64_t turret_seat_count = 0;

    // Comms and messages
    sim::comms::CommChannel comm_channel;
    CommMenuState comm_menu;
    std::int16_t comm_face_id = 0;
    std::int32_t comm_face_frame = 0;
    std::string message_line_text;
    float message_line_timer = 0.0f;
    std::uint8_t message_line_voiced = 0;
    game::MissionProgressPlaqueQueue progress_plaques;
    std::vector<sim::comms::CommLine> queued_comm_lines;
    sim::OwnedShipCombatEvents owned_ship_combat_events;
    std::int32_t npc_ai_carry = -1;

    // HUD texts and flags
    std::int32_t cargo_page_category = -1;  // -1 the summary
    std::uint8_t view_object_framed = 1;
    std::uint8_t cockpit_hidden = 0;
    std::uint8_t chase_hud_shown = 0;
    std::uint8_t generic_hud_chosen = 0;
    std::vector<GpuDrawItem> chase_weapons_text;
    std::vector<GpuDrawItem> chase_target_text;
    std::vector<GpuDrawItem> hud_ship_name_items;
    std::string mfd_notice_text;
    std::string nav_notice;
    std::uint64_t nav_notice_until = 0;  // ns
    std::uint8_t autopilot_hold = 0;
    std::uint8_t in_no_fire_zone = 0;
    std::function<bool(const sim::Vector3&)> no_fire_zone_test;  // rebuilt each frame
    std::string speed_readout_text;

    // Bases around the ship
    std::optional<sim::Vector3> launch_base_position;
    float nearest_base_distance = 0.0f;
    std::vector<bool> base_open_marks;
    std::vector<game::DestructiblePlanet> destructible_planets;
    std::vector<game::BaseDestruction> base_destructions;
    std::int32_t nearest_base_index = 0;

    // Readout graphics; the textures are the record's own (release_flight_textures)
    std::vector<GpuDrawItem> speed_readout_items;
    std::vector<gpu::Texture*> speed_readout_textures;
    std::vector<gpu::Texture*> hud_text_textures;  // behind the chase and ship-name texts

    // Mouse-flight re-centring
    std::uint8_t mouse_steer_active = 0;
    std::int32_t mouse_recentre_frames = 0;
    std::uint8_t mouse_steer_third_person = 0;
    float mouse_steer_origin_y = 0.0f;

    // Plaque, wing and piracy offers
    std::string cockpit_plaque_text;
    float cockpit_plaque_timer = 0.0f;
    std::uint8_t wing_contact_offered = 0;
    std::vector<std::int32_t> queued_wing_orders;  // wing order ids, oldest first
    std::uint8_t piracy_offered = 0;
    std::uint64_t piracy_offered_at_ns = 0;
    std::int32_t combat_hit_count = 0;

    // Bases of the system
    std::vector<game::HostedBase> hosted_bases;

    // MFD pages
    FlightMfdState mfd_state;

    // Ordnance lock and launch, landing requests
    float decode_timer = 0.0f;
    std::uint8_t decode_complete = 0;
    float decode_overturn_time = 0.0f;
    std::int32_t decode_target = 0;
    std::uint8_t decode_running = 0;
    float decode_held_time = 0.0f;
    float decode_phase = 0.0f;
    std::int32_t decode_ordnance = -1;
    std::int32_t decode_loop_sfx = -1;
    float acquire_timer = 0.0f;
    std::uint8_t acquire_locked = 0;
    std::int32_t acquire_target = 0;
    std::int32_t acquire_ordnance = -1;
    std::uint8_t acquire_running = 0;
    float acquire_grace_time = 0.0f;
    float acquire_locked_time = 0.0f;
    float acquire_phase = 0.0f;
    std::uint8_t instant_lock_held = 0;
    float instant_lock_gap = 0.0f;
    guns::MissileAcquire acquire_params;
    float lock_cue_timer = -1.0f;  // seconds since the last launch; -1 none
    std::uint8_t lock_cue_muted = 0;
    std::int32_t acquire_loop_sfx = -1;
    std::int32_t acquire_loop_cue = -1;
    std::uint64_t lock_update_ns = 0;
    std::int32_t net_lock_kind = 0;  // 0 none, 1 decode, 2 acquisition
    std::int32_t net_lock_ordnance = -1;
    std::uint8_t net_lock_active = 0;
    std::uint8_t net_lock_complete = 0;
    std::uint8_t net_lock_progressing = 0;
    float net_lock_progress = 0.0f;
    float net_lock_time = 0.0f;
    float net_lock_phase = 0.0f;
    std::int32_t net_lock_target = 0;
    std::vector<NetLockEvent> net_lock_events;
    std::int32_t net_lock_loop_sfx = -1;
    std::int32_t net_lock_loop_cue = -1;
    OrdnanceLockDisplay lock_marker;
    std::uint8_t ordnance_lock_ready = 0;
    std::uint8_t salvo_active = 0;
    std::int32_t salvo_launcher = -1;
    std::int32_t salvo_ordnance = -1;
    std::int32_t salvo_rounds_left = 0;
    float salvo_interval = 0.0f;
    float salvo_timer = 0.0f;
    std::uint8_t salvo_locked = 0;
    std::int32_t salvo_keyed_target = 0;
    std::uint8_t decoy_requested = 0;
    std::uint8_t decoy_burst_active = 0;
    std::int32_t decoy_burst_dispenser = -1;
    std::int32_t decoy_burst_left = 0;
    float decoy_burst_interval = 0.0f;
    float decoy_burst_timer = 0.0f;
    std::int32_t decoys_released = 0;
    std::vector<game::BaseCommBinding> base_comm_bindings;
    std::map<std::int32_t, game::LandingReplyState> landing_replies;  // by base record
    std::vector<std::int32_t> refusing_base_records;
    std::string landing_base_name;
    std::vector<CommSendIntent> comm_send_queue;

    // Flight keys, control input, jump and autopilot checks, settings log
    bool net_decoy_requested = false;
    std::int32_t comm_channel_state = 0;  // 2 while a comm line is on show
    float jump_drive_damage = 0.0f;  // percent

    // Turret crews and player guns
    GunGroupCharges gun_groups{};

    // Ordnance salvo, decoys, missile warning and launch notices
    std::int32_t decoy_last_dispenser = -1;  // the launcher mount that released the last decoy

    // Flight MFD step: its clock, the notices waiting for the notice plaque
    // (cockpit_plaque_text), and the pictures of the view's first two MFDs
    std::uint64_t mfd_step_ns = 0;  // 0 before the first step
    std::vector<std::string> waiting_notices;  // oldest first
    std::array<FlightMfdDrawSlot, 2> mfd_draw_slots;
    // The caption (message_line_text) and notice plaques with the text each was built from;
    // the notice plaque's bottom edge, -1 when none was built
    std::string caption_plaque_text;
    PlaqueText caption_plaque;
    std::string notice_plaque_text;
    PlaqueText notice_plaque;
    std::int32_t notice_plaque_bottom = -1;

    // In-flight comm presentation and the comm menu; sound handles are mixer slots, -1 none
    std::uint32_t comm_face_serial = 0;  // line serial whose face, voice and caption are set up
    bool comm_face_stepped = false;      // a frame-stepped mod face
    float comm_face_time = 0.0f;         // seconds of mouth steps taken
    std::uint32_t comm_random_state = kCommRandomSeed;
    game::Af2FaceState comm_face_animation;
    std::int32_t comm_voice_handle = -1;
    std::int32_t comm_voice_generation = 0;
    voc::Sample comm_voice_clip;  // the mixer plays from these bytes
    std::int32_t scanner_static_handle = -1;
    std::int32_t scanner_static_generation = 0;
    bool wing_radio_silence = false;  // the wing rows offer to end silence
    bool refuel_tender_callable = false;
    std::uint32_t whisper_pilot_id = 0;  // a human pilot the menu offers to whisper to; 0 none
    std::string whisper_pilot_callsign;
    bool piracy_possible = false;
    std::vector<sim::comms::CommContact> queued_cargo_demands;
    bool refuel_call_requested = false;
    std::string whisper_request_callsign;  // for the chat box
    double whisper_request_time = 0.0;     // negative: open a whisper to the callsign

    // Flight scene drawing: whether the hull shows a fuel gauge, the LOCK light's two blink
    // phases ("af2" style first, "af1" second) and the autopilot state (2 keeps its light off)
    bool fuel_gauge_shown = false;
    std::array<bool, 2> lock_blink_phases{};
    std::int32_t autopilot_state = 0;

    // Scene input, the mission tick and the local ship's life in a session
    bool local_ship_destroyed = false;  // the server reported the ship destroyed; the flight ended
    bool local_ship_in_play = true;     // the player's ship takes part in the flight
    bool pause_gate = false;            // the flight's own Pause action toggles the game pause
    bool mission_feedback = false;      // progress plaques may show this frame
    bool mission_feedback_hidden = false;

    // Flight screen drawing: the lead mark's red hold clock, the sequence counter whose last
    // steps show full-screen pictures (1 to 46, then 0), and the view bands of the own hull
    std::uint64_t itts_last_ns = 0;  // 0: no hold update yet
    std::int32_t sequence_counter = 0;
    appearance::VshpBandMemory own_hull_bands;
    // Beam guns: each gun slot's beam record and how its beam shows
    std::array<PlayerBeamSlot, kPlayerBeamSlots> beam_slots{};
    std::array<BeamMark, kPlayerBeamSlots> beam_marks{};
};

struct FlightWorld {
    std::optional<sim::Vector3> player_position;  // empty without a player object
};

struct FlightJumpTarget {
    std::uint8_t system = 0;
    // The jump check's result; destination, nav and position count only when ready is 1.
    std::uint32_t destination = 0;  // star-system handle the jump point leads to
    std::int32_t jump_nav = 0;
    sim::Vector3 position;
    std::uint8_t ready = 0;
};

struct FlightPlayerRefs {
    const std::vector<savegame::GunMount>* guns = nullptr;
    const std::vector<savegame::LauncherMount>* launchers = nullptr;
    const std::vector<savegame::CargoEntry>* cargo = nullptr;

    // Weapons readout
    const guns::OrdnanceHold* ordnance_hold = nullptr;
    const std::vector<sim::GunRounds>* gun_rounds = nullptr;

    // MFD pages
    savegame::HullClass hull_class = savegame::HullClass::none;
    std::optional<savegame::Credits> credits;  // none: unknown
    std::optional<std::string> system_name;
    std::optional<std::string> destination_name;
    float destination_range = 0.0f;  // metres

    // Flight frame update: the lists above as the frame changes them (captures, hits, gun fire
    // and launches; null: the frame leaves them be), and what else the frame reads of the pilot
    std::vector<savegame::CargoEntry>* cargo_hold = nullptr;
    guns::OrdnanceHold* ordnance_spend = nullptr;
    std::vector<sim::GunRounds>* gun_rounds_spend = nullptr;
    std::optional<std::uint16_t> cargo_capacity;   // empty: no limit
    bool hidden_hold = false;                      // a secret compartment is fitted
    game::PiracyLedger* piracy_ledger = nullptr;   // null without one
    sim::PlayerFactionState* factions = nullptr;   // the hit passes change the standing
    std::string ship_name;                         // empty: the ship has no name
    bool mining_allowed = false;                   // the session's mining permission
};

struct FlightRenderRefs {
    const voc::Sample* button_sound = nullptr;
    const voc::Sample* mfd_sound = nullptr;
    const voc::Sample* target_sound = nullptr;
    bool scanner_can_lock = false;
    float scanner_range = 0.0f;
    bool scanner_itts = false;
    const std::vector<guns::MissileType>* missile_types = nullptr;
    const std::vector<guns::LauncherType>* launcher_types = nullptr;
    const sim::World* world = nullptr;
    const std::vector<std::optional<CockpitHullAssets>>* cockpits = nullptr;  // by cockpit slot
    const std::vector<cockpit::SoftwarePage>* software_pages = nullptr;     // stock MFD pages

    // Weapons readout and chase HUD text
    gpu::Device* device = nullptr;
    const Font* mfd_font = nullptr;
    const pal::Palette* palette = nullptr;
    const std::vector<guns::GunType>* gun_types = nullptr;
    const EncounterShipAssets* encounter_ships = nullptr;

    // Flight scene drawing: the plaque art (the top row of a style 0 plaque)
    const PausePlaqueGpuAssets* plaque_assets = nullptr;

    // MFD pages
    const pal::Palette* plain_text_palette = nullptr;  // the plain text pages' ready-made colours
    const WeaponsPageArt* weapons_page_art = nullptr;
    const std::array<std::optional<shp::Image>, 4>* hull_silhouettes = nullptr;  // by stock hull slot
    const MfdTargetPicture* pilot_picture = nullptr;
    const std::vector<MfdTargetPicture>* canister_pictures = nullptr;  // by canister class 0-10
    const SystemSpaceBodies* space_bodies = nullptr;
    CommPresentationAssets* comm_faces = nullptr;  // decodes a stock face on first use

    // Flight frame update: the devices of the frame (null: none held), the combat art and
    // sounds (null skips what needs them), the rock field and the comm data
    const FlightDeviceSnapshot* devices = nullptr;
    const sim::ProjectileArt* projectile_art = nullptr;
    const EjectedPilotAssets* pilot_assets = nullptr;
    const CargoCanisterAssets* canister_assets = nullptr;
    const CombatSfx* combat_sfx = nullptr;
    const std::vector<voc::Sample>* gun_sounds = nullptr;       // by gun sound index
    const std::vector<voc::Sample>* ordnance_sounds = nullptr;  // the lock and launch cues
    AsteroidFieldState* asteroid_field = nullptr;
    const sim::comms::CommData* comm_data = nullptr;
    std::uint8_t scanner_identify_chance = 0;
    const voc::Sample* afterburner_loop_sfx = nullptr;
    const voc::Sample* tractor_loop_sfx = nullptr;
    const voc::Sample* tractor_capture_sfx = nullptr;
    const voc::Sample* decoy_sfx = nullptr;
    const voc::Sample* torpedo_launch_sfx = nullptr;
    const voc::Sample* missile_launch_sfx = nullptr;
    const voc::Sample* decoy_launch_sfx = nullptr;
    const voc::Sample* torpedo_miss_sfx = nullptr;
    const voc::Sample* missile_miss_sfx = nullptr;
};

// The chase camera as the space scene filled it for this frame's cockpit drawing.
struct FlightSceneChaseCamera {
    bool active = false;
    sim::GameObject camera;
    cockpit::HudRegion region;
    float aim_x = 0;  // the reticle
    float aim_y = 0;
    bool aim_valid = false;
    float label_x = 0;  // the target label's anchor
    float label_y = 0;
    bool label_shown = false;
    float label_half_size = 0;
    bool arrow_wanted = false;  // the offscreen arrow
    float arrow_tip_x = 0;
    float arrow_tip_y = 0;
    float arrow_dir_x = 0;
    float arrow_dir_y = 0;
    std::int32_t bracket_size = 0;  // the target's bracket, 4 to 60; 0 without a live ship
};

struct FlightSceneRenderRefs {
    // Flight scene drawing
    const std::vector<std::optional<CockpitHullGpuAssets>>* cockpits = nullptr;  // by cockpit slot
    const sim::World* world = nullptr;
    // The nav point selected on the nav map, as a world position.
    std::optional<sim::Vector3> nav_point;
    const sectors::System* system = nullptr;
    gpu::Texture* cover_texture = nullptr;  // 1 x 1 opaque black
    RadarScanner scanner;
    const RadarTypeGpuAssets* radar_art = nullptr;
    // Per radar type, with the targeting range in effect for the fitted scanner.
    std::array<RadarTypeTable, kRadarTypeCount> radar_tables{};
    gpu::Texture* radar_nav_dot = nullptr;  // 3 x 3 white plus
    float radar_nav_dot_size = 3;
    // Set by the flight screen for its frame: the view-object gauge's camera drawer, the lead
    // mark shown red, and the chase view's marks (active only with the chase HUD on). The
    // marks are declared after the drawer, so a dropped record releases them first.
    std::function<void(const cockpit::GaugeBox&)> view_object_drawer;
    bool itts_crosshair = false;
    FlightSceneChaseCamera chase;
    const std::vector<sim::Vector3>* jump_points = nullptr;
};

}  // namespace voidhaul::screens
