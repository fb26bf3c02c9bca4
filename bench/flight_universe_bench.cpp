// The flight universe of a large session and its digest: 56 stock records and 200 systems of
// the built-in star map that universe mods give 10 nav points each (a base, a station and eight
// plain nav points: 2,000), one zone each (200) and two encounter tables each, one in the zone
// and one at a nav point (400). Each iteration builds from fresh copies of the stock records
// and the universe data with a fresh registry (the copies are not timed), then computes the
// session digest. Also the digest alone over the finished build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "formats/tables/sectors.h"
#include "game/universe/flight_universe.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_system_keys.h"

namespace {

using namespace voidhaul;

constexpr std::size_t kStockRecords = 56;
constexpr std::size_t kSystems = 200;
constexpr int kNavPoints = 10;

std::vector<sectors::System> stock_records() {
    std::vector<sectors::System> records;
    for (std::size_t i = 0; i < kStockRecords; ++i) {
        sectors::System record;
        record.index = static_cast<std::int32_t>(i);
        record.label = "Stock " + std::to_string(i);
        record.cast = {"PLAYER", "BASEPILOT"};
        for (const std::uint8_t code : {std::uint8_t(22), std::uint8_t(15)}) {
            sectors::BaseRecord base;
            base.name = code == 22 ? "REFINERY" : "MINEBASE";
            base.code = code;
            base.cast_index = 1;
            record.bases.push_back(base);
        }
        records.push_back(std::move(record));
    }
    return records;
}

universe::UniverseMods session_mods(const universe::UniverseData& u) {
    universe::UniverseMods mods;
    std::size_t taken = 0;
    for (const universe::UniverseSystem& system : u.systems) {
        if (taken == kSystems) break;
        if (system.is_stock) continue;
        ++taken;
        const std::string key = universe::baked_system_key(u, system.id);
        for (int n = 0; n < kNavPoints; ++n) {
            universe::ModNavPoint p;
            p.system = system.id;
            p.system_key = key;
            p.key = "bench/nav" + std::to_string(n);
            p.name = "Nav " + std::to_string(n);
            p.type = n == 0 ? universe::NavPointType::base
                            : n == 1 ? universe::NavPointType::station : universe::NavPointType::nav;
            p.category = n == 0 ? 2 : n == 1 ? 3 : 0;
            p.x = 10000.0f * static_cast<float>(n);
            p.z = -2500.0f * static_cast<float>(n);
            mods.navpoints.nav_points.push_back(std::move(p));
        }
        universe::ModZone zone;
        zone.system = system.id;
        zone.system_key = key;
        zone.key = "bench/belt";
        zone.nav = "bench/nav2";
        zone.x = 20000.0f;
        zone.z = -5000.0f;
        zone.radius = 15000;
        mods.zones.zones.push_back(zone);
        for (int t = 0; t < 2; ++t) {
            universe::ModEncounterTable table;
            table.system = system.id;
            table.system_key = key;
            table.key = "bench/table" + std::to_string(t);
            if (t == 0) {
                table.zone = table.shared_zone = "bench/belt";
                table.x = 20000.0f;
                table.z = -5000.0f;
                table.radius = 15000;
            } else {
                table.nav = "bench/nav3";
                table.x = 30000.0f;
                table.z = -7500.0f;
                table.radius = 9000;
            }
            for (int r = 0; r < 3; ++r) {
                universe::ModEncounterShip row;
                row.count = 1 + r;
                row.ship = "DRAYTYPE";
                row.ship_class = "TALMIL";
                row.pilot = "PIR_DP";
                row.bucket = 30 * (r + 1) + (r == 2 ? 10 : 0);
                table.rows.push_back(row);
            }
            mods.encounters.tables.push_back(std::move(table));
        }
    }
    return mods;
}

struct Inputs {
    std::vector<sectors::System> records;
    universe::UniverseData universe;
    game::JumpRegistry registry{records};

    Inputs(const std::vector<sectors::System>& stock, const universe::UniverseData& data)
        : records(stock), universe(data) {
        game::register_real_system_keys(registry, universe);
    }
};

void BM_FlightUniverseBuildAndDigest(benchmark::State& state) {
    const std::vector<sectors::System> stock = stock_records();
    const universe::UniverseData& table = universe::fictional_universe_data();
    const universe::UniverseMods mods = session_mods(table);
    double seconds = 0;
    long allocations = 0;
    std::size_t problems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto inputs = std::make_unique<Inputs>(stock, table);
        const long allocations_before = bench::allocations();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        const game::FlightUniverse built = game::build_flight_universe(inputs->records, inputs->universe,
                                                                       inputs->registry, mods);
        const sha256::Digest digest = game::session_universe_digest(inputs->registry, built, kStockRecords);
        benchmark::DoNotOptimize(digest);
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::allocations() - allocations_before;
        problems = built.flight_systems.problems.size() + built.zones.problems.size() +
                   built.encounters.counts.notes.size() + built.registration_problems.size() +
                   built.mission_anchors.problems.size();
        if (inputs->records.size() != kStockRecords + kSystems || built.mission_anchors.anchors.size() != kSystems * kNavPoints) {
            state.SkipWithError("the build did not place every system and nav point");
        }
        inputs.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = 1000.0 * seconds / n;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_FlightUniverseBuildAndDigest)->Unit(benchmark::kMillisecond);

void BM_FlightUniverseDigestOnly(benchmark::State& state) {
    const universe::UniverseData& table = universe::fictional_universe_data();
    Inputs inputs(stock_records(), table);
    const game::FlightUniverse built =
        game::build_flight_universe(inputs.records, inputs.universe, inputs.registry, session_mods(table));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::session_universe_digest(inputs.registry, built, kStockRecords));
    }
}
BENCHMARK(BM_FlightUniverseDigestOnly)->Unit(benchmark::kMillisecond);

}  // namespace
