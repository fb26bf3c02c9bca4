#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// The target-box art of the flight: the base art and the cockpits' own variants, by cockpit
// index (a variant without any texture holds no art).
struct TargetBoxArtSet {
    TargetBoxGpuAssets base;
    std::vector<TargetBoxGpuAssets> by_cockpit;
};

inline bool target_box_art_present(const TargetBoxGpuAssets& art) {
    for (gpu::Texture* texture : art.textures)
        if (texture) return true;
    return false;
}

// The cockpit's own variant when it holds art, else the base art.
inline const TargetBoxGpuAssets& target_box_art_for_cockpit(const TargetBoxArtSet& set, std::uint64_t cockpit) {
    if (cockpit < set.by_cockpit.size() && target_box_art_present(set.by_cockpit[cockpit]))
        return set.by_cockpit[cockpit];
    return set.base;
}

}  // namespace voidhaul::screens
