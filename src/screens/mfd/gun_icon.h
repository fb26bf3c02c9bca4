#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "formats/tables/shipart.h"
#include "input/game_settings.h"

// The dealer's equipment icon for a hardpoint: the icon set of an equipment id and, within it,
// the frame the hardpoint shows.
namespace voidhaul::screens {

// In the expansion id 8 looks up id 11's set instead, with no fallback; otherwise an id 9
// without a set of its own falls back to id 8's. Null when no set or frame applies.
template <typename Picture>
const Picture* find_gun_icon(const std::vector<std::pair<std::uint8_t, std::vector<Picture>>>& sets, std::uint8_t id,
                             std::uint8_t hardpoint, bool fallback_frame) {
    const auto set_of = [&sets](std::uint8_t wanted) -> const std::vector<Picture>* {
        for (const auto& set : sets)
            if (set.first == wanted) return &set.second;
        return nullptr;
    };
    const bool expansion_8 = g_iGameMode == 1 && id == 8;
    const std::vector<Picture>* frames = set_of(expansion_8 ? 11 : id);
    if (!frames && !expansion_8 && id == 9) frames = set_of(8);
    if (!frames) return nullptr;
    const int frame = shipart::gunt_frame_for_hardpoint(frames->size(), hardpoint, fallback_frame);
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames->size()) return nullptr;
    return &(*frames)[static_cast<std::size_t>(frame)];
}

}  // namespace voidhaul::screens
