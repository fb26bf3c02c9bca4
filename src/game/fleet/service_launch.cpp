#include "game/fleet/service_launch.h"

#include "game/session/player_session.h"

namespace voidhaul::game {

void record_service_launch(PlayerSession& session, const std::vector<const ShipLoadout*>& loadouts) {
    std::vector<ShipLoadout> kept;
    kept.reserve(loadouts.size());
    for (const ShipLoadout* loadout : loadouts)
        if (loadout != nullptr) kept.push_back(*loadout);
    session.launch_loadouts = std::move(kept);
}

}  // namespace voidhaul::game
