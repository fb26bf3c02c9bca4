#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/guns.h"
#include "sim/weapons/projectile.h"

namespace voidhaul::sim {

struct World;

// What one ship has designated: launcher-guided rounds steer only while their launcher
// holds the lock.
struct ShipDesignation {
    std::uint32_t ship_id = 0;
    std::uint32_t target_id = 0;
    bool locked = false;

    bool operator==(const ShipDesignation&) const = default;
};

struct ShipDesignations {
    std::vector<ShipDesignation> items;  // the first entry of a ship counts
};

// Advances every active round by dt seconds (nothing for dt 0 or less): bolts fly straight,
// decoys and drifting mines slow by drag, powered rounds burn, coast and steer.
void advance_projectiles(ProjectilePool& pool, const World& world, float dt, const ShipDesignations* designations);

// The torpedo rule: the torpedo family, or without a family the record name "TORPTYPE".
bool is_torpedo(const guns::MissileType& type);

// Copies the type's burn time and guidance into the round.
void apply_record_flight(Projectile& round, const guns::MissileType& type);

// A round with a seeker cone or launcher guidance is steered by the server from now on.
void follow_host_guidance(Projectile& round);

// One guidance update from the server. Numbers that are not finite are ignored whole.
void adopt_host_guidance(Projectile& round, bool tracking, const Vector3& position, const Vector3& velocity);

// Adds an entry for the NPC owner of every launcher-guided round that has none yet: the
// NPC counts as locked on its AI target.
void add_npc_ship_designations(const World& world, const ProjectilePool& pool, ShipDesignations& designations);

// The decoy the round chases, or null when it chases none or the slot holds no live decoy.
const Projectile* decoy_chased_by(const Projectile& round, const ProjectilePool& pool);

// `from` (a unit vector) turned towards `to` by at most `max_angle` radians.
Vector3 limit_heading_change(const Vector3& from, const Vector3& to, float max_angle);

// The turn-limited guided step along the steer vector for p seconds.
void advance_turn_limited_homing(Projectile& round, const Vector3& steer, float p);

}  // namespace voidhaul::sim
