#pragma once

#include <vector>

#include "game/session/ship_loadout.h"

// What the player's ships took out of the base, for the next landing's service plan.
namespace voidhaul::game {

struct PlayerSession;

// Keeps copies of the loadouts in the session, replacing those of the last launch.
void record_service_launch(PlayerSession& session, const std::vector<const ShipLoadout*>& loadouts);

}  // namespace voidhaul::game
