// One whole flight step of a star system full of NPC ships: 255 ships of four factions
// spawned from the synthetic hull set, fighting with guns, missiles, decoys and rams, every
// AI step, shot resolution and hull contact of the 0.0515 s step. The battle runs a while
// before timing so that the ships have closed and the pool holds rounds.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "support/npc_battle.h"

namespace {

void BM_NpcBattleStep255Ships(benchmark::State& state) {
    voidhaul::sim::testing::NpcBattle battle(255, 20261217u);
    for (int i = 0; i < 200; ++i) battle.step();
    long allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const long before = voidhaul::bench::allocations();
        battle.step();
        allocations += voidhaul::bench::allocations() - before;
        ++steps;
    }
    state.counters["ships"] = static_cast<double>(battle.ship_count());
    state.counters["alive_at_end"] = static_cast<double>(battle.alive_count());
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}
// The first 600 timed steps (31 s of battle): the squads meet and fight.
BENCHMARK(BM_NpcBattleStep255Ships)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
