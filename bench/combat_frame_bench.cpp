// One combat step of a flight frame as the flight screen runs it: hull contacts, the NPC AI
// and weapons step, deflections, projectile hits with their presentation, ship destructions,
// the world tick and the rounds' advance, for 40 hostile NPC ships around the player with all
// 512 slots of the round pool live. The pool, the ships and the player's defences are put back
// outside the timed part before each step, so every step meets the same full pool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_effects.h"
#include "screens/combat/frame.h"
#include "screens/space/encounter_ship_update.h"
#include "screens/combat/hull_contacts.h"
#include "screens/flight/player_ship_motion.h"
#include "screens/combat/projectile_hits.h"
#include "sim/npc/turning.h"
#include "sim/vector_math.h"
#include "support/combat_sounds.h"
#include "support/combat_world.h"

namespace {

using namespace voidhaul;

constexpr int kShips = 40;

struct CombatField {
    test::CombatWorld w;
    test::CombatSounds sounds;
    std::unique_ptr<screens::WeaponFireState> fire = std::make_unique<screens::WeaponFireState>();
    test::CombatWeapons weapons{1500.0f, 100.0f};
    std::vector<voc::Sample> gun_sfx;
    screens::EjectedPilotAssets pilots;
    screens::CargoCanisterAssets canisters;
    sim::PlayerFactionState factions;
    screens::ExplosionEffectState explosions;
    screens::DebrisEffectState debris;
    // Rounds stand where the clock puts them, so every step runs at the same time.
    const std::uint64_t now = 10'000'000'000;
    float ai_time = 0.0f;

    std::vector<sim::NpcShip*> ships;
    std::vector<sim::NpcShip> ships_start;
    sim::GameObject player_start;
    sim::ShieldArmourState player_defence_start;
    std::unique_ptr<sim::ProjectilePool> pool_start = std::make_unique<sim::ProjectilePool>();
    std::size_t objects_start = 0;

    CombatField() {
        for (int i = 0; i < 20; ++i) gun_sfx.push_back(voc::Sample{"gun" + std::to_string(i)});
        game::NpcHullStats& hull = w.assets.hull_set.hulls[0];
        hull.gun_mounts = {{0, 1, 0}};
        hull.gun_hardpoints = {{1, 0, 20, 0, 2, 0, false, 0, 0}};
        canisters.class_of_type.fill(-1);

        // Armour no step wears through, so the same ships meet every step.
        w.player_defence.armour.fill(1.0e9f);
        w.player_defence.armour_capacity.fill(1.0e9f);
        w.add_player({0, 0, 0});
        // Five rings of eight, 600 to 2,200 from the player, noses on it.
        for (int i = 0; i < kShips; ++i) {
            const float angle = static_cast<float>(i % 8) * 0.785398f + static_cast<float>(i / 8) * 0.3f;
            const float range = 600.0f + 400.0f * static_cast<float>(i / 8);
            const sim::Vector3 at{range * std::cos(angle), static_cast<float>(i % 3) * 80.0f - 80.0f,
                                  range * std::sin(angle)};
            sim::NpcShip& ship = w.add_ship(at, {}, 1.0e9f);
            ship.relation.tier = 0;
            ship.energy = 1.0e6f;
            ship.energy_capacity = 1.0e6f;
            ships.push_back(&ship);
        }

        // 512 Laser rounds, each fired by a ship at the player or at another ship; half of
        // them strike in this step, half are on their way.
        for (std::size_t slot = 0; slot < sim::kProjectilePoolSize; ++slot) {
            const sim::NpcShip& from = *ships[slot % kShips];
            const sim::Vector3 target =
                slot % 3 == 0 ? w.world.player->position : ships[(slot * 7 + 1) % kShips]->position;
            const sim::Vector3 line = sim::normalized(target - from.position);
            const sim::Vector3 start = slot % 2 == 0 ? target - line * 60.0f : from.position + line * 80.0f;
            sim::Projectile* r = sim::acquire_projectile(fire->projectiles);
            sim::spawn_projectile_in_frame(*r, start, sim::Matrix3x3{}, {}, 1500.0f, {}, 100.0f, 0,
                                           &weapons.art, false, now, &line);
            r->gun_index = 0;
            r->owner_id = from.id;
        }
        *pool_start = fire->projectiles;
        ships_start.reserve(ships.size());
        for (const sim::NpcShip* s : ships) ships_start.push_back(*s);
        player_start = *w.world.player;
        player_defence_start = w.player_defence;
        objects_start = w.world.objects.size();
    }

