#pragma once

#include <array>
#include <cstdint>

#include "sim/values/rng.h"

namespace voidhaul::sim {

struct NpcShip;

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

// The pilot has just destroyed something: it jinks. Two draws: the pitch sign (high bit
// set: +256), then the roll sign (below 16384: -256).
void force_ai_kill_jink(NpcShip& ship, Rng& rng);

}  // namespace voidhaul::sim
