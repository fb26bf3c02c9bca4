#pragma once

#include <cstdint>

#include "sim/world/ship_destruction.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/vector3.h"

namespace voidhaul::sim {

// What kind of flight-world object a `GameObject` is, so that the simulation asks without
// a dynamic cast.
enum class ObjectKind : std::uint8_t {
    kPlain = 0,  // the client's own ship, the fly-by camera
    kNpcShip = 1,
    kPlayerShip = 2,  // a player's ship in the server's world
    kEjectedPilot = 5,
    kNavigableBody = 6,
};

// The base of every flight-world object. New objects face +z at rest, alive, with no
// destruction running.
struct GameObject {
    ObjectKind kind = ObjectKind::kPlain;
    std::uint32_t id = 0;  // 0 names no object
    Vector3 position;
    Vector3 velocity;  // world units a second
    Matrix3x3 orientation;  // rows: right, up, forward
    std::uint8_t alive = 1;  // takes part in the world
    std::uint8_t identified = 0;  // the player's scanner has named it; kept for its life
    DestructionState destruction;

    GameObject() = default;
    explicit GameObject(ObjectKind k) : kind(k) {}
    GameObject(const GameObject&) = default;
    GameObject& operator=(const GameObject&) = default;
    virtual ~GameObject() = default;
};

}  // namespace voidhaul::sim
