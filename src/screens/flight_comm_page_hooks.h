#pragma once

#include "screens/comm_presentation.h"
#include "screens/flight_comm_menu.h"
#include "screens/flight_mfd_step.h"

// The MFD step's comm pages run the comm menu (page kind 4) and the incoming-comm presentation
// (page kind 5); the comm voice the presentation started is the one the step watches and stops.
namespace voidhaul::screens {

// Fills the comm hooks. The refs are copied (they hold pointers that must outlive the hooks);
// the world of the render references, when given, is the menu's world.
void wire_flight_comm_pages(FlightMfdStepHooks& hooks, const CommMenuRefs& menu,
                            const CommPresentationRefs& presentation);

}  // namespace voidhaul::screens
