#pragma once

#include <cstdint>

namespace voidhaul::screens {

// The projection of the view being drawn.
struct ViewProjection {
    float scale = 194.0f;           // focal length, canvas pixels
    std::int32_t far_depth = 43240;  // objects at or beyond it are not collected as models
    float near_cut = 0.0f;           // above 0: objects nearer the camera are not collected
    std::uint32_t exempt_id = 0;     // not 0: this ship is collected despite the near cut
};

}  // namespace voidhaul::screens
