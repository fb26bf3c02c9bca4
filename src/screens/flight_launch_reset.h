#pragma once

#include "screens/flight_state.h"

// What a launch returns to its starting values. The launch reset of the flight calls these
// steps in its order.
namespace voidhaul::screens {

// Weapons and their effects: a fresh fire state (every round of the pool free), no selected
// ordnance or launcher, latch and fire button cleared, explosions and debris gone; tractor
// beams switched off; the energy clock and the afterburner cleared, the pool full.
void flight_reset_weapons_at_launch(FlightState& flight);

}  // namespace voidhaul::screens
