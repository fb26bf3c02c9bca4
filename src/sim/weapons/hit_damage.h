#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/weapon_blocks.h"
#include "sim/world/hull_debris.h"
#include "sim/weapons/projectile.h"
#include "sim/ship/shield_armour.h"
#include "sim/values/rng.h"

// How much a round, a blast or a beam takes off a target, and where it goes.
namespace voidhaul::sim {

struct NpcShip;

// Damage units a round carries.
float projectile_damage(const Projectile& round, const WeaponCatalogs& catalogs);
guns::DamageProfile projectile_damage_profile(const Projectile& round, const WeaponCatalogs& catalogs);
guns::Lethal projectile_lethal_block(const Projectile& round, const WeaponCatalogs& catalogs);
bool projectile_lethal(const Projectile& round, const WeaponCatalogs& catalogs);
// The round's warhead, or null (an ordnance round of an unknown type never falls back to its
// gun).
const guns::Warhead* projectile_warhead(const Projectile& round, const WeaponCatalogs& catalogs);
// The block the round will release, or null.
const guns::Submunitions* projectile_submunitions(const Projectile& round, const WeaponCatalogs& catalogs);
// The block the round itself was released from, or null.
const guns::Submunitions* submunition_release_block(const Projectile& round, const WeaponCatalogs& catalogs);
// Pellets of the shot the round belongs to, 1 to 16.
std::int32_t projectile_shot_pellets(const Projectile& round, const WeaponCatalogs& catalogs);

// The random share of a hit: ((r / 32768) (d / 2) + d + 1) / 2, or d with full damage. The
// draw is made either way.
float roll_hit_damage(float damage, bool full_damage, Rng& rng);

struct HitOutcome {
    float rolled_damage = 0.0f;
    float shield_absorbed = 0.0f;
    float armour_applied = 0.0f;
    float armour_damage = 0.0f;  // what got through the shield
    bool phase_blocked = false;
    bool destroyed = false;
};

// Splits a rolled hit between the struck facing's shield and its armour. `keyed` says the
// round was decoded against this ship.
HitOutcome apply_hit_to_defence(ShieldArmourState& state, std::int32_t facing, float rolled,
                                const guns::DamageProfile& profile, bool lethal, bool keyed);

// Equipment losses of a non-player ship whose armour a hit reached: drives, mount wear,
// generators, scanner, shield generator, jump drive, then cargo on the right side.
void apply_npc_equipment_hit(NpcShip& ship, ShieldArmourState& state, std::int32_t facing, float armour_damage,
                             Rng& rng);

}  // namespace voidhaul::sim
