#pragma once

#include <cmath>
#include <cstdint>

#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

// Vector arithmetic of the flight code, in single precision and in the written order of
// operations, so that client and server get the same bits.
namespace voidhaul::sim {

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }

inline float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length_squared(const Vector3& a) { return dot(a, a); }
inline float length(const Vector3& a) { return std::sqrt(dot(a, a)); }

// The unit vector of `a`; the zero vector when `a` is at most `tiny` long.
inline Vector3 normalized(const Vector3& a, float tiny = 1e-6f) {
    const float l = length(a);
    if (l <= tiny) return {};
    return {a.x / l, a.y / l, a.z / l};
}

// A local vector (x, y, z) of a frame whose rows are its axes: x row0 + y row1 + z row2.
inline Vector3 to_world(const Matrix3x3& frame, const Vector3& local) {
    return frame.row(0) * local.x + frame.row(1) * local.y + frame.row(2) * local.z;
}

// A world vector in a frame's axes: its dot products with the three rows.
inline Vector3 to_local(const Matrix3x3& frame, const Vector3& world) {
    return {dot(world, frame.row(0)), dot(world, frame.row(1)), dot(world, frame.row(2))};
}

inline Matrix3x3 frame_of_rows(const Vector3& r0, const Vector3& r1, const Vector3& r2) {
    return {{r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z}};
}

// A float truncated toward zero into 32 bits; NaN gives 0 and values out of range the
// nearest limit, where a plain conversion would be undefined.
inline std::int32_t truncate_i32(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace voidhaul::sim
