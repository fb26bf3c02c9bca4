#pragma once

#include <optional>

#include "render/cpu_screen.h"
#include "render/scene_draw.h"

// Where a pointer lands on the 320 by 200 picture and which click region it is in. Shared by
// the click handlers and the pointer's hover test.
namespace voidhaul::screens {

struct ScenePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The window point through the scene viewport: u and v in [0, 1], both ends included, give
// (u * 320, v * 200); a zero-sized viewport or a point beyond it gives none.
std::optional<ScenePoint> window_to_canvas(const LetterboxRect& viewport, float x, float y);

// A quadrilateral region on the floored point, edges interpolated in integer arithmetic with
// truncating division. Products are kept whole: the stock rule cut them to 16 bits, which
// put the edges of large regions in the wrong place.
bool quad_region_contains(const ClickRegion& region, float x, float y);
// A quadrilateral region by its corners, a rectangle on the unrounded floats, edges included.
bool region_contains(const ClickRegion& region, float x, float y);

}  // namespace voidhaul::screens
