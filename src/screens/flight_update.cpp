#include "screens/flight_update.h"

namespace voidhaul::screens {

bool update_flight_state(FlightState& state, sim::World&, sim::AutopilotState&, std::uint64_t now_ns, bool active,
                         const FlightPlayerRefs&, const FlightRenderRefs&, const std::vector<sectors::System>&) {
    const std::uint64_t previous = state.last_update_ns;
    state.last_update_ns = now_ns;
    state.sim_step_due = 0;
    if (!active || state.paused || previous == 0) return false;
    return false;
}

}  // namespace voidhaul::screens
