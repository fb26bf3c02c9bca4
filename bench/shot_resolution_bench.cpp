// One flight step's shot work at its worst: all 512 slots of the round pool live among 255
// NPC ships of two factions. Measured apart and together: the shot resolution (every round
// swept against every ship, the planet and every other round, with its hits, fuses, blasts
// and submunitions) and the advance of the rounds. The pool and the ships' defences are put
// back outside the timed part before each step, so every step meets the same full pool.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/npc_ship.h"
#include "sim/projectile_flight.h"
#include "sim/projectile_hits.h"
#include "sim/vector_math.h"
#include "sim/world.h"

namespace {

using namespace voidhaul::sim;
namespace guns = voidhaul::guns;

constexpr int kShips = 255;
constexpr float kStep = 0.0515f;

// A small deterministic source for the layout; the simulation's own draws use its Rng.
struct Lcg {
    std::uint32_t state = 12345u;
    float unit() {  // 0 to 1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float symmetric() { return unit() * 2.0f - 1.0f; }
};

struct ShotField {
    std::vector<guns::GunType> guns;
    std::vector<guns::MissileType> ordnance;
    ProjectileArt art;
    WeaponCatalogs catalogs;
    World world;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    std::unique_ptr<ProjectilePool> pool_start = std::make_unique<ProjectilePool>();
    std::vector<ShieldArmourState> defences_start;
    std::vector<PlanetTarget> planets{{0.0f, 6000.0f, 0.0f, 500.0f}};
    std::vector<CombatTarget> targets;
    std::vector<std::uint8_t> destroyed;
    Rng rng{99u};
    std::uint32_t next_id = 100000;

    ShotField() {
        guns::GunType bolt;
        bolt.velocity = 1500.0f;
        bolt.lifetime_s = 100.0f;
        bolt.damage = 60;
        guns::GunType flak = bolt;
        flak.damage = 25;
        flak.warhead.present = true;
        flak.warhead.fuse_radius = 40.0f;
        flak.warhead.blast_radius = 120.0f;
        flak.submunitions.present = true;
        flak.submunitions.count = 4;
        flak.submunitions.gun = 0;
        flak.submunitions.spread_deg = 15.0f;
        guns = {bolt, flak};

        guns::MissileType missile;
        missile.id = 2;
        missile.velocity = 300.0f;
        missile.lifetime_s = 100.0f;
        missile.damage = 300;
        missile.accel = 600.0f;
        missile.max_speed = 900.0f;
        missile.turn_rate_dps = 90.0f;
        missile.has_guidance = true;
        missile.guidance.seeker_cone_deg = 40.0f;
        missile.hit_points = 30;
        missile.warhead.present = true;
        missile.warhead.fuse_radius = 60.0f;
        missile.warhead.blast_radius = 200.0f;
        ordnance = {missile};

        art.entries = {{"bolt", 8, 4, 1, -1, 0.0f, 0.0f}, {"missile", 20, 10, 1, -1, 0.0f, 0.0f}};
        art.gun_art = {0, 0};
        art.ordnance_art = {1};
        catalogs.guns = &guns;
        catalogs.ordnance = &ordnance;
        catalogs.art = &art;

        // A 15 x 17 lattice 400 apart, the factions alternating.
        Lcg lcg;
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < kShips; ++i) {
            auto s = std::make_unique<NpcShip>();
            s->faction = i % 2 == 0 ? kFactionCoalition : kFactionVorrakin;
            s->position = {static_cast<float>(i % 15) * 400.0f - 2800.0f, lcg.symmetric() * 100.0f,
                           static_cast<float>(i / 15) * 400.0f - 3200.0f};
            s->radius = 40.0f;
            s->defence.has_shield = 1;
            s->defence.shield.fill(1.0e6f);
            s->defence.shield_capacity.fill(1.0e6f);
            s->defence.armour.fill(1.0e6f);
            s->defence.armour_capacity.fill(1.0e6f);
            ids.push_back(world.add(std::move(s)).id);
        }

