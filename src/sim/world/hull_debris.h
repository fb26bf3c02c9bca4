#pragma once

#include <cstdint>
#include <vector>

#include "sim/values/rng.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// A piece of hull knocked off by a blow that reached the armour; the simulation only rolls
// it, the client's scene moves and draws it.
// Debris kinds: four kinds of trash (art "TRASH1" to "TRASH4", 12 frames each) and two of
// body parts ("BODYPRT1", 15 frames; "BODYPRT2", 14).
inline constexpr std::uint8_t kDebrisBodyPart1 = 4;
inline constexpr std::uint8_t kDebrisBodyPart2 = 5;

// The frames the animation of a kind assumes.
inline std::int32_t debris_frame_count(std::uint8_t kind) {
    return kind == kDebrisBodyPart1 ? 15 : kind == kDebrisBodyPart2 ? 14 : 12;
}

struct DebrisPiece {
    std::uint8_t kind = 0;  // 0-3 trash, 4-5 body parts
    Vector3 offset;         // from the struck body's position
    Vector3 velocity;
    std::int32_t frame = 0;  // starting animation frame
    std::uint8_t reverse = 0;
    std::int32_t life = 0;  // animation ticks of 0.0515 s, 10-264

    bool operator==(const DebrisPiece&) const = default;
};

// A sign draw (negative at 16384 or more), then a magnitude draw scaled to 0..100.
std::int32_t signed_random_value(Rng& rng);

// The unit direction of three signed random values by the fast length; zero when all are 0.
Vector3 random_debris_direction(Rng& rng);

// Body parts of the pilots who die with their ship: 2 pieces a pilot (the count modulo 128),
// each drawn as kind, direction, frame, reverse, life and speed, 50 units out from the ship
// and drifting with a quarter of its velocity.
std::vector<DebrisPiece> roll_ship_death_body_parts(const Vector3& velocity, int pilots, Rng& rng);

// No piece or one. Draws, in order: the go/no-go roll (an even draw ends it), the kind, a
// sign and a value for x, y and z, then frame, reverse and life. Client and server draw the
// same sequence.
std::vector<DebrisPiece> roll_hull_hit_debris(const Vector3& velocity, Rng& rng);

}  // namespace voidhaul::sim
