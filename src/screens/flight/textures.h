#pragma once

#include "render/gpu/gpu.h"
#include "screens/flight/state.h"

// The flight record's own GPU textures. The record never releases them itself (it may outlive
// the device); the shutdown sequence and the rebuilds of its lists call this while the device
// lives. Main thread.
namespace voidhaul::screens {

// Releases every texture the record owns, empties the lists and the draw items that showed
// them. A null device releases nothing but still empties the lists.
void release_flight_textures(gpu::Device* device, FlightState& flight);

}  // namespace voidhaul::screens
