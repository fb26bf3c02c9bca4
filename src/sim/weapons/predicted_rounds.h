#pragma once

#include <cstdint>

#include "sim/weapons/projectile.h"

// The multiplayer client's own shots, shown at once and matched with the server's later.
namespace voidhaul::sim {

// The server's flight figures for a confirmed round.
struct ConfirmedFlight {
    float acceleration = 0.0f;
    float max_speed = 0.0f;
    std::uint32_t target_id = 0;
};

// The first active predicted round of that shot, mount, kind (ordnance or gun) and pellet.
Projectile* find_predicted_projectile(ProjectilePool& pool, std::uint32_t shot_sequence, std::uint8_t mount,
                                      bool is_ordnance, std::uint8_t pellet);

// Frees the predictions whose non-zero deadline is not later than now; returns how many.
std::int32_t expire_predicted_projectiles(ProjectilePool& pool, std::uint64_t now_ns);

// Turns the prediction into a copy of the server's round. Within 200 units of the server's
// position the drawn position stays; farther, the round snaps to the server's. Server
// numbers that are not finite are refused whole (false, nothing changed).
bool confirm_predicted_projectile(Projectile& round, std::uint32_t net_id, const Vector3& launch_position,
                                  const Vector3& velocity, float lifetime, std::uint64_t now_ns,
                                  const ConfirmedFlight& flight);

}  // namespace voidhaul::sim
