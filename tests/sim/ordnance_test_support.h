#pragma once

#include <memory>
#include <vector>

#include "sim/npc/ai_pilot_state.h"
#include "sim/npc/ship.h"
#include "sim/weapons/projectile.h"
#include "sim/world/flight_world.h"

// Ordnance catalogues and a launching ship for the launch, decoy and mine tests.
namespace voidhaul::sim::testing {

inline guns::MissileType missile(std::uint8_t id, std::int32_t seeker) {
    guns::MissileType m;
    m.id = id;
    m.velocity = 300.0f;
    m.lifetime_s = 8.0f;
    m.damage = 200;
    m.seeker = seeker;
    m.accel = 400.0f;
    m.max_speed = 900.0f;
    m.hit_points = 20;
    return m;
}

inline guns::MissileType torpedo() {
    guns::MissileType t = missile(1, 0);
    t.type_name = "TORPTYPE";
    return t;
}

inline guns::MissileType mine_type(std::uint8_t id) {
    guns::MissileType m = missile(id, 0);
    m.has_family = true;
    m.family = guns::kFamilyMine;
    m.mine.layable = true;
    m.mine.lay_speed = 50.0f;
    m.mine.drag = 0.5f;
    m.mine.max_live = 3;
    m.lifetime_s = 60.0f;
    return m;
}

inline guns::MissileType decoy_type(std::uint8_t id) {
    guns::MissileType d = missile(id, 0);
    d.has_family = true;
    d.family = guns::kFamilyDecoy;
    d.decoy.present = true;
    d.hit_points = 0;
    return d;
}

inline guns::LauncherType launcher(std::uint8_t id, std::string family = {}, float refire = 1.0f) {
    guns::LauncherType l;
    l.id = id;
    l.family = std::move(family);
    l.refire_s = refire;
    return l;
}

struct OrdnanceScene {
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    std::vector<guns::MissileType> ordnance;
    std::vector<guns::LauncherType> launchers{launcher(50), launcher(51)};
    ProjectileArt art;
    WeaponCatalogs catalogs;
    World world;
    Rng rng{11};
    std::uint32_t net = 100;

    OrdnanceScene() {
        art.entries.push_back({"round", 10, 6, 1, -1, 300.0f, 800.0f});
        catalogs.ordnance = &ordnance;
        catalogs.launchers = &launchers;
        catalogs.art = &art;
    }
    // Call after filling `ordnance`: every type gets art entry 0.
    void finish() { art.ordnance_art.assign(ordnance.size(), 0); }

    NpcShip& ship(const Vector3& at, Faction faction = kFactionPirate) {
        auto s = std::make_unique<NpcShip>();
        s->position = at;
        s->radius = 40.0f;
        s->faction = faction;
        return world.add(std::move(s));
    }
};

}  // namespace voidhaul::sim::testing
