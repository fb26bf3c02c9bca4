#pragma once

#include <cstdint>

// How large a world sprite is drawn: fixed point, 256 = the art's own size.
namespace voidhaul::screens {

// round(focal) x size x 16, divided by (distance truncated - bias) when the distance lies
// beyond the bias, clamped to 0..1536.
std::int64_t world_sprite_scale_fixed(int size, int bias, float distance, float focal);

// 0 when either is 0 or less, else width x scale / 256.
float world_sprite_scaled_width_px(float scale, int width);

}  // namespace voidhaul::screens
