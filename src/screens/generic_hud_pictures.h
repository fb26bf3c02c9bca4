#pragma once

#include "formats/assets/pal.h"
#include "render/cpu_draw_item.h"
#include "render/rgba_image.h"

// Pictures of the generic HUD made from palette colours.
namespace voidhaul::screens {

// The picture with every pixel of non-zero alpha in the palette colour, its alpha kept.
render::CpuDrawItem tint_crosshair(render::RgbaImage image, unsigned char colour, const pal::Palette& palette);

}  // namespace voidhaul::screens
