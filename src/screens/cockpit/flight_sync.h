#pragma once

#include "screens/flight/state.h"

namespace voidhaul::screens {

// The external camera mode of the third-person view.
inline constexpr std::int32_t kThirdPersonCameraMode = 4;

// Moves the flight to the slot its cockpit choice wants; true when the slot changed (the kept
// cockpit text is cleared and the lead mark's red hold ends).
bool flight_sync_cockpit_index(FlightState& flight, bool own_forced);

}  // namespace voidhaul::screens
