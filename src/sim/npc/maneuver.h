#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/tables/maneuver.h"
#include "sim/values/rng.h"

namespace voidhaul::sim {

struct NpcShip;
struct GameObject;

using AiManeuver = std::uint8_t;
enum : AiManeuver {
    kManeuverPursuit = 0,
    kManeuverInterceptRun = 1,
    kManeuverHitJink = 2,
    kManeuverBreakTurn = 3,
    kManeuverBreakRun = 4,
    kManeuverCombatTurn = 5,
    kManeuverCombatRun = 6,
    kManeuverScatterTurn = 7,
    kManeuverScatterPursue = 8,
    kManeuverEvadeBreak = 9,
    kManeuverFlatTurn = 10,
    kManeuverBurnRun = 11,
    kManeuverBurnStop = 12,
    kManeuverAfterburnerBurst = 13,
    kManeuverThrottleMax = 14,
    kManeuverRollJink = 15,
    kManeuverBrakeCoast = 16,
    kManeuverBrakePursue = 17,
    kManeuverJinkOscillate = 18,
    kManeuverRollOscillate = 19,
    kManeuverPitchLoop = 20,
    kManeuverWander = 21,
    kManeuverStationKeep = 22,
    kManeuverJettisonCargo = 23,
};

extern const std::array<const char*, 24> kManeuverNames;
// "?" above 23.
const char* ai_maneuver_name(AiManeuver maneuver);

inline constexpr std::uint8_t kHitJinkOpcode = 22;

// Bits of the condition word that selects a maneuver row.
enum : std::uint32_t {
    kCondImminent = 0x0001,
    kCondNearIncoming = 0x0002,
    kCondPursued = 0x0004,
    kCondHostile = 0x0008,
    kCondPointOrOwner = 0x0020,
    kCondHasTarget = 0x0080,
    kCondOutnumbered = 0x0100,
    kCondArmourFell = 0x0200,
    kCondFar = 0x0400,
    kCondNear = 0x1000,
    kCondAfterburner = 0x2000,
};

// The maneuver an opcode of the stock table flies; opcodes above 24 fly Pursuit.
AiManeuver maneuver_for_opcode(std::uint8_t opcode);
// False for the opcodes that fly the pursuit run in place of a behaviour of their own.
bool opcode_has_own_body(std::uint8_t opcode);

// The opcode of the first matching row (the last row is never tried), in the skill's column.
std::uint8_t choose_maneuver_opcode(const std::vector<maneuver::Row>& rows, std::uint32_t condition, std::size_t column);

// One step toward a target (or, in point mode, a fixed point given as the target object).
void update_engaged_npc(NpcShip& ship, const GameObject& target, bool hostile, bool evaluate, float distance,
                        float speed_limit, float target_radius, float dt, Rng& rng, const maneuver::Tables& tables,
                        bool point_mode);
// One step without a target: wander legs, or straight at the speed limit.
void update_unengaged_npc(NpcShip& ship, float speed_limit, bool evaluate, float dt, Rng& rng,
                          const maneuver::Tables& tables);

// A new wander point 5000 away and a leg of 2 to 8 s.
void seed_wander_maneuver(NpcShip& ship, Rng& rng);

// The pilot has just destroyed something: it jinks. Two draws: the pitch sign (high bit
// set: +256), then the roll sign (below 16384: -256).
void force_ai_kill_jink(NpcShip& ship, Rng& rng);

}  // namespace voidhaul::sim
