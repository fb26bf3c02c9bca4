#pragma once

#include <cstdint>
#include <vector>

#include "game/fleet/service.h"
#include "game/missions/runtime.h"

// Hired wingmen taking their parked ships out with the player at launch.
namespace voidhaul::game {

struct PlayerSession;

inline constexpr std::uint32_t kWingmanSortieFee = 1000;

struct WingmanDeployment {
    std::uint32_t pilot = 0;
    std::uint32_t ship = 0;
    std::int32_t status = 0;  // 0 flying; 1 the ship is not parked here; 2 the world refused it
    std::uint32_t object = 0;
    bool fee_unpaid = false;
    std::uint32_t fee = kWingmanSortieFee;
};

// Each hired wingman whose ship is parked at the session's base pays the sortie fee from
// the player's credits and flies; one who cannot be paid for, or whose ship cannot be taken
// out, stays at the base and costs nothing. In the order the pilots were hired.
std::vector<WingmanDeployment> deploy_hired_wingmen(PlayerSession& session, OwnedShipDeployments& deployments,
                                                    bool hired_wingmen, const OwnedShipWorld& world);

}  // namespace voidhaul::game
