#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/sectors.h"
#include "screens/flight/state.h"
#include "sim/ship/autopilot_state.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {

// Advances one frame of the player's flight; true when the player is to land now. The first
// call after the clock was cleared only records `now_ns`.
bool update_flight_state(FlightState& state, sim::World& world, sim::AutopilotState& autopilot, std::uint64_t now_ns,
                         bool active, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                         const std::vector<sectors::System>& systems);

}  // namespace voidhaul::screens
