#pragma once

#include <cstdint>

#include "screens/flight/state.h"
#include "screens/combat/ordnance_refs.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/weapons/projectile.h"
#include "sim/world/flight_world.h"

// The ordnance steps of the flight frame: the incoming-missile warning with its tone and
// blink cadences, the running salvo and new launches, the launch notices of a multiplayer
// client, and decoy releases with their bursts. Main thread.
namespace voidhaul::screens {

inline constexpr double kWarningToneTicksPerSecond = 12.0;
inline constexpr double kWarningBlinkTicksPerSecond = 20.0;
// A tick counter further behind than this jumps to now instead of catching up.
inline constexpr std::int64_t kWarningMaxCatchUp = 1024;

// A guided round of someone else, still under power, coming for the object.
bool round_incoming_at(const sim::Projectile& round, std::uint32_t object_id);
// Ticks between tone toggles for the scaled distance (1.2 x the missile's distance).
std::int32_t warning_tone_period(float scaled_distance);
// `dt`: the frame time, seconds.
void flight_update_missile_warning(FlightState& state, const sim::World& world, double dt);

struct OrdnanceLaunchInput {
    bool launch_edge = false;   // launch pressed this frame
    bool launch_held = false;   // repeats on frames with a due simulation tick
    bool fire_allowed = true;   // outside a no-fire zone
    bool turret_manned = false;
};

// The running salvo and a new launch with local combat; the launch refusal notices without.
void flight_ordnance_launch_step(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
                                 const OrdnanceRenderRefs& render, const sim::OrdnanceLockContext& lock,
                                 const OrdnanceLaunchInput& input, std::uint64_t now_ns, float dt);

// Takes the decoy request of the frame and runs the decoy burst.
void flight_decoy_step(FlightState& state, const sim::World& world, const OrdnancePlayerRefs& player,
                       const OrdnanceRenderRefs& render, std::uint64_t now_ns, float dt);

// No burst: its fields back to their defaults.
void clear_decoy_burst(FlightState& state);

}  // namespace voidhaul::screens
