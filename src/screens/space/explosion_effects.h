#pragma once

#include <cstdint>
#include <vector>

#include "sim/values/vector3.h"

// The fireballs of destroyed ships and detonated ordnance shown in flight, with the art each
// kind draws; the destruction passes add them and the space view draws them. Emptied at launch.
namespace voidhaul::screens {

inline constexpr float kExplosionTickSeconds = 0.0515f;

enum : std::uint8_t { kExplosionBig = 0, kExplosionSmall = 1, kExplosionMedium = 2 };

struct ExplosionEffect {
    std::uint8_t kind = kExplosionBig;
    sim::Vector3 position;
    sim::Vector3 velocity;  // units a second
    std::int32_t size_px = 0;
    std::int32_t frame = 0;  // drawn only inside the art's frames
    float tick_accumulator = 0.0f;
};

struct ExplosionArtInfo {
    std::int32_t appearance_index = -1;  // among the loaded flight appearances; -1 missing
    std::int32_t reference_size_px = 0;
    std::int32_t distance_offset = 0;
    std::int32_t frame_count = 0;
};

struct ExplosionEffectState {
    std::vector<ExplosionEffect> effects;  // in spawn order
    ExplosionArtInfo big;
    ExplosionArtInfo small;
    ExplosionArtInfo medium;
};

}  // namespace voidhaul::screens
