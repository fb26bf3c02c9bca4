#pragma once

#include "screens/dialogue/comm_presentation.h"
#include "screens/dialogue/flight_comm_menu.h"
#include "screens/mfd/flight_step.h"

// The MFD step's comm pages run the comm menu (page kind 4) and the incoming-comm presentation
// (page kind 5); the comm voice the presentation started is the one the step watches and stops.
namespace voidhaul::screens {

// Whether the channel's voice may play: sound effects on and, with the channel idle, the stock
// voice banks loaded; with a line offered or showing, its bank not -1 and either a mod voice
// (bank -2 and below) whose clip has loaded or a stock bank with the banks loaded.
bool comm_voice_available(const FlightState& state, const CommPresentationAssets* assets, bool sound_effects);

// Fills the comm hooks, the voice and, with presentation assets, the mod comm media polled. The refs are copied (they hold pointers that must outlive the hooks);
// the world of the render references, when given, is the menu's world.
void wire_flight_comm_pages(FlightMfdStepHooks& hooks, const CommMenuRefs& menu,
                            const CommPresentationRefs& presentation);

}  // namespace voidhaul::screens