    screens::NpcCombatContext context() {
        return {*fire, weapons.guns, weapons.art, w.assets, gun_sfx, 40.0f, 0, weapons.missiles, weapons.launchers,
                nullptr, nullptr, canisters, pilots, false, true, true, false, nullptr, nullptr, &w.player_defence};
    }

    void reset() {
        fire->projectiles = *pool_start;
        for (std::size_t i = 0; i < ships.size(); ++i) *ships[i] = ships_start[i];
        *w.world.player = player_start;
        w.player_defence = player_defence_start;
        explosions.effects.clear();
        debris = {};
    }

    screens::CombatFrameSteps steps() {
        screens::CombatFrameSteps s;
        s.hull_contacts = [this](float dt) {
            screens::resolve_hull_contacts(w.world, w.assets, pilots, canisters, sounds.sfx(), w.target, factions,
                                           explosions, debris, now, dt, nullptr, nullptr, false);
        };
        s.npc_ai = [this](float dt) { screens::update_encounter_ships(w.world, context(), now, dt); };
        s.npc_deflections = [this](float dt) {
            for (sim::NpcShip* ship : ships) sim::apply_npc_deflections(*ship, dt);
        };
        s.projectile_hits = [this](float dt) {
            screens::resolve_projectile_hits(w.world, *fire, weapons.guns, weapons.missiles, weapons.art, w.assets,
                                             pilots, canisters, sounds.sfx(), w.target, factions, explosions, debris,
                                             now, dt, {});
        };
        s.ship_destructions = [this](float dt) {
            screens::advance_ship_destructions(w.world, explosions, debris, sounds.sfx(), dt, false);
        };
        s.world_tick = [this](float dt) { screens::flight_world_tick(w.world, dt); };
        s.projectiles_advance = [this](float dt) { screens::advance_projectiles(*fire, w.world, dt, nullptr); };
        return s;
    }
};

void BM_CombatFrame40ShipsFullPool(benchmark::State& state) {
    // A mixer that takes every sound and plays none, as a real one only queues them.
    audio::sfx_mixer_slot() = [](const voc::Sample&) {};
    audio::sfx_loop_mixer_slot() = [](const voc::Sample*, int) { return -1; };
    CombatField f;
    const screens::CombatFrameSteps steps = f.steps();
    std::int64_t live_before = 0;
    std::int64_t live_after = 0;
    std::int32_t player_hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        live_before = sim::kProjectilePoolSize - sim::free_slot_count(f.fire->projectiles);
        const std::int32_t hits_before = f.w.hits;
        state.ResumeTiming();
        screens::run_combat_frame(steps, screens::kAiTickSeconds, true, f.ai_time);
        benchmark::DoNotOptimize(f.fire->projectiles.data());
        live_after = sim::kProjectilePoolSize - sim::free_slot_count(f.fire->projectiles);
        player_hits = f.w.hits - hits_before;
    }
    // What the last step met and left.
    state.counters["ships"] = static_cast<double>(f.ships.size());
    state.counters["rounds_before"] = static_cast<double>(live_before);
    state.counters["rounds_after"] = static_cast<double>(live_after);
    state.counters["player_hits"] = static_cast<double>(player_hits);
    state.counters["world_objects"] = static_cast<double>(f.w.world.objects.size());
    audio::sfx_mixer_slot() = nullptr;
    audio::sfx_loop_mixer_slot() = nullptr;
}
BENCHMARK(BM_CombatFrame40ShipsFullPool)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
