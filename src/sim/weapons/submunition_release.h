#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/weapon_blocks.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/shot_contacts.h"

// Submunitions noted during shot resolution and spawned after it.
namespace voidhaul::sim {

struct PendingRelease {
    const guns::Submunitions* block = nullptr;
    std::int32_t parent_gun = -1;
    std::int32_t parent_ordnance = -1;
    std::uint32_t parent_round_id = 0;
    Vector3 point;
    float time = 0.0f;  // into the step
    Vector3 parent_velocity;
    Vector3 parent_heading;
    Vector3 parent_launcher_up;
    std::uint64_t parent_seed = 0;
    std::uint32_t shooter_id = 0;
    std::uint8_t shooter_is_player = 0;
    std::uint32_t shot_sequence = 0;
    std::uint8_t mount = 0;
    std::uint32_t struck_id = 0;
};

// The seed of a release's children: the parent's pattern seed mixed with "SUBMUNIT".
std::uint64_t submunition_seed(std::uint64_t parent_seed);

// Spawns the children of every release in order while the pool keeps more than 64 slots
// free; the rest are counted and logged once.
void carry_out_releases(ProjectilePool& pool, const WeaponCatalogs& catalogs, const CombatResolveContext& context,
                        const std::vector<PendingRelease>& releases);

}  // namespace voidhaul::sim
