#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "util/palette_color.h"

namespace voidhaul::pal {

// A full palette: every stock picture is indexed into 256 colours.
using Palette = std::array<Color, 256>;

// Colours for the palette indexes from `first_index` upward.
struct PalettePatch {
    std::uint32_t first_index = 0;
    std::vector<Color> colours;
};

// The stock channels are 6-bit: 63 becomes 255 and anything above 63 saturates.
std::uint8_t scale_channel(std::uint8_t stored);

// Patch: u16 first index, u16 count (little-endian), then count red/green/blue triples of
// 6-bit values. A patch cut short keeps the whole triples present; fewer than 4 bytes give an
// empty patch.
PalettePatch load_palette_patch(std::span<const std::uint8_t> bytes);

// Black everywhere, then the patch's colours from its first index up to index 255.
Palette load_palette_bytes(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::pal
