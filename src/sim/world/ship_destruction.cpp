#include "sim/world/ship_destruction.h"

#include <algorithm>

#include "sim/vector_math.h"

namespace voidhaul::sim {

namespace {

// Two draws: the sign (negative from 16384), then the magnitude (r x m) div 32768.
std::int32_t signed_draw(std::int32_t m, Rng& rng) {
    const bool negative = rand15(rng) >= 16384;
    const std::int32_t magnitude = static_cast<std::int32_t>(std::int64_t{rand15(rng)} * m / 32768);
    return negative ? -magnitude : magnitude;
}

void ordinary_pattern(DestructionState& state, std::int32_t s, Rng& rng) {
    std::int32_t step = 0;
    std::int32_t n = 0;
    if (s >= 200) {
        if (s < 300) {
            step = 5;
            n = (s - 192) / 27 + 3;
        } else {
            step = 9;
            n = (s - 375) / 90 + 7;
        }
    } else {
        step = 3;
        const std::int32_t l = (s - 120) / 32;
        n = l < -1 ? 0 : l + 1;
    }
    n = std::min(n, 31);
    const std::int32_t h = s / 2 + 1;
    std::int32_t t = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        ExplosionSpawn e;
        const std::int32_t x = signed_draw(h, rng);
        const std::int32_t y = signed_draw(h, rng);
        const std::int32_t z = signed_draw(h, rng);
        e.offset = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        e.size = 37 - rand15(rng) * 7 / 16384;
        e.delay = t;
        t -= rand15(rng) * step / 32768;
        state.explosions.push_back(e);
    }
    state.explosions.push_back({{}, 90, t});
    const std::uint32_t duration = t < -1 ? static_cast<std::uint32_t>(-std::int64_t{t}) : 1u;
    state.frames_left = duration;
    state.frames_total = duration;
}

void drone_pattern(DestructionState& state, const Vector3& velocity, std::int32_t s, Rng& rng) {
    for (int i = 0; i < 20; ++i) {
        const std::int32_t x = signed_draw(101, rng);
        const std::int32_t y = signed_draw(101, rng);
        const std::int32_t z = signed_draw(101, rng);
        const std::int32_t speed = rand15(rng) * 25 / 16384 + 1;
        const std::int32_t frame = rand15(rng) * 3 / 8192;
        const bool reverse = rand15(rng) >= 16384;
        const std::int32_t life = rand15(rng) * 255 / 32768 + 10;
        const std::int32_t distance = static_cast<std::int32_t>(std::int64_t{rand15(rng)} * s / 32768);
        const Vector3 raw{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        const float f = fast_length(raw);
        const Vector3 direction = f > 0.0f ? Vector3{raw.x / f, raw.y / f, raw.z / f} : Vector3{};
        DebrisPiece piece;
        piece.kind = 3;
        piece.offset = direction * static_cast<float>(distance);
        piece.velocity = velocity + direction * static_cast<float>(speed);
        piece.frame = frame;
        piece.reverse = reverse ? 1 : 0;
        piece.life = life;
        state.debris.push_back(piece);
    }
    state.frames_left = 4;
    state.frames_total = 4;
}

}  // namespace

void start_ship_destruction(DestructionState& state, const Vector3& position, const Vector3& velocity,
                            std::int32_t size, Rng& rng, DestructionStyle style) {
    state.explosions.clear();
    state.debris.clear();
    if (style == DestructionStyle::kDrone) {
        drone_pattern(state, velocity, size, rng);
    } else {
        ordinary_pattern(state, size, rng);
    }
    state.active = 1;
    state.frame_timer = 0.0f;
    state.drone = style == DestructionStyle::kDrone ? 1 : 0;
    state.position = position;
    state.velocity = velocity;
    state.spawned = 0;
}

}  // namespace voidhaul::sim
