#pragma once

#include <algorithm>
#include <cmath>

namespace voidhaul::sim {

// A point or direction in world units.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vector3&) const = default;
};

inline float distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The stock game's fast length, used in place of the true one by zones, culling and flight:
// with a >= b >= c the absolute components, c/4 + a + b/4 + b/8 - b/32 (about a + 11/32 b +
// 1/4 c), summed in single precision in this order so that client and server get the same bits.
inline float fast_length(const Vector3& v) {
    float d[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    std::sort(d, d + 3);
    float length = d[0] * 0.25f;
    length = length + d[2];
    length = length + d[1] * 0.25f;
    length = length + d[1] * 0.125f;
    length = length - d[1] * 0.03125f;
    return length;
}

}  // namespace voidhaul::sim
