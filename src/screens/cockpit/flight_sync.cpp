#include "screens/cockpit/flight_sync.h"

#include "screens/hud/twins.h"

namespace voidhaul::screens {

bool flight_sync_cockpit_index(FlightState& flight, bool own_forced) {
    const bool chase_view = flight.external_camera.mode == kThirdPersonCameraMode;
    const std::uint64_t wanted = effective_cockpit_index(flight.cockpit_choice, own_forced, chase_view);
    if (wanted == flight.cockpit_index) return false;
    flight.cockpit_index = wanted;
    flight.cockpit_plaque_text.clear();
    flight.itts_red_hold = 0.0f;
    return true;
}

}  // namespace voidhaul::screens
