#pragma once

#include "game/npc_hull_set.h"

// The art of the NPC hulls of the current star system beside the simulation's hull set; an
// NPC ship's hull index selects both.
namespace voidhaul::screens {

struct EncounterShipAssets {
    game::NpcHullSet hull_set;
};

}  // namespace voidhaul::screens
