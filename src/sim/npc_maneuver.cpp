#include "sim/npc_maneuver.h"

#include "sim/npc_ship.h"

namespace voidhaul::sim {

const std::array<const char*, 24> kManeuverNames{
    "Pursuit",       "InterceptRun",     "HitJink",     "BreakTurn",     "BreakRun",      "CombatTurn",
    "CombatRun",     "ScatterTurn",      "ScatterPursue", "EvadeBreak",  "FlatTurn",      "BurnRun",
    "BurnStop",      "AfterburnerBurst", "ThrottleMax", "RollJink",      "BrakeCoast",    "BrakePursue",
    "JinkOscillate", "RollOscillate",    "PitchLoop",   "Wander",        "StationKeep",   "JettisonCargo"};

const char* ai_maneuver_name(AiManeuver maneuver) {
    return maneuver < kManeuverNames.size() ? kManeuverNames[maneuver] : "?";
}

void force_ai_kill_jink(NpcShip& ship, Rng& rng) {
    AiPilotState& ai = ship.ai;
    ai.maneuver = kManeuverHitJink;
    ai.opcode = kHitJinkOpcode;
    ai.reselect = 0;
    ai.phase = 0.0f;
    ai.jink_pitch = 0.0f;
    ai.jink_yaw = 0.0f;
    ai.jink_roll = 0.0f;
    ai.jink_pitch = rand15(rng) >= 16384 ? 256.0f : -256.0f;
    ai.jink_roll = rand15(rng) < 16384 ? -256.0f : 256.0f;
}

}  // namespace voidhaul::sim
