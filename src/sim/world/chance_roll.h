#pragma once

#include <cstdint>

#include "sim/values/rng.h"

// The stock percent roll and the damaged-part rule built on it.
namespace voidhaul::sim {

// 0 to 99 from one 15-bit draw.
inline std::int32_t percent_roll(std::int32_t r15) { return (r15 * 25) >> 13; }

// A part at `damage_percent` works for one use when a fresh roll is below 100 - trunc(damage).
inline bool damaged_part_works(float damage_percent, Rng& rng) {
    return percent_roll(rand15(rng)) < 100 - static_cast<std::int32_t>(damage_percent);
}

}  // namespace voidhaul::sim
