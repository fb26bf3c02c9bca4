#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/tables/guns.h"
#include "screens/flight/state.h"
#include "screens/combat/ordnance_refs.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/values/matrix3x3.h"
#include "sim/world/flight_world.h"

// The player's ordnance lock, kept once a frame: the phase decode a decoding round needs
// against a raised phase shield, the timed acquisition of guided rounds, the instant lock of
// the others, and in a multiplayer session the server's lock mirrored. Main thread.
namespace voidhaul::screens {

// A lock lost within this long of a launch plays no lost cue.
inline constexpr float kLostCueQuietSeconds = 0.5f;
// An instant lock outlives its indicator by this long.
inline constexpr float kInstantLockHoldSeconds = 0.25f;
// A call this long after the previous one starts decode and acquisition afresh.
inline constexpr std::uint64_t kLockStaleNs = 250'000'000ull;

// The type of an ordnance id; null when unknown.
const guns::MissileType* ordnance_type_for_id(const std::vector<guns::MissileType>* types, std::int32_t id);
// Not a decoy or mine, with a phase-decode block.
bool ordnance_decodes(const guns::MissileType& type);
// A missile, or a torpedo with guidance: the rounds that acquire a lock.
bool ordnance_acquires(const guns::MissileType& type);
// A live NPC ship with working, powered shields and a positive facing behind a phase shield.
bool target_phase_shield_up(const sim::GameObject* target);

// `previous_orientation`: the ship's before this frame's turn. `dt`: the frame step, seconds.
sim::OrdnanceLockContext update_player_ordnance_lock(FlightState& state, const sim::World& world,
                                                     const sim::GameObject& ship, const OrdnancePlayerRefs& player,
                                                     const OrdnanceRenderRefs& render,
                                                     const sim::Matrix3x3& previous_orientation, bool in_turret_seat,
                                                     std::uint64_t now_ns, float dt);

// Ends the phase decode: no ordnance, fields 0, marker cleared, its loop and music off.
void reset_phase_decode(FlightState& state);
// Timer, locked, running, grace and locked time back to 0.
void clear_ordnance_acquisition(FlightState& state);
// No salvo: its fields back to their defaults.
void clear_salvo(FlightState& state);
// Clears every lock, the salvo, the decoy burst and the mirror, stopping their loops.
void flight_reset_ordnance_lock(FlightState& state);

enum : int { kNetLaunchAllowed = 0, kNetLaunchPhaseShield = 1, kNetLaunchNeedsLock = 2 };
int net_launch_refusal(const FlightState& state, const std::vector<guns::MissileType>& types,
                       const sim::World& world);

// "Torpedo not decoded" for a torpedo, else "Missile not decoded".
const std::string& not_decoded_notice(const guns::MissileType& type);

}  // namespace voidhaul::screens
