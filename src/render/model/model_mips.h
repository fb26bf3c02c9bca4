#pragma once

#include <cstdint>
#include <vector>

#include "render/model/ship_model.h"

// Mip chains of model pictures and the palette look-up picture of the palette look. Pure.
namespace voidhaul::render {

// Level 0 is a copy; each next level halves each side (rounded down, at least 1) down to 1 x 1,
// averaging colour weighted by alpha. Empty for a picture without texels or of the wrong size.
std::vector<ModelImage> build_mip_chain(const ModelImage& image);
// floor(log2(max(width, height))) + 1; 0 when either is below 1.
std::int32_t mip_level_count(std::int32_t width, std::int32_t height);
// Bytes of all levels at 4 a texel; 0 when either side is below 1.
std::uint64_t mip_chain_bytes(std::int32_t width, std::int32_t height);

// 1024 x 32: texel (32 b + r, g) holds the palette colour nearest to the level colour
// (r, g, b) of 32 levels a channel; ties go to the lower entry.
ModelImage build_palette_lut(const std::uint8_t (&palette)[256][3]);

}  // namespace voidhaul::render
