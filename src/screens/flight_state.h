#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/mining_rules.h"
#include "game/universe/base_hosts.h"
#include "screens/external_camera.h"
#include "screens/flight_cockpit_choice.h"
#include "screens/weapon_fire.h"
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

    // Cameras and views
    float ship_radius = 0.0f;
    float current_speed = 0.0f;
    float max_speed = 0.0f;
    bool afterburner_on = false;
    WeaponFireState fire_state;  // its round pool is what the missile camera follows
    bool cockpit_hidden = false;
    bool chase_hud_shown = false;
    bool generic_hud_chosen = false;
    FlightCockpitChoice cockpit_choice;
    bool player_killed = false;
    bool ship_lost = false;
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
