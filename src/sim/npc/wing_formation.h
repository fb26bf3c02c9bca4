#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/game_object.h"
#include "sim/values/vector3.h"

// Wingmen in a wedge behind their owner, and the points they leave to.
namespace voidhaul::sim {

struct NpcShip;
struct World;

struct WingFormationNeighbour {
    Vector3 position;
    Vector3 velocity;
    float radius = 0.0f;
};

struct WingFormationCommand {
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float speed = 0.0f;
    std::uint8_t afterburner = 0;

    bool operator==(const WingFormationCommand&) const = default;
};

// Pairs of slots behind the owner, left then right, in the owner's axes.
Vector3 wing_formation_slot_offset(std::uint64_t slot, float owner_radius, float wing_radius);
Vector3 wing_formation_slot_point(const GameObject& owner, const Vector3& offset);
WingFormationCommand wing_formation_command(const NpcShip& ship, const Vector3& slot_point, const Vector3& slot_velocity,
                                            const GameObject& owner, const std::vector<WingFormationNeighbour>& neighbours,
                                            float speed_limit, float dt);
// 20000 away from the object left, on the line from it to the ship (or ahead of the ship).
Vector3 wing_leave_point(const GameObject& ship, const GameObject& leaving);

// One formation step of a wingman: its mates in the world, its slot, the slot's velocity,
// and the steering it leaves in the ship's AI state.
void fly_wing_formation(const World& world, NpcShip& ship, const GameObject& owner, float owner_radius,
                        float speed_limit, float dt);

}  // namespace voidhaul::sim
