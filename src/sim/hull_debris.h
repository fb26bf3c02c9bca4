#pragma once

#include <cstdint>
#include <vector>

#include "sim/values/rng.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// A piece of hull knocked off by a blow that reached the armour; the simulation only rolls
// it, the client's scene moves and draws it.
struct DebrisPiece {
    std::uint8_t kind = 0;  // debris art 0-3
    Vector3 offset;         // from the struck body's position
    Vector3 velocity;
    std::int32_t frame = 0;  // starting animation frame, 0-11
    std::uint8_t reverse = 0;
    std::int32_t life = 0;  // animation ticks of 0.0515 s, 10-264

    bool operator==(const DebrisPiece&) const = default;
};

// No piece or one. Draws, in order: the go/no-go roll (an even draw ends it), the kind, a
// sign and a value for x, y and z, then frame, reverse and life. Client and server draw the
// same sequence.
std::vector<DebrisPiece> roll_hull_hit_debris(const Vector3& velocity, Rng& rng);

}  // namespace voidhaul::sim
