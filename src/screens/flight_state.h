#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/voc.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "game/mining_rules.h"
#include "game/universe/base_hosts.h"
#include "screens/external_camera.h"
#include "screens/flight_mfd_state.h"
#include "sim/equipment_condition.h"
#include "sim/ordnance_hold.h"
#include "sim/shield_armour.h"
#include "sim/player_hardpoint_layout.h"
#include "sim/ship_control.h"
#include "sim/turret.h"
#include "sim/values/vector3.h"

// What the application and its contexts read of the flight screen's per-flight record and of
// the flight world; the flight screen grows them.
namespace voidhaul::screens {

struct FlightState {
    bool active = false;                         // a flight runs
    std::optional<std::uint8_t> current_system;  // set while flying
    std::int32_t jump_fuel_left = 0;
    std::int32_t external_camera_mode = 0;  // 0 none, 1 chase, 2 theater, 3 missile, 4 third person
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

    // Bases of the system
    std::vector<game::HostedBase> hosted_bases;

    // MFD pages
    FlightMfdState mfd_state;

    // Flight keys, control input, jump and autopilot checks, settings log
    float set_speed = 0.0f;  // never below 0
    float max_speed = 0.0f;
    sim::ShieldArmourState shields;
    bool paused = false;
    bool itts_on = false;
    bool view_object_framed = false;
    bool decoy_requested = false;
    bool net_decoy_requested = false;
    bool cockpit_hidden = false;
    bool chase_hud_shown = false;
    bool generic_hud_chosen = false;
    std::string mfd_notice_text;  // shown by the not-available page
    std::string cockpit_plaque_text;
    float cockpit_plaque_timer = 0.0f;  // seconds left
    std::string nav_notice;             // shown on the destination page
    std::uint64_t nav_notice_until = 0;  // game clock, ns
    std::int32_t comm_channel_state = 0;  // 2 while a comm line is on show
    std::int32_t cargo_page_category = -1;
    std::int32_t turret_seat_count = 0;
    std::int32_t selected_ordnance = 0;
    std::int32_t selected_launcher = -1;  // a tractor beam launcher, -1 none
    guns::OrdnanceSet available_ordnance;
    std::int32_t suppressed_scancode = 0;  // held when flight began: ignored until released
    bool text_input_active = false;
    std::int32_t wheel_input_mode = 0;  // 0 none, 1 wheel open, 2 its side pad held
    bool mouse_grabbed = false;
    std::uint32_t mouse_buttons_ignored = 0;
    float double_tap_timer = 0.0f;
    bool double_tap_first = false;
    bool double_tap_released = false;
    bool lever_armed = false;
    bool lever_moved = false;
    float lever_arm_position = 0.0f;
    bool lever_in_afterburner_zone = false;
    bool lever_overridden = false;
    bool prev_fire_button = false;
    bool trigger_latch = false;
    bool afterburner_fitted = false;
    bool afterburner_on = false;
    sim::ShipControlInput last_control_input;
    bool mouse_steer_active = false;
    std::int32_t mouse_recentre_frames = 0;
    bool mouse_steer_third_person = false;
    float mouse_steer_origin_y = 0.0f;
    bool local_combat = false;
    bool ship_alive = false;
    bool sim_step_due = false;
    float energy_pool_percent = 0.0f;
    bool jump_drive_fitted = false;
    float jump_drive_damage = 0.0f;  // percent
    bool settings_log_due = false;
    std::int32_t player_hull_index = 0;
    std::int32_t engine_level = 0;
    float energy_pool_capacity = 0.0f;
    float energy_recharge_rate = 0.0f;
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
};
struct FlightSceneRenderRefs {};

}  // namespace voidhaul::screens
