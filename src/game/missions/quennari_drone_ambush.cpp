#include "game/missions/quennari_drone_ambush.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::game {

// The ambush's script arrives with the mission runtime; until then it notes its steps and
// never spawns the drone.
void QuennariDroneAmbush::start_flight() { stand_ins::note("game::QuennariDroneAmbush::start_flight"); }
void QuennariDroneAmbush::load_system(bool) { stand_ins::note("game::QuennariDroneAmbush::load_system"); }
bool QuennariDroneAmbush::tick(std::optional<DroneAmbushZone>, const std::function<bool()>&,
                               const std::function<bool()>&, const std::function<std::uint16_t()>&) {
    stand_ins::note("game::QuennariDroneAmbush::tick");
    return false;
}

}  // namespace voidhaul::game
