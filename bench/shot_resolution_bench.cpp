// One flight step's shot work at its worst: all 512 slots of the round pool live among 255
// NPC ships of two factions. Measured apart and together: the shot resolution (every round
// swept against every ship, the planet and every other round, with its hits, fuses, blasts
// and submunitions) and the advance of the rounds. The pool and the ships' defences are put
// back outside the timed part before each step, so every step meets the same full pool.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/combat_scene.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/vector_math.h"

namespace {

using namespace voidhaul::sim;
using voidhaul::sim::testing::CombatScene;
namespace guns = voidhaul::guns;

constexpr int kShips = 255;

// A small deterministic source for the layout; the simulation's own draws use its Rng.
struct Lcg {
    std::uint32_t state = 12345u;
    float symmetric() {  // -1 to 1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

struct ShotField {
    CombatScene scene;
    std::unique_ptr<ProjectilePool> pool_start = std::make_unique<ProjectilePool>();
    std::vector<ShieldArmourState> defences_start;
    std::vector<PlanetTarget> planets{{0.0f, 6000.0f, 0.0f, 500.0f}};
    std::vector<Detonation> detonations;
    std::vector<RoundShotDown> down;
    std::vector<RoundHit> round_hits;
    std::vector<std::uint64_t> planets_hit;
    ShotBlastMemo memo;
    std::uint32_t next_id = 100000;

    ShotField() {
        guns::GunType flak = testing::plain_gun(25.0f);
        flak.warhead.present = true;
        flak.warhead.fuse_radius = 40.0f;
        flak.warhead.blast_radius = 120.0f;
        flak.submunitions.present = true;
        flak.submunitions.count = 4;
        flak.submunitions.gun = 0;
        flak.submunitions.spread_deg = 15.0f;
        scene.guns = {testing::plain_gun(60.0f), flak};
        scene.ordnance = {testing::seeking_missile()};
        scene.art.ordnance_art = {0};

        // A 15 x 17 lattice 400 apart, the factions alternating.
        Lcg lcg;
        std::vector<NpcShip*> ships;
        for (int i = 0; i < kShips; ++i) {
            const Vector3 at{static_cast<float>(i % 15) * 400.0f - 2800.0f, lcg.symmetric() * 100.0f,
                             static_cast<float>(i / 15) * 400.0f - 3200.0f};
            ships.push_back(&scene.ship(at, 1.0e6f, i % 2 == 0 ? kFactionCoalition : kFactionVorrakin));
        }

        // 448 gun rounds (a quarter of them with a fused warhead that releases submunitions)
        // and 64 seeking missiles, each fired by a ship at a ship of the other side.
        for (std::size_t slot = 0; slot < kProjectilePoolSize; ++slot) {
            const std::size_t shooter = slot % kShips;
            std::size_t aimed = (shooter * 7 + 1) % (kShips - 1);
            if (aimed % 2 == shooter % 2) ++aimed;
            const NpcShip& from = *ships[shooter];
            const NpcShip& at = *ships[aimed];
            // Half of them strike or reach their fuse in this step, half are on their way.
            const Vector3 line = normalized(at.position - from.position);
            const Vector3 start =
                slot % 2 == 0
                    ? at.position - line * (70.0f + 20.0f * lcg.symmetric()) +
                          Vector3{lcg.symmetric() * 20.0f, lcg.symmetric() * 20.0f, 0.0f}
                    : from.position +
                          Vector3{lcg.symmetric() * 300.0f, lcg.symmetric() * 300.0f, lcg.symmetric() * 300.0f};
            const bool missile = slot % 8 == 7;
            const float speed = missile ? scene.ordnance[0].velocity : 1500.0f;
            Projectile& r = scene.bolt(start, normalized(at.position - start) * speed, from.id,
                                       slot % 4 == 2 ? 1 : 0);
            r.lifetime = 100.0f;
            r.net_id = ++next_id;
            if (missile) {
                r.gun_index = -1;
                testing::arm_missile_round(r, scene.ordnance[0], 0, from.id, at.id);
                apply_record_flight(r, scene.ordnance[0]);
            }
        }
        *pool_start = *scene.pool;
        for (NpcShip* s : ships) defences_start.push_back(s->defence);

        scene.context.next_round_id = [this] { return ++next_id; };
        scene.context.planets = &planets;
        scene.context.planets_hit = &planets_hit;
        scene.context.rounds_shot_down = &down;
        scene.context.round_hits = &round_hits;
    }

    void reset() {
        *scene.pool = *pool_start;
        for (std::size_t i = 0; i < scene.world.objects.size(); ++i) {
            NpcShip* s = as_npc(scene.world.objects[i].get());
            s->defence = defences_start[i];
            s->alive = true;
        }
        scene.events.clear();
        scene.killed.clear();
        detonations.clear();
        down.clear();
        round_hits.clear();
        planets_hit.clear();
        memo = {};
    }

    // The rounds still live, so the work cannot be optimised away.
    int resolve() {
        scene.resolve(&detonations, &memo);
        return scene.free_count();
    }

    void advance() {
        ShipDesignations designations;
        if (any_ship_guided_round(*scene.pool)) add_npc_ship_designations(scene.world, *scene.pool, designations);
        advance_projectiles(*scene.pool, scene.world, scene.context.step_s, &designations);
    }
};

ShotField& field() {
    static ShotField f;
    return f;
}

// Runs `work` once a step on a freshly reset field.
template <class Work>
void run_steps(benchmark::State& state, Work work) {
    ShotField& f = field();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        work(f);
        benchmark::DoNotOptimize(f.scene.pool->data());
    }
    // What the last step met.
    state.counters["hits"] = static_cast<double>(f.scene.events.size());
    state.counters["detonations"] = static_cast<double>(f.detonations.size());
    state.counters["live_after"] = static_cast<double>(static_cast<int>(kProjectilePoolSize) - f.scene.free_count());
}

void BM_ShotResolutionFullPool255Ships(benchmark::State& state) {
    run_steps(state, [](ShotField& f) { benchmark::DoNotOptimize(f.resolve()); });
}
BENCHMARK(BM_ShotResolutionFullPool255Ships)->Unit(benchmark::kMicrosecond);

void BM_ProjectileAdvanceFullPool255Ships(benchmark::State& state) {
    run_steps(state, [](ShotField& f) { f.advance(); });
}
BENCHMARK(BM_ProjectileAdvanceFullPool255Ships)->Unit(benchmark::kMicrosecond);

void BM_ShotStepFullPool255Ships(benchmark::State& state) {
    run_steps(state, [](ShotField& f) {
        benchmark::DoNotOptimize(f.resolve());
        f.advance();
    });
}
BENCHMARK(BM_ShotStepFullPool255Ships)->Unit(benchmark::kMicrosecond);

}  // namespace
