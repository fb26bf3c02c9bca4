#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/hull_debris.h"
#include "sim/values/rng.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

struct ExplosionSpawn {
    Vector3 offset;  // from the destruction's position
    std::int32_t size = 0;
    std::int32_t delay = 0;  // 0 or negative: stock frames before it shows

    bool operator==(const ExplosionSpawn&) const = default;
};

// The `destruction` record of every flight-world object: the explosions and debris a ship
// breaks into and how long it takes. The client's scene plays it back.
struct DestructionState {
    std::uint8_t active = 0;
    std::uint32_t frames_left = 0;  // stock frames of 0.0515 s
    float frame_timer = 0.0f;
    std::vector<ExplosionSpawn> explosions;
    std::vector<DebrisPiece> debris;
    std::uint32_t frames_total = 0;
    std::uint8_t drone = 0;  // no ship-explosion sound at the end
    Vector3 position;
    Vector3 velocity;
    std::uint8_t spawned = 0;

    bool operator==(const DestructionState&) const = default;
};

enum class DestructionStyle : std::uint8_t { kOrdinary = 0, kDrone = 1 };

// Replaces the record's explosions and debris by the stock pattern of a ship of `size` (its
// radius truncated) and starts it. The draws are the stock game's, in its order.
void start_ship_destruction(DestructionState& state, const Vector3& position, const Vector3& velocity,
                            std::int32_t size, Rng& rng, DestructionStyle style);

}  // namespace voidhaul::sim
