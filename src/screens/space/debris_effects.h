#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/world/hull_debris.h"
#include "sim/values/vector3.h"

// The live debris of the flight: planned pieces become effects that drift and animate on the
// stock tick of 0.0515 s and are removed once their life is over.
namespace voidhaul::screens {

struct DebrisEffect {
    std::uint8_t kind = 0;
    sim::Vector3 position;
    sim::Vector3 velocity;
    std::int32_t frame = 0;
    bool reverse = false;
    std::int32_t life_ticks = 0;
    std::int32_t ticks = 0;  // lived, from 0
    float tick_accumulator = 0.0f;
    std::uint64_t serial = 0;  // unique within the state, from 1
};

struct DebrisArt {
    std::int32_t appearance_index = -1;  // among the loaded flight appearances; -1 missing
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
};

struct DebrisEffectState {
    std::vector<DebrisEffect> pieces;  // in spawn order
    std::array<DebrisArt, 6> art{};
    std::uint64_t next_serial = 0;  // the last serial handed out
};

inline constexpr float kDebrisTickSeconds = 0.0515f;

void spawn_debris(DebrisEffectState& state, const std::vector<sim::DebrisPiece>& pieces, const sim::Vector3& origin);

// Moves every piece, steps its frame once a tick while it lives (a piece lives life_ticks + 1
// ticks) and removes the pieces whose life is over, keeping the order of the rest. A negative
// dt counts as 0.
void advance_debris(DebrisEffectState& state, float dt);

}  // namespace voidhaul::screens
