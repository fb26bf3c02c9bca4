#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "screens/flight/state.h"
#include "screens/mfd/page.h"

namespace voidhaul::screens {

// Rebuilds one MFD's picture for the page kind inside the box; draws nothing without a box.
void rebuild_flight_mfd_slot(MfdPage kind, const std::optional<cockpit::GaugeBox>& box,
                             std::vector<GpuDrawItem>& items, std::vector<gpu::Texture*>& textures,
                             FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                             std::uint64_t now_ns);

}  // namespace voidhaul::screens
