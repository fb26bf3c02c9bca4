#pragma once

#include <cstdint>

namespace voidhaul::screens {

// The edge of a gauge at which its spent part lies; a gauge empties from that edge. A gauge
// that drains right (0) is covered from its left edge, left (1) from its right, down (2)
// from its top, up (3) from its bottom.
enum class CoverEdge : std::int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

}  // namespace voidhaul::screens
