#include "sim/world/hull_debris.h"

#include <cmath>

namespace voidhaul::sim {

std::int32_t signed_random_value(Rng& rng) {
    const std::int32_t sign = rand15(rng);
    const std::int32_t magnitude = rand15(rng) * 101 / 32768;
    return sign >= 16384 ? -magnitude : magnitude;
}

Vector3 random_debris_direction(Rng& rng) {
    float c[3];
    for (float& component : c) component = static_cast<float>(signed_random_value(rng));
    const Vector3 raw{c[0], c[1], c[2]};
    const float length = fast_length(raw);
    if (!(length > 0.0f)) return {};
    return {raw.x / length, raw.y / length, raw.z / length};
}

std::vector<DebrisPiece> roll_ship_death_body_parts(const Vector3& velocity, int pilots, Rng& rng) {
    const int count = (pilots & 0x7F) * 2;
    const Vector3 drift{std::trunc(velocity.x / 4.0f), std::trunc(velocity.y / 4.0f), std::trunc(velocity.z / 4.0f)};
    std::vector<DebrisPiece> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        DebrisPiece piece;
        piece.kind = rand15(rng) >= 16384 ? kDebrisBodyPart2 : kDebrisBodyPart1;
        const Vector3 d = random_debris_direction(rng);
        piece.frame = debris_frame_count(piece.kind) * rand15(rng) / 32768;
        piece.reverse = static_cast<std::uint8_t>(rand15(rng) / 16384);
        piece.life = rand15(rng) * 255 / 32768 + 10;
        const float speed = static_cast<float>(rand15(rng) * 5 / 8192);
        piece.offset = {d.x * 50.0f, d.y * 50.0f, d.z * 50.0f};
        piece.velocity = {speed * d.x + drift.x, speed * d.y + drift.y, speed * d.z + drift.z};
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<DebrisPiece> roll_hull_hit_debris(const Vector3& velocity, Rng& rng) {
    std::vector<DebrisPiece> pieces;
    if ((rand15(rng) & 1) == 0) return pieces;
    DebrisPiece piece;
    piece.kind = static_cast<std::uint8_t>(rand15(rng) % 4);
    const Vector3 direction = random_debris_direction(rng);
    piece.frame = rand15(rng) * 12 / 32768;
    piece.reverse = (rand15(rng) * 2 / 32768) != 0 ? 1 : 0;
    piece.life = rand15(rng) * 255 / 32768 + 10;
    piece.offset = {direction.x * 100.0f, direction.y * 100.0f, direction.z * 100.0f};
    piece.velocity = {velocity.x + direction.x * 10.0f, velocity.y + direction.y * 10.0f,
                      velocity.z + direction.z * 10.0f};
    pieces.push_back(piece);
    return pieces;
}

}  // namespace voidhaul::sim
