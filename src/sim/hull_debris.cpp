#include "sim/hull_debris.h"

namespace voidhaul::sim {

std::vector<DebrisPiece> roll_hull_hit_debris(const Vector3& velocity, Rng& rng) {
    std::vector<DebrisPiece> pieces;
    if ((rand15(rng) & 1) == 0) return pieces;
    DebrisPiece piece;
    piece.kind = static_cast<std::uint8_t>(rand15(rng) % 4);
    float c[3];
    for (float& component : c) {
        const int sign = rand15(rng);
        const int value = rand15(rng);
        const int magnitude = value * 101 / 32768;
        component = static_cast<float>(sign >= 16384 ? -magnitude : magnitude);
    }
    const Vector3 raw{c[0], c[1], c[2]};
    const float length = fast_length(raw);
    Vector3 direction;
    if (length > 0.0f) direction = {raw.x / length, raw.y / length, raw.z / length};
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
