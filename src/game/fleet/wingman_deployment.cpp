#include "game/fleet/wingman_deployment.h"

#include "game/session/player_session.h"

namespace voidhaul::game {

std::vector<WingmanDeployment> deploy_hired_wingmen(PlayerSession& session, OwnedShipDeployments& deployments,
                                                    bool hired_wingmen, const OwnedShipWorld& world) {
    std::vector<WingmanDeployment> out;
    if (!hired_wingmen) return out;
    for (const HiredPilot& pilot : session.hired_pilots) {
        if (pilot.ship_instance == 0) continue;
        WingmanDeployment deployment;
        deployment.pilot = pilot.id;
        deployment.ship = pilot.ship_instance;
        const ParkedShip* parked = nullptr;
        for (const ParkedShip& ship : session.parked_ships)
            if (ship.base == session.base && static_cast<std::uint32_t>(ship.loadout.id) == pilot.ship_instance) {
                parked = &ship;
                break;
            }
        const std::uint32_t credits = session.credits.value_or(0);
        if (parked == nullptr) {
            deployment.status = 1;
        } else if (credits < kWingmanSortieFee) {
            deployment.fee_unpaid = true;
        } else if (const auto object = world.launch_ship ? world.launch_ship(pilot, parked->loadout) : std::nullopt) {
            session.credits = credits - kWingmanSortieFee;
            deployment.object = *object;
            deployments.ships.push_back({parked->loadout.id, pilot.id});
        } else {
            deployment.status = 2;
        }
        out.push_back(deployment);
    }
    return out;
}

}  // namespace voidhaul::game
