#pragma once

#include "formats/assets/shp.h"
#include "mods/media/mod_media.h"
#include "util/palette_color.h"

#include <array>
#include <cstdint>
#include <optional>

// Mod pictures brought into the game palette.
namespace voidhaul::mod_media {

using Palette = std::array<pal::Color, 256>;

// Pictures wider or taller than this, or placed beyond the 16-bit range, convert to nothing.
inline constexpr std::int32_t kMaxIndexedSide = 4096;

// The index 1-255 nearest by squared RGB distance, the lowest on ties; never 0 (transparent).
std::uint8_t nearest_palette_index(std::uint8_t red, std::uint8_t green, std::uint8_t blue, const Palette& palette);

// Pixels with alpha of 128 or more, the top-left pixel at (x, y), each of the fixed index when
// one is given, else of its nearest palette index. The bounds are the smallest and largest x
// and y the picture covers. Empty (all bounds 0) when the picture is too large or out of range.
shp::Image to_indexed(const RgbaPixels& pixels, const Palette& palette, std::int32_t x, std::int32_t y,
                      std::optional<std::uint8_t> fixed_index);

// The same with pixel (width / 2, height / 2) at the origin, then the left and top bounds 0.
shp::Image to_indexed_centred(const RgbaPixels& pixels, const Palette& palette,
                              std::optional<std::uint8_t> fixed_index);

}  // namespace voidhaul::mod_media
