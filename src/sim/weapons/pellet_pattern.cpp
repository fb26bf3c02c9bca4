#include "sim/weapons/pellet_pattern.h"

#include <cmath>

#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kTwoPi = 6.2831855f;

// The top 24 bits of mix(x), in [0, 1).
float unit_draw(std::uint64_t x) { return static_cast<float>(splitmix_mix(x) >> 40) / 16777216.0f; }

float root_or_zero(float v) { return v > 0.0f ? std::sqrt(v) : 0.0f; }

// A direction at polar parameter t (1 - cos of the angle) and azimuth phi around +z.
Vector3 on_cap(float t, float phi) {
    const float sin_theta = root_or_zero((2.0f - t) * t);
    return {sin_theta * std::sin(phi), sin_theta * std::cos(phi), 1.0f - t};
}

float two_sin_squared_half(float angle) {
    const float s = std::sin(angle / 2.0f);
    return 2.0f * s * s;
}

}  // namespace

std::uint64_t shot_seed_base(std::uint32_t shot_id, std::uint32_t owner_id, std::uint64_t time_ns) {
    if (shot_id != 0) return splitmix_mix(shot_id + kGoldenGamma);
    return splitmix_mix((owner_id ^ splitmix_mix(time_ns + kGoldenGamma)) + kGoldenGamma);
}

std::uint64_t pellet_seed(std::uint64_t base, std::int32_t mount, std::int32_t pellet) {
    return splitmix_mix(base + 256u * static_cast<std::uint64_t>(mount) + kGoldenGamma +
                        static_cast<std::uint64_t>(pellet));
}

Vector3 pellet_direction(const guns::GunShot& shot, std::uint64_t seed, std::int32_t pellet) {
    const std::uint64_t s1 = seed - 0x7fa7de0d0597b63cull;
    const std::uint64_t s2 = seed + 0x2f41a7a6084cd8d6ull;
    const std::uint64_t s3 = seed + 0x358faf979be1d2e3ull;
    const std::uint64_t s4 = seed - 0x44bd7161a5b3f3feull;
    const float a = shot.spread_deg * kDegToRad;
    Vector3 v{0.0f, 0.0f, 1.0f};
    if (shot.pattern == guns::kShotPatternRandomCone) {
        if (a > 0.0f) v = on_cap(unit_draw(s1) * two_sin_squared_half(a), unit_draw(s2) * kTwoPi);
    } else {
        const std::int32_t n = shot.pellets;
        const std::int32_t m = n % 2;
        if (a > 0.0f && n - m > 0 && pellet >= m) {
            const float phi = static_cast<float>(pellet - m) * kTwoPi / static_cast<float>(n - m);
            v = on_cap(two_sin_squared_half(a), phi);
        }
    }
    const float b = shot.dispersion_deg * kDegToRad;
    if (!(b > 0.0f)) return v;
    const float k = unit_draw(s3) * two_sin_squared_half(b);
    const float cos_delta = 1.0f - k;
    const float sin_delta = root_or_zero((2.0f - k) * k);
    const float psi = unit_draw(s4) * kTwoPi;
    const Vector3 e = std::fabs(v.y) < 0.9f ? Vector3{0.0f, 1.0f, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 p = normalized(cross(e, v));
    const Vector3 q = cross(v, p);
    return v * cos_delta + (p * std::sin(psi) + q * std::cos(psi)) * sin_delta;
}

}  // namespace voidhaul::sim
