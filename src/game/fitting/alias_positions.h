#pragma once

#include <cstdint>

#include "game/fitting/hull_profile.h"

// Where a ships-mod hull's hardpoints stand on its stock alias hull.
namespace voidhaul::game {

// The alias hull's position for a position of the profile's hull: the position itself for a
// stock hull or a stock-hull override, and for a position of the alias's own forward list of
// that kind (guns, or launchers with `launcher`). The mapping of the mod hull's other
// positions arrives with the save projection; until then they stay where they are.
std::uint8_t alias_position_for(const HullProfile& profile, std::uint8_t position, bool launcher);

}  // namespace voidhaul::game
