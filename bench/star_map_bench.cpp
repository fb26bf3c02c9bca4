// The built-in star map: what a session pays to copy it (every session universe starts from
// a copy), shown beside its bounds (under 20 µs and fewer than 50 allocations a copy); the
// whole session universe of a stock-sized archive merged into that copy; and one build of
// the table. Allocations are counted by the program's replaced global operator new.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "formats/tables/quadrant.h"
#include "formats/tables/sectors.h"
#include "game/universe/universe_data.h"

namespace {

using voidhaul::universe::UniverseData;
namespace bench = voidhaul::bench;

struct Measure {
    long allocations = bench::allocations();
    long bytes = bench::allocated_bytes();
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    void report(benchmark::State& state, double us_bound = 0, double allocs_bound = 0) const {
        const double n = static_cast<double>(state.iterations());
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
        const double allocs = static_cast<double>(bench::allocations() - allocations) / n;
        state.counters["us"] = us;
        state.counters["allocs"] = allocs;
        state.counters["bytes"] = static_cast<double>(bench::allocated_bytes() - bytes) / n;
        if (us_bound > 0) {
            state.counters["us_bound"] = us_bound;
            state.counters["allocs_bound"] = allocs_bound;
            state.counters["within"] = us < us_bound && allocs < allocs_bound ? 1 : 0;
        }
    }
};

void BM_StarMapCopy(benchmark::State& state) {
    const UniverseData& table = voidhaul::universe::fictional_universe_data();
    const Measure measure;
    for (auto _ : state) {
        UniverseData copy = table;
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
    measure.report(state, 20.0, 50.0);
}
BENCHMARK(BM_StarMapCopy);

// A stock-sized archive: four quadrants of 17 systems, each record with two jumps, nav
// spheres and a wandering encounter.
void BM_StarMapSessionUniverse(benchmark::State& state) {
    namespace sectors = voidhaul::sectors;
    std::vector<voidhaul::quadrant::Quadrant> quadrants(4);
    std::vector<sectors::System> records;
    for (std::uint8_t n = 0; n < 68; ++n) {
        quadrants[n / 17].name = "Quadrant " + std::to_string(n / 17);
        quadrants[n / 17].systems.push_back({n, static_cast<std::int16_t>(n * 3), 10, "System " + std::to_string(n), {}});
        sectors::System record;
        record.index = n;
        record.label = "System " + std::to_string(n);
        for (std::uint8_t s = 0; s < 4; ++s) {
            sectors::SphrRecord sphere;
            sphere.number = s;
            sphere.x = 1000 * s;
            sphere.radius = 5000;
            sphere.nav_number = s < 2 ? static_cast<std::uint8_t>(s + 1) : 255;
            record.spheres.push_back(sphere);
        }
        for (std::uint8_t to : {static_cast<std::uint8_t>((n + 1) % 68), static_cast<std::uint8_t>((n + 67) % 68)}) {
            sectors::JumpRecord jump;
            jump.destination = to;
            jump.sphere = static_cast<std::uint8_t>(2 + record.jumps.size());
            record.jumps.push_back(jump);
        }
        sectors::WandRecord wander;
        wander.id = n;
        wander.threshold = 100;
        wander.prog_sections = {-1, -1, -1, -1};
        record.wanders.push_back(wander);
        records.push_back(std::move(record));
    }
    std::vector<std::string> warnings;
    (void)voidhaul::universe::fictional_universe_data();
    const Measure measure;
    for (auto _ : state) {
        UniverseData session = voidhaul::universe::load_universe(quadrants, records, &warnings);
        benchmark::DoNotOptimize(&session);
        benchmark::ClobberMemory();
    }
    measure.report(state);
    state.counters["systems"] = 752 + 68;
}
BENCHMARK(BM_StarMapSessionUniverse);

void BM_StarMapBuild(benchmark::State& state) {
    const Measure measure;
    for (auto _ : state) {
        UniverseData built = voidhaul::universe::detail::build_fictional_universe();
        benchmark::DoNotOptimize(&built);
        benchmark::ClobberMemory();
    }
    measure.report(state);
}
BENCHMARK(BM_StarMapBuild);

}  // namespace
