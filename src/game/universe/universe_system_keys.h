#pragma once

#include <cstdint>
#include <string>

#include "game/universe/universe_data.h"

namespace voidhaul::universe {

// The stock label when set, else the name: what a star system is known by.
const std::string& effective_system_name(const UniverseSystem& system);

// "<quadrant name>/<effective name>", with " (marker)" on a built-in system of a stock
// quadrant whose effective name a stock system listed in that quadrant also has. Empty when
// the id or its quadrant is unknown.
std::string baked_system_key(const UniverseData& data, std::uint16_t system_id);

}  // namespace voidhaul::universe
