#include "screens/flight_mfd_slot.h"

namespace voidhaul::screens {

// The page pictures come with the flight frame drawing; until then a slot keeps what it has.
void rebuild_flight_mfd_slot(MfdPage /*kind*/, const std::optional<cockpit::GaugeBox>& /*box*/,
                             std::vector<GpuDrawItem>& /*items*/, std::vector<gpu::Texture*>& /*textures*/,
                             FlightState& /*state*/, const FlightPlayerRefs& /*player*/,
                             const FlightRenderRefs& /*render*/, std::uint64_t /*now_ns*/) {}

}  // namespace voidhaul::screens
