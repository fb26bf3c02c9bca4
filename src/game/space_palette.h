#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/pal.h"

namespace voidhaul::game {

// The archive's space palette (SPACE.PAL), with which the flight art, the cockpits and the HUD
// are drawn; none when the archive lacks it.
std::optional<pal::Palette> archive_space_palette(const std::vector<tre::Entry>& entries,
                                                  const std::vector<std::uint8_t>& archive);

}  // namespace voidhaul::game
