#pragma once

#include <cstdint>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/npc/ai_pilot_state.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/game_object.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/projectile.h"
#include "sim/ship/shield_armour.h"

// How an NPC ship decodes a phase shield before it may launch a phase torpedo at it: it must
// hold the target in its forward view, within range and without turning too hard, for the
// torpedo's decode time.
namespace voidhaul::sim {

struct NpcShip;

// The phase torpedo the ship decodes for: among the candidates of its first 8 working
// launchers, the one the pilot has selected, else the first eligible; null when none.
const guns::MissileType* npc_decode_record(const WeaponCatalogs& catalogs,
                                           const std::vector<savegame::LauncherMount>& launchers,
                                           const std::vector<skeleton::Hardpoint>& hardpoints, const AiPilotState& ai,
                                           const std::vector<MountWear>* wear, const guns::OrdnanceHold* hold,
                                           bool mod_ordnance);

// A phase shield that a decode can work on: fitted, working, powered and holding charge.
bool phase_decode_target_shielded(const ShieldArmourState& state);

struct NpcDecodeStep {
    const GameObject* target = nullptr;
    float target_distance = 0.0f;
    std::uint8_t target_flag = 0;
    bool target_shielded = false;  // phase_decode_target_shielded of the target
    float dt = 0.0f;
};

// One AI step of the decode of `rec` (null: the ship has nothing to decode for) in the pilot's
// decode state; the pilot's decode_ordnance_id follows the state's ordnance for the launch.
void advance_npc_phase_decode(AiPilotState& ai, const GameObject& ship, const guns::MissileType* rec,
                              const NpcDecodeStep& step);

}  // namespace voidhaul::sim
