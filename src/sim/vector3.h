#pragma once

namespace voidhaul::sim {

// A point or direction in world units.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vector3&) const = default;
};

}  // namespace voidhaul::sim
