#pragma once

#include <vector>

#include "screens/gauge_covers.h"

// Transparent cockpits let the world show through the spent part of a gauge; the lit parts
// of their pictures are rectangles less the covers of the frame.
namespace voidhaul::screens {

// The area of the rectangles less the holes, as rectangles: an overlapped rectangle gives
// the pieces above, below, left and right of the hole, in that order.
std::vector<GaugeRectF> subtract_rects(std::vector<GaugeRectF> rectangles, const std::vector<GaugeRectF>& holes);

}  // namespace voidhaul::screens
