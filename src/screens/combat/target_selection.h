#pragma once

#include "screens/flight/state.h"
#include "sim/world/flight_objects.h"
#include "sim/world/flight_world.h"

// The player's target: cycling through the objects in front, the lock key, automatic
// acquisition while a working targeting computer is fitted, and the lookups that tell
// whether a target id still names a live object. Main thread.
namespace voidhaul::screens {

// Where targeting looks from: the ship's nose, or a manned turret's facing in the Enhanced
// and Modern modes.
struct TargetingViewpoint {
    sim::Vector3 position;
    sim::Vector3 forward;
};

// The cosine of the forward cone's half angle (29/32, about 25 degrees).
inline constexpr float kTargetConeCosine = 0.90625f;

// Only the first object with the id counts; none when it is of another class or not alive.
const sim::NpcShip* live_npc_target(const sim::World& world, std::int32_t id);
const sim::GameObject* live_ejected_pilot_target(const sim::World& world, std::int32_t id);
const sim::NavigableBody* live_navigable_body_target(const sim::World& world, std::int32_t id);
// The live NPC ship, else the live ejected pilot, else the live navigable body.
const sim::GameObject* live_target_object(const sim::World& world, std::int32_t id);

// Empty without a player object.
std::optional<TargetingViewpoint> targeting_viewpoint(const FlightState& state, const sim::World& world);

// The next qualifying object in front after the current target, wrapping; none found keeps
// the target while its id is still listed.
void cycle_target_forward(FlightState& state, const sim::World& world, float range);
void flight_cycle_target(FlightState& state, const sim::World& world, float range);
void flight_toggle_target_lock(FlightState& state, bool pressed);
void flight_auto_acquire_target(FlightState& state, const sim::World& world, float range);

}  // namespace voidhaul::screens
