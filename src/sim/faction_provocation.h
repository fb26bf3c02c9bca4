#pragma once

#include "sim/factions.h"
#include "sim/world.h"

namespace voidhaul::sim {

// A kill by a player who had marked the ship turns every other live ship of its faction, and
// the ships sharing their spawn name (first 8 characters), hostile to that player.
void provoke_faction_on_kill(World& world, NpcRelations& relations, const NpcShip& ship);

}  // namespace voidhaul::sim
