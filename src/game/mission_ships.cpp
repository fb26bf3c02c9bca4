#include "game/mission_ships.h"

namespace voidhaul::game {

// No NPC hull set is built in this tree yet, so no set holds the spawn's hull.
std::unique_ptr<sim::NpcShip> build_mission_ship(const MissionShipSpawn&, const NpcHullSet&,
                                                 const sim::PlayerFactionState*, sim::Rng&) {
    return nullptr;
}

}  // namespace voidhaul::game
