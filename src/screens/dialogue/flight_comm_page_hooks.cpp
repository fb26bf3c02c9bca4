#include "screens/dialogue/flight_comm_page_hooks.h"

#include "input/game_settings.h"

namespace voidhaul::screens {
namespace {

CommMenuRefs menu_in(const CommMenuRefs& menu, const FlightRenderRefs& render) {
    CommMenuRefs refs = menu;
    if (render.world != nullptr) refs.world = render.world;
    return refs;
}

}  // namespace

bool comm_voice_available(const FlightState& state, const CommPresentationAssets* assets, bool sound_effects) {
    if (!sound_effects || assets == nullptr) return false;
    const sim::comms::CommChannel& channel = state.comm_channel;
    if (channel.state == sim::comms::CommChannel::kIdle) return !assets->voice_banks.empty();
    const auto bank = static_cast<std::int8_t>(channel.line.voice);
    if (bank == -1) return false;
    if (bank <= -2) return assets->mod_comm_media.clip(bank, channel.line.clip) != nullptr;
    return !assets->voice_banks.empty();
}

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
    hooks.voice_available = [assets = presentation.assets](const FlightState& state, const FlightRenderRefs&) {
        return comm_voice_available(state, assets, g_bOptionsSoundFxOn);
    };
    if (presentation.assets != nullptr) hooks.mod_comm_media = &presentation.assets->mod_comm_media;
    hooks.voice_playing = [](FlightState& state) { return flight_comm_voice_playing(state); };
    hooks.stop_voice = [](FlightState& state) { stop_flight_comm_voice(state); };
}

}  // namespace voidhaul::screens
