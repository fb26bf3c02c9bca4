#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/guns.h"
#include "game/base_comm_binding.h"
#include "game/mining_rules.h"
#include "game/universe/base_hosts.h"
#include "screens/external_camera.h"
#include "screens/ordnance_lock_records.h"
#include "screens/weapon_fire.h"
#include "sim/comm_channel.h"
#include "sim/equipment_condition.h"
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
    // Ordnance lock and launch, landing requests
    std::int32_t selected_ordnance = -1;  // ordnance id
    std::int32_t selected_launcher = -1;  // chosen by hand
    std::int32_t active_launcher = -1;    // the launcher the selection follows
    bool local_combat = true;
    bool local_ship_damage = true;
    bool server_authoritative = false;
    bool ship_alive = true;
    float ship_radius = 0.0f;
    WeaponFireState fire_state;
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
    sim::comms::CommChannel comm_channel;
    std::string message_line_text;
    float message_line_timer = 0.0f;
    std::uint8_t message_line_voiced = 0;
    std::vector<game::BaseCommBinding> base_comm_bindings;
    std::map<std::int32_t, game::LandingReplyState> landing_replies;  // by base record
    std::vector<std::int32_t> refusing_base_records;
    std::int32_t nearest_base_index = 0;
    float nearest_base_distance = 0.0f;
    std::string landing_base_name;
    std::vector<CommSendIntent> comm_send_queue;
};

struct FlightWorld {
    std::optional<sim::Vector3> player_position;  // empty without a player object
};

struct FlightJumpTarget {
    std::uint8_t system = 0;
};

struct FlightPlayerRefs {};
struct FlightRenderRefs {};
struct FlightSceneRenderRefs {};

}  // namespace voidhaul::screens
