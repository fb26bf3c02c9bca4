#pragma once

#include <vector>

#include "formats/assets/shp.h"

namespace voidhaul::screens {

// The one-pixel outline (palette index 117) around the picture of phase-shield facing p (0-3),
// entry 3p + 4 of the target's pictures, on the side away from the picture space's origin and
// clear of the other pictures. Empty for another facing or a missing or empty picture.
shp::Image target_phase_layer(const std::vector<shp::Image>& pictures, int facing);

}  // namespace voidhaul::screens
