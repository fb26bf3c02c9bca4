#pragma once

#include <array>
#include <optional>
#include <vector>

#include "formats/tables/energy.h"
#include "game/session/ship_loadout.h"

// The energy pool of the flown ship: what its generators hold and how fast they refill.
namespace voidhaul::game {

struct EnergyPool {
    float capacity = 0.0f;
    float recharge = 0.0f;  // units a second
};

// Pools set by mods for each stock hull (0 to 3) and engine level (0 to 7).
struct EnginePoolOverrides {
    std::array<std::array<std::optional<EnergyPool>, 8>, 4> pools;
};

// An override for the hull and engine level when one is given; otherwise the generators of
// the engine level's energy components, even when that pool is empty.
EnergyPool player_energy_pool(const ShipLoadout& loadout, const std::vector<energy::GeneratorComponent>& generators,
                              const EnginePoolOverrides* overrides);

}  // namespace voidhaul::game
