#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/saves/savegame_entry.h"
#include "formats/tables/npc_hull_data.h"
#include "game/session/player_session.h"
#include "screens/flight/state.h"
#include "sim/ship/autopilot_state.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/world/flight_world.h"

// A launch from a base begins a new flight: the world emptied down to the player's new ship,
// the hull's flight model under its equipment and damage, and every per-flight record back to
// its starting values.
namespace voidhaul::screens {

// A ships mod's tuning of one hull; an absent value leaves the stock rule.
struct FlightModTuning {
    std::optional<float> speed_factor;
    std::optional<float> thrust_factor;
    std::optional<float> gun_cooling_factor;
    std::optional<float> shield_recharge_factor;
    std::array<std::optional<std::int32_t>, 3> ecm_percent;  // tiers 1-3
    std::array<std::optional<float>, 2> repair_period;       // tiers 0-1
    std::optional<float> afterburner_speed_factor;
    std::optional<float> afterburner_drain;
    std::optional<float> afterburner_accel_factor;
};

// Changes a fitted turret item makes to its seat; each part only when given.
struct TurretOverride {
    bool traverse_given = false;
    bool traverse_absolute = false;
    float traverse = 0.0f;  // degrees a second, when absolute
    float traverse_multiplier = 1.0f;
    float traverse_addend = 0.0f;
    bool yaw_given = false;
    bool yaw_free = false;
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    bool pitch_given = false;
    float pitch_min = 0.0f;
    float pitch_max = 0.0f;
    bool rest_given = false;
    float rest_yaw = 0.0f;
    float rest_pitch = 0.0f;
};

inline constexpr float kTurretTraverseLimit = 720.0f;

struct FlightShipEquipment {
    std::uint8_t afterburner = 0;
    std::uint8_t speed_enhancer = 0;
    std::uint8_t thrust_enhancer = 0;
    std::uint8_t gun_cooler = 0;
    std::uint8_t shield_regenerator = 0;
    std::int32_t ecm_tier = 0;
    float pool_capacity = 0.0f;
    float recharge_rate = 0.0f;
    std::int32_t repair_droid_tier = -1;  // 0 basic, 1 advanced, else none
    std::uint8_t jump_drive = 0;
    std::int32_t jump_fuel = 0;
    sim::EquipmentCondition condition;
    float generator_recharge_scale = 1.0f;
    const FlightModTuning* mod_tuning = nullptr;
    std::uint8_t itts_available = 0;
    std::int32_t jump_fuel_capacity = 0;
    const game::HullProfile* hull_profile = nullptr;
    std::array<bool, 8> seats_fitted{};
    std::array<TurretOverride, 8> turret_overrides{};
};

// Where the launch happens. The base position is the caller's (the base's place in its
// system); without one the ship starts at the origin.
struct FlightLaunchSite {
    std::uint8_t base_code = 0;
    const std::map<std::uint8_t, std::uint8_t>* base_sectors = nullptr;  // base code to system
    std::optional<sim::Vector3> base_position;
    const char* system_name = nullptr;  // for the trace; null when the index is unknown
};

// Weapons and their effects: a fresh fire state (every round of the pool free), no selected
// ordnance or launcher, latch and fire button cleared, explosions and debris gone; tractor
// beams switched off; the energy clock and the afterburner cleared, the pool full.
void flight_reset_weapons_at_launch(FlightState& flight);

// The working flight model from the undamaged one and the drive damage: top speed by the
// speed damage, the three accelerations by the acceleration damage, the afterburner speed by
// the afterburner damage. Run at launch and every frame.
void flight_apply_drive_damage(FlightState& flight);

// Stops every flight sound and clears the gun presentation, ordnance lock, comm channel,
// message line and plaque queue; also when a flight ends.
void release_flight_audio(FlightState& flight);

// Stock repair periods by droid tier; 0 (no repair) for any other tier.
float repair_interval_for_tier(std::int32_t tier, const FlightModTuning* tuning);
std::int32_t ecm_percent_for_tier(std::int32_t tier, const FlightModTuning* tuning);
// A seat's traverse after its override, within 0-720 degrees a second.
float overridden_traverse(float own, const TurretOverride& change);

// The kept view, when given, is put back last (cockpit hidden, chase HUD, third person).
void flight_reset_for_launch(FlightState& flight, sim::World& world, sim::AutopilotState& autopilot,
                             std::uint64_t now_ns, std::int32_t screen_index, savegame::HullClass hull_class,
                             const game::PlayerHullFlight& hull_flight, const FlightLaunchSite& site,
                             std::optional<std::uint8_t> engine_level, FlightShipEquipment equipment,
                             const guns::OrdnanceHold& hold, const game::RememberedWeaponState& remembered,
                             const std::vector<cockpit::TurretMount>& turret_mounts,
                             const game::FlightViewAtLaunch* kept_view = nullptr);

}  // namespace voidhaul::screens