        // 448 gun rounds (one in four with a fused warhead that releases submunitions) and
        // 64 seeking missiles, each fired by a ship at a ship of the other side.
        for (std::size_t slot = 0; slot < kProjectilePoolSize; ++slot) {
            const std::size_t shooter = slot % kShips;
            std::size_t aimed = (shooter * 7 + 1) % (kShips - 1);
            if (aimed % 2 == shooter % 2) ++aimed;
            const NpcShip& from = *world.find_npc(ids[shooter]);
            const NpcShip& at = *world.find_npc(ids[aimed]);
            Projectile& r = *acquire_projectile(*pool);
            const Vector3 start = from.position + Vector3{lcg.symmetric() * 300.0f, lcg.symmetric() * 300.0f,
                                                          lcg.symmetric() * 300.0f};
            const Vector3 direction = at.position - start;
            const bool missile_round = slot % 8 == 7;
            spawn_projectile_in_frame(r, start, Matrix3x3{}, {}, missile_round ? missile.velocity : bolt.velocity,
                                      {}, 100.0f, missile_round ? 1 : 0, &art, false, 1'000'000'000ull, &direction);
            r.owner_id = from.id;
            r.net_id = ++next_id;
            if (missile_round) {
                r.ordnance_index = 0;
                r.kind = kRoundMissile;
                r.acceleration = missile.accel;
                r.max_speed = missile.max_speed;
                r.target_id = at.id;
                r.lock_target_id = at.id;
                r.has_warhead = true;
                r.hit_points = static_cast<std::uint16_t>(missile.hit_points);
                r.damage_set = true;
                r.damage = static_cast<float>(missile.damage);
                apply_record_flight(r, missile);
            } else {
                r.gun_index = slot % 4 == 3 ? 1 : 0;
                r.has_warhead = r.gun_index == 1;
                r.has_submunitions = r.gun_index == 1;
            }
        }
        *pool_start = *pool;
        for (const auto& o : world.objects) defences_start.push_back(as_npc(o.get())->defence);

        destroyed.assign(world.objects.size(), 0);
        for (std::size_t i = 0; i < world.objects.size(); ++i) {
            NpcShip* s = as_npc(world.objects[i].get());
            CombatTarget t;
            t.object = s;
            t.ship = s;
            t.defence = &s->defence;
            t.radius = s->radius;
            t.destroyed_flag = &destroyed[i];
            targets.push_back(t);
        }
    }

    void reset() {
        *pool = *pool_start;
        for (std::size_t i = 0; i < world.objects.size(); ++i) {
            NpcShip* s = as_npc(world.objects[i].get());
            s->defence = defences_start[i];
            s->alive = true;
        }
        destroyed.assign(destroyed.size(), 0);
    }

    // Returns the rounds still live, so the work cannot be optimised away.
    int resolve() {
        std::vector<CombatEvent> events;
        std::vector<Detonation> detonations;
        std::vector<RoundShotDown> down;
        std::vector<RoundHit> round_hits;
        std::vector<std::uint64_t> planets_hit;
        CombatResolveContext context;
        context.targets = targets.data();
        context.target_count = targets.size();
        context.rng = &rng;
        context.step_s = kStep;
        context.now_ns = 1'000'000'000ull;
        context.next_round_id = [this] { return ++next_id; };
        context.planets = &planets;
        context.planets_hit = &planets_hit;
        context.rounds_shot_down = &down;
        context.round_hits = &round_hits;
        ShotBlastMemo memo;
        const KillHandler on_kill = [](NpcShip&) {};
        resolve_projectile_hits(world, *pool, catalogs, context, local_player_relations(), events, on_kill,
                                &detonations, &memo);
        return free_slot_count(*pool);
    }

    void advance() {
        ShipDesignations designations;
        if (any_ship_guided_round(*pool)) add_npc_ship_designations(world, *pool, designations);
        advance_projectiles(*pool, world, kStep, &designations);
    }
};

ShotField& field() {
    static ShotField f;
    return f;
}

void BM_ShotResolutionFullPool255Ships(benchmark::State& state) {
    ShotField& f = field();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.resolve());
    }
}
BENCHMARK(BM_ShotResolutionFullPool255Ships)->Unit(benchmark::kMicrosecond);

void BM_ProjectileAdvanceFullPool255Ships(benchmark::State& state) {
    ShotField& f = field();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        f.advance();
        benchmark::DoNotOptimize(f.pool->data());
    }
}
BENCHMARK(BM_ProjectileAdvanceFullPool255Ships)->Unit(benchmark::kMicrosecond);

void BM_ShotStepFullPool255Ships(benchmark::State& state) {
    ShotField& f = field();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.resolve());
        f.advance();
    }
}
BENCHMARK(BM_ShotStepFullPool255Ships)->Unit(benchmark::kMicrosecond);

}  // namespace
