#pragma once

#include <cmath>
#include <vector>

#include "sim/weapons/projectile.h"
#include "sim/vector_math.h"
#include "sim_test_support.h"  // beside this file: the digest programs do not see tests/

// The weapons of the seeded battles: four guns (a bolt, a pellet shotgun with heat and a
// warhead, a cluster gun with submunitions, a scatter gun on ammunition), four rounds (a
// seeking missile, a heat seeker, a decoy, a seeking mine), three launchers (a missile rack,
// a decoy dispenser, a rear mine layer) and their art. Holds pointers into itself: not
// copied or moved.
namespace voidhaul::sim::testing {

struct BattleCatalogues {
    std::vector<guns::GunType> guns;
    std::vector<guns::MissileType> ordnance;
    std::vector<guns::LauncherType> launchers;
    ProjectileArt art;
    WeaponCatalogs catalogs;

    BattleCatalogues() {
        guns::GunType bolt;
        bolt.velocity = 1500.0f;
        bolt.lifetime_s = 1.5f;
        bolt.refire_s = 0.4f;
        bolt.energy = 10;
        bolt.damage = 60;
        bolt.wear_limit = 200;

        guns::GunType shotgun = bolt;
        shotgun.damage = 25;
        shotgun.refire_s = 1.2f;
        shotgun.energy = 30;
        shotgun.shot = {6, 4.0f, guns::kShotPatternRing, 0.5f};
        shotgun.heat.capacity = 5.0f;
        shotgun.heat.per_shot = 1.0f;
        shotgun.heat.lock_s = 2.0f;
        shotgun.heat.cool_per_s = 0.5f;
        shotgun.warhead.present = true;
        shotgun.warhead.fuse_radius = 60.0f;
        shotgun.warhead.blast_radius = 150.0f;

        guns::GunType cluster = bolt;
        cluster.velocity = 900.0f;
        cluster.lifetime_s = 0.8f;
        cluster.refire_s = 2.0f;
        cluster.damage = 40;
        cluster.energy = 40;
        cluster.warhead.present = true;
        cluster.warhead.fuse_radius = 200.0f;
        cluster.warhead.blast_radius = 250.0f;
        cluster.warhead.falloff = guns::kFalloffInverseSquare;
        cluster.warhead.fuse_rounds = true;
        cluster.submunitions.present = true;
        cluster.submunitions.count = 8;
        cluster.submunitions.gun = 0;
        cluster.submunitions.spread_deg = 20.0f;

        guns::GunType scatter = bolt;
        scatter.damage = 15;
        scatter.refire_s = 0.7f;
        scatter.shot = {5, 6.0f, guns::kShotPatternRandomCone, 0.0f};
        scatter.ammo_key = "flechette";
        scatter.rounds_per_mount = 40;
        scatter.rounds_per_shot = 1;
        scatter.ai.present = true;
        scatter.ai.refire_jitter_s = 0.3f;

        guns = {bolt, shotgun, cluster, scatter};

        const guns::MissileType missile = seeking_missile();

        // Launched by the NPCs through their launchers: a heat seeker, decoys and seeking mines.
        guns::MissileType seeker = missile;
        seeker.id = 4;
        seeker.seeker = kSeekerHeat;
        seeker.launch_speed = 300.0f;
        seeker.launch_inherit = 1;
        seeker.guidance.seeker_cone_deg = 60.0f;
        seeker.counter.resistance = 0.2f;

        guns::MissileType decoy;
        decoy.id = 6;
        decoy.has_family = true;
        decoy.family = guns::kFamilyDecoy;
        decoy.lifetime_s = 5.0f;
        decoy.hit_points = 5;
        decoy.decoy.present = true;
        decoy.decoy.radius = 600.0f;
        decoy.decoy.strength = 0.7f;
        decoy.decoy.lifetime_s = 5.0f;
        decoy.decoy.eject_speed = 120.0f;
        decoy.decoy.burst_count = 2;
        decoy.decoy.npc_cooldown_s = 2.0f;
        decoy.decoy.npc_reserve = 1;

        guns::MissileType mine;
        mine.id = 140;
        mine.has_family = true;
        mine.family = guns::kFamilyMine;
        mine.lifetime_s = 30.0f;
        mine.damage = 250;
        mine.hit_points = 10;
        mine.warhead.present = true;
        mine.warhead.fuse_radius = 70.0f;
        mine.warhead.blast_radius = 180.0f;
        mine.mine.layable = true;
        mine.mine.lay_speed = 40.0f;
        mine.mine.drag = 0.4f;
        mine.mine.arm_s = 1.5f;
        mine.mine.max_live = 2;
        mine.mine.npc_cooldown_s = 3.0f;
        mine.mine.npc_range = 2500.0f;
        mine.mine.seek = true;
        mine.mine.seek_radius = 900.0f;
        mine.mine.seek_turn_rate_dps = 120.0f;
        ordnance = {missile, seeker, decoy, mine};

        guns::LauncherType rack;
        rack.id = 50;
        rack.refire_s = 3.5f;
        rack.wear_limit = 100;
        guns::LauncherType dispenser;
        dispenser.id = 60;
        dispenser.family = "decoy";
        dispenser.dispenser = true;
        dispenser.max_live = 3;
        dispenser.refire_s = 1.0f;
        guns::LauncherType layer;
        layer.id = 61;
        layer.family = "mine";
        layer.direction = guns::kLaunchRear;
        layer.refire_s = 2.0f;
        launchers = {rack, dispenser, layer};

        art.entries = {{"bolt", 8, 4, 1, -1, 0.0f, 0.0f}, {"pellet", 4, 2, 1, -1, 0.0f, 0.0f},
                       {"missile", 20, 10, 1, -1, 0.0f, 0.0f}, {"decoy", 6, 8, 1, -1, 0.0f, 0.0f},
                       {"mine", 12, 12, 1, -1, 0.0f, 0.0f}};
        art.gun_art = {0, 1, 0, 1};
        art.ordnance_art = {2, 2, 3, 4};
        catalogs.guns = &guns;
        catalogs.ordnance = &ordnance;
        catalogs.launchers = &launchers;
        catalogs.art = &art;
    }
    BattleCatalogues(const BattleCatalogues&) = delete;
    BattleCatalogues& operator=(const BattleCatalogues&) = delete;
};

// Rows right, up, forward with the nose along the vector; identity for a zero vector.
inline Matrix3x3 facing(const Vector3& forward_raw) {
    const Vector3 forward = normalized(forward_raw);
    if (length(forward) == 0.0f) return Matrix3x3{};
    Vector3 up{0.0f, 1.0f, 0.0f};
    if (std::fabs(dot(up, forward)) > 0.99f) up = {1.0f, 0.0f, 0.0f};
    const Vector3 right = normalized(cross(up, forward));
    return frame_of_rows(right, normalized(cross(forward, right)), forward);
}

}  // namespace voidhaul::sim::testing
