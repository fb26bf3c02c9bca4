#pragma once

#include <cstdint>

#include "screens/contexts.h"

// Flight key handling with the clock given, so a test can set it; handle_flight_key_event
// reads the clock and calls this.
namespace voidhaul::screens {

inline constexpr float kLandingReach = 5000.0f;

void handle_flight_key(const FlightKeyContext& context, const platform::sdl::Event& event, std::uint64_t now_ns);

}  // namespace voidhaul::screens
