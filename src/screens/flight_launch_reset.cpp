#include "screens/flight_launch_reset.h"

namespace voidhaul::screens {

void flight_reset_weapons_at_launch(FlightState& flight) {
    flight.tractor_beams.clear();
    flight.tractor_beams_shown.clear();
    flight.afterburner_on = 0;
    flight.energy_clock = sim::PlayerEnergyClock{};
    flight.energy_pool_percent = 100.0f;

    flight.trigger_latch = 0;
    flight.selected_ordnance = -1;
    flight.selected_launcher = -1;
    flight.prev_fire_button = 0;
    flight.fire_state = WeaponFireState{};
    flight.explosion_effects.effects.clear();
    flight.debris_effects.pieces.clear();
}

}  // namespace voidhaul::screens
