#pragma once

#include <memory>
#include <vector>

#include "sim/weapons/projectile_hits.h"
#include "sim/weapons/shot_contacts.h"
#include "sim_test_support.h"

// A small combat scene for the shot tests: ships in a world, a pool, a gun catalogue, and
// the targets and context of one step built from them.
namespace voidhaul::sim::testing {

struct CombatScene {
    World world;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    std::vector<guns::GunType> guns{plain_gun()};
    std::vector<guns::MissileType> ordnance;
    ProjectileArt art = simple_art(16);
    WeaponCatalogs catalogs;
    std::vector<CombatTarget> targets;
    std::vector<std::uint8_t> destroyed;
    CombatResolveContext context;
    Rng rng{17};
    std::vector<CombatEvent> events;
    std::vector<NpcShip*> killed;
    KillHandler on_kill = [this](NpcShip& s) { killed.push_back(&s); };

    CombatScene() {
        catalogs.guns = &guns;
        catalogs.ordnance = &ordnance;
        catalogs.art = &art;
        context.rng = &rng;
        context.step_s = 0.0515f;
        context.now_ns = 1'000'000'000ull;
    }

    NpcShip& ship(const Vector3& at, float armour = 1000.0f, Faction faction = kFactionPirate) {
        auto s = armoured_ship(at, armour);
        s->faction = faction;
        return world.add(std::move(s));
    }

    // Every NPC ship of the world, in order.
    void build_targets() {
        targets.clear();
        destroyed.assign(world.objects.size(), 0);
        for (std::size_t i = 0; i < world.objects.size(); ++i) {
            NpcShip* s = as_npc(world.objects[i].get());
            if (!s) continue;
            CombatTarget t;
            t.object = s;
            t.ship = s;
            t.defence = &s->defence;
            t.radius = s->radius;
            t.destroyed_flag = &destroyed[i];
            targets.push_back(t);
        }
        context.targets = targets.data();
        context.target_count = targets.size();
    }

    // A gun round of gun `gun` at `from` flying `velocity`, fired now by `owner`.
    Projectile& bolt(const Vector3& from, const Vector3& velocity, std::uint32_t owner, std::int32_t gun = 0) {
        Projectile* r = acquire_projectile(*pool);
        const Vector3 direction = velocity;
        spawn_projectile_in_frame(*r, from, Matrix3x3{}, {}, 1.0f, {}, 5.0f, 0, &art, false, context.now_ns, &direction);
        r->gun_index = gun;
        r->owner_id = owner;
        const guns::GunType& g = guns[static_cast<std::size_t>(gun)];
        r->has_warhead = g.warhead.present;
        r->has_submunitions = g.submunitions.present;
        return *r;
    }

    int free_count() const { return free_slot_count(*pool); }

    void resolve(std::vector<Detonation>* detonations = nullptr, ShotBlastMemo* memo = nullptr) {
        build_targets();
        resolve_projectile_hits(world, *pool, catalogs, context, local_player_relations(), events, on_kill,
                                detonations, memo);
    }
};

}  // namespace voidhaul::sim::testing
