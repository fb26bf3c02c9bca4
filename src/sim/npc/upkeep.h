#pragma once

#include <cstdint>
#include <functional>

#include "sim/values/rng.h"

// The per-ship upkeep of one NPC step: mobility from drive damage, weapon timers, repair,
// the energy and shield ticks at the stock frame rate, tumble and velocity.
namespace voidhaul::sim {

struct NpcShip;
struct AiPilotState;
struct GunMountState;

inline constexpr float kStockFrameSeconds = 0.0515f;
inline constexpr int kMostEnergyTicks = 20;

// Tells whether a pool slot still holds the round spawned at that time.
using RoundInFlight = std::function<bool(std::int32_t slot, std::uint64_t spawn_ns)>;

// Recomputes the five flight figures from the undamaged ones when the damage model is on;
// returns the step's speed limit (`default_speed` when the top speed is not positive).
float npc_mobility_and_speed_limit(NpcShip& ship, float default_speed);

// Refire cooldown, heat lock and cooling of one gun mount.
void tick_gun_mount(GunMountState& state, float dt);
// Every gun mount, the launcher reloads and the ordnance gate.
void tick_npc_timers(AiPilotState& ai, const RoundInFlight& round_in_flight, float dt);

// One repair when the repair clock runs over its interval: generators, shield generator,
// drive, scanner, jump drive, the first that applies.
void npc_repair(NpcShip& ship, float dt);

struct NpcEnergyReport {
    int ticks = 0;
    float brownout = 1.0f;    // the smallest shield ratio of the ticks
    float recharge = 0.0f;    // of the last tick, units a second
    float shield_draw = 0.0f;  // of the last tick, units a second
};

// Runs the energy ticks due in `dt`, at most 20.
NpcEnergyReport npc_energy_step(NpcShip& ship, float dt, Rng& rng);

// Damps the hull-contact spin and turns the orientation by it.
void npc_apply_tumble(NpcShip& ship, float dt);

// Accelerates toward the commanded speed along the nose; the position is pulled back by half
// the change so that the caller's move advances by the mean velocity.
void npc_apply_velocity(NpcShip& ship, float speed_limit, float dt);

}  // namespace voidhaul::sim
