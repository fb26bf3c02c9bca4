#pragma once

#include <array>
#include <cstdint>

#include "render/gpu/gpu.h"

namespace voidhaul::screens {

// Which single-colour texture a target bracket takes.
enum TargetBoxColour : std::size_t {
    kBoxFriendlyShip = 0,  // identified, not hostile
    kBoxPodOrBody = 1,     // identified pod or body
    kBoxHostileShip = 2,   // identified hostile; also the lock reticle
    kBoxUnidentified = 3,
    kBoxSpeaker = 4,
};

// A cockpit's target-box colours: its eight data bytes (five palette indexes, one byte, the
// corner divisor) and one single-pixel texture a colour, null without a target box.
struct TargetBoxGpuAssets {
    std::array<std::uint8_t, 5> colours{};
    std::uint8_t spare = 0;
    std::uint16_t corner_divisor = 0;  // 0 stands for 5
    std::array<gpu::Texture*, 5> textures{};
};

}  // namespace voidhaul::screens
