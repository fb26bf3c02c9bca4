#pragma once

#include "game/session/ship_loadout.h"
#include "sim/ship/equipment_condition.h"

// The flight's wear carried back into the pilot's loadout.
namespace voidhaul::game {

// Stores the drive, generator, scanner and jump-drive damage of the flight into the loadout.
// A scanner or jump drive the flight did not have fitted leaves its value alone.
void store_equipment_condition(const sim::EquipmentCondition& condition, ShipLoadout& loadout);

}  // namespace voidhaul::game
