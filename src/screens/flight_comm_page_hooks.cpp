#include "screens/flight_comm_page_hooks.h"

namespace voidhaul::screens {
namespace {

CommMenuRefs menu_in(const CommMenuRefs& menu, const FlightRenderRefs& render) {
    CommMenuRefs refs = menu;
    if (render.world != nullptr) refs.world = render.world;
    return refs;
}

}  // namespace

void wire_flight_comm_pages(FlightMfdStepHooks& hooks, const CommMenuRefs& menu,
                            const CommPresentationRefs& presentation) {
    hooks.open_comm_menu = [menu](FlightState& state, const FlightRenderRefs& render) {
        return comm_menu_page_activate(state, menu_in(menu, render));
    };
    hooks.tick_comm_menu = [menu](FlightState& state, const FlightRenderRefs& render) {
        return comm_menu_page_tick(state, menu_in(menu, render));
    };
    hooks.comm_menu_closed = [](const FlightState& state) { return comm_menu_page_finished(state); };
    hooks.start_incoming_comm = [presentation](FlightState& state, const FlightRenderRefs&) {
        incoming_comm_page_activate(state, presentation);
    };
    hooks.tick_incoming_comm = [presentation](FlightState& state, const FlightRenderRefs&) {
        return incoming_comm_page_tick(state, presentation);
    };
    hooks.voice_playing = [](FlightState& state) { return flight_comm_voice_playing(state); };
    hooks.stop_voice = [](FlightState& state) { stop_flight_comm_voice(state); };
}

}  // namespace voidhaul::screens
