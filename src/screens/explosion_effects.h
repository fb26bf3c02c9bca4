#pragma once

#include <cstdint>
#include <vector>

#include "sim/values/vector3.h"

// The explosions of destroyed ships and ordnance shown in flight; the destruction passes add
// them and the space view draws them. Emptied at launch.
namespace voidhaul::screens {

struct ExplosionEffect {
    sim::Vector3 position;
    float size = 0.0f;
    float age_s = 0.0f;

    bool operator==(const ExplosionEffect&) const = default;
};

struct ExplosionEffectState {
    std::vector<ExplosionEffect> effects;  // in spawn order

    bool operator==(const ExplosionEffectState&) const = default;
};

}  // namespace voidhaul::screens
