#include "screens/flight/textures.h"

#include "render/gpu_screen.h"

namespace voidhaul::screens {

void release_flight_textures(gpu::Device* device, FlightState& flight) {
    flight.speed_readout_items.clear();
    flight.chase_weapons_text.clear();
    flight.chase_target_text.clear();
    flight.hud_ship_name_items.clear();
    release_owned_textures(device, flight.speed_readout_textures);
    release_owned_textures(device, flight.hud_text_textures);
    for (FlightMfdDrawSlot& slot : flight.mfd_draw_slots) {
        slot.items.clear();
        release_owned_textures(device, slot.textures);
    }
}

}  // namespace voidhaul::screens
