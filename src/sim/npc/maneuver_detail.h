#pragma once

#include "sim/world/game_object.h"
#include "sim/npc/ship.h"
#include "sim/values/angle_units.h"

// What the maneuver choice and the maneuver steps share.
namespace voidhaul::sim::maneuver_detail {


struct EngagedStep {
    const GameObject* target = nullptr;
    float distance = 0.0f;
    float speed_limit = 0.0f;
    float target_radius = 0.0f;
    float dt = 0.0f;
};

// A deflection for an angle against a turn budget: 0 without a budget, +-256 beyond it.
float command_for(float angle, float budget);
// Pitch and yaw commands toward a world point with the step's budgets.
void steer_at(NpcShip& ship, const Vector3& point, float dt);
// Elevation and azimuth of a point in the ship's axes, degrees.
void facing_error(const NpcShip& ship, const Vector3& point, float& elevation, float& azimuth);
// The aim point of the pursuit, led when `lead_target`.
Vector3 pursuit_aim(const NpcShip& ship, const GameObject& target);
void pursuit_steering(NpcShip& ship, const EngagedStep& step);
void wander_steering(NpcShip& ship, float speed_limit, float dt);

// The start actions of the maneuver now in `ship.ai.maneuver`.
void start_maneuver(NpcShip& ship, const EngagedStep& step, Rng& rng);
// One step of the current maneuver.
void run_maneuver(NpcShip& ship, const EngagedStep& step, Rng& rng);

}  // namespace voidhaul::sim::maneuver_detail
