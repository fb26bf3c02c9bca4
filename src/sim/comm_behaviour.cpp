#include "sim/comm_behaviour.h"

#include "sim/npc_ship.h"

namespace voidhaul::sim::comms {

void note_kill_by(NpcShip& ship, std::uint32_t player) {
    ship.comm.events |= kEventScoredKill;
    if (player != 0) ship.comm.target = player;
}

}  // namespace voidhaul::sim::comms
