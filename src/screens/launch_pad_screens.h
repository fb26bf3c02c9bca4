#pragma once

#include <cstdint>

#include "render/gpu_screen.h"

// The launch pad of a base: the screen the pilot stands on between flights, with the one
// region that takes the ship out into the base's system.
namespace voidhaul::screens {

// The pad's launch region, in canvas units: the ship on the pad.
inline constexpr ClickRegion kLaunchPadRegion{100, 60, 120, 80, 7, 0, "Launch", "", true};

// A pad screen whose launch region opens the flight screen.
GpuScreen launch_pad_screen(std::int32_t flight_screen);

}  // namespace voidhaul::screens
