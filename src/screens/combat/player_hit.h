#pragma once

#include <cstdint>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "screens/combat/sfx.h"
#include "sim/ship/equipment_condition.h"
#include "sim/ship/player_hit_state.h"
#include "sim/ship/shield_armour.h"
#include "sim/values/rng.h"

// A hit on the player's ship made felt: its sound, random damage to drive, mounts and
// equipment, lost cargo on the right side, cockpit cracks on the front, and the flash. Every
// roll is a rand15 draw in a fixed order.
namespace voidhaul::screens {

// `damage` is what the armour took, `hull_damage` the strength that drives equipment damage.
// `condition` and `cargo` may be null; a negative facing reaches no equipment.
void present_player_hit(sim::ShieldArmourState& defence, sim::PlayerCockpitDamageState& cockpit,
                        std::int32_t crack_slots, sim::PlayerHitFlashState& flash, const CombatSfx& sfx, float damage,
                        float hull_damage, sim::Rng& rng, sim::EquipmentCondition* condition, std::int32_t facing,
                        std::vector<savegame::CargoEntry>* cargo, bool presented);

}  // namespace voidhaul::screens
