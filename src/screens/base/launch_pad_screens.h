#pragma once

#include <array>
#include <cstdint>

#include "render/gpu_screen.h"
#include "screens/scene/click_actions.h"

// The launch pad of a base: the screen the pilot stands on between flights, with the one
// region that takes the ship out into the base's system.
namespace voidhaul::screens {

// The launch region's rectangle (x, y, width, height in canvas units), over the ship on the pad.
inline constexpr std::array<std::int32_t, 4> kLaunchPadRect{100, 60, 120, 80};

// A pad screen whose launch region opens the flight screen.
GpuScreen launch_pad_screen(std::int32_t flight_screen);

}  // namespace voidhaul::screens
