#pragma once

#include "render/rgba_image.h"

namespace voidhaul::render {

// Box-filter scaling by a factor to ceil(size * f - 1e-9) (at least 1), colour weighted by
// alpha. The empty picture for an unusable picture or a factor that is not above 0.
RgbaImage resample_rgba_box(const RgbaImage& image, double factor);

// Turned by `degrees`, counter-clockwise on the screen. Quarter turns move pixels exactly;
// other angles sample bilinearly into the bounding size, outside counting as transparent. The
// empty picture for an unusable picture or an angle that is not finite.
RgbaImage rotate_rgba(const RgbaImage& image, double degrees);

}  // namespace voidhaul::render
