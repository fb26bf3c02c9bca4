#pragma once

#include <array>
#include <cstdint>

#include "screens/space/encounter_ship_assets.h"
#include "sim/npc/ship.h"
#include "sim/ship/shield_armour.h"
#include "sim/values/vector3.h"

// The names and figures the combat TRACE lines print.
namespace voidhaul::screens {

inline constexpr std::array<const char*, 4> kFacingNames{"left", "right", "front", "rear"};
// NPC sounds and log lines only come from within this distance of the player.
inline constexpr float kCombatListenRange = 5000.0f;

const char* facing_name(std::int32_t facing);
const char* hit_log_faction_name(sim::Faction faction);
// The hull's class name, "unknown" outside the hull set.
const char* hull_log_name(const EncounterShipAssets& assets, const sim::NpcShip& ship);
// What the facing's shield can hold now: 0 with the generator wrecked, else its maximum
// lessened by the generator damage and by a lowered power level.
float effective_shield_capacity(const sim::ShieldArmourState& state, std::int32_t facing);
bool within_listen_range(const sim::Vector3& a, const sim::Vector3& b);

// "destroyed: ... | killed by %s on the %s facing | armour L R F B | shields fitted|none"
void log_ship_destroyed(const char* name, const sim::Vector3& at, const char* weapon, std::int32_t facing,
                        const sim::ShieldArmourState& state);

}  // namespace voidhaul::screens
