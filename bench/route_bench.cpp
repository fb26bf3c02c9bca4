// Route planning between every ordered pair of systems:
// - the built-in star map's 752 systems, over their map links, through the planner's search;
// - a full flight-record registry (256 records, the first 256 systems of the table with the
//   links among them as jump records), through plan_route with its registry queries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/jump_registry.h"
#include "game/universe/nav_route.h"
#include "game/universe/universe_data.h"

namespace {

using namespace voidhaul;

// Neighbours of each table system: linked systems that link back, ascending.
std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> table_neighbours(const universe::UniverseData& u) {
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> out;
    for (const universe::UniverseSystem& s : u.systems) {
        std::vector<std::uint32_t>& list = out[s.id];
        for (std::uint16_t to : s.links) {
            auto at = u.system_index.find(to);
            if (at == u.system_index.end()) continue;
            const auto& back = u.systems[at->second].links;
            if (std::find(back.begin(), back.end(), s.id) != back.end()) list.push_back(to);
        }
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return out;
}

void BM_RoutesAllPairsBuiltinTable(benchmark::State& state) {
    const universe::UniverseData& u = universe::fictional_universe_data();
    const auto neighbours = table_neighbours(u);
    const game::RoutePolicy policy;
    std::int64_t routes = 0;
    std::int64_t jumps = 0;
    for (auto _ : state) {
        for (const universe::UniverseSystem& a : u.systems) {
            for (const universe::UniverseSystem& b : u.systems) {
                if (a.id == b.id) continue;
                const auto path = game::detail::search_route(
                    a.id, b.id, policy, [&](std::uint32_t s) -> const std::vector<std::uint32_t>& { return neighbours.at(s); });
                if (path) {
                    ++routes;
                    jumps += static_cast<std::int64_t>(path->size()) - 1;
                }
                benchmark::DoNotOptimize(path);
            }
        }
    }
    const auto pairs = static_cast<double>(u.systems.size() * (u.systems.size() - 1));
    state.counters["systems"] = static_cast<double>(u.systems.size());
    state.counters["routes_found"] = static_cast<double>(routes) / static_cast<double>(state.iterations());
    state.counters["mean_jumps"] = routes > 0 ? static_cast<double>(jumps) / static_cast<double>(routes) : 0.0;
    state.counters["plans_per_s"] = benchmark::Counter(pairs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoutesAllPairsBuiltinTable)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first 256 table systems as flight records 0-255, each link a jump record on its own
// sphere.
std::vector<sectors::System> flight_records(const universe::UniverseData& u) {
    std::unordered_map<std::uint16_t, std::uint8_t> handle;
    for (std::size_t i = 0; i < 256 && i < u.systems.size(); ++i) handle[u.systems[i].id] = static_cast<std::uint8_t>(i);
    std::vector<sectors::System> records;
    for (std::size_t i = 0; i < 256 && i < u.systems.size(); ++i) {
        sectors::System record;
        record.index = static_cast<std::int32_t>(i);
        record.label = u.systems[i].name;
        std::uint8_t sphere = 0;
        for (std::uint16_t to : u.systems[i].links) {
            auto h = handle.find(to);
            if (h == handle.end()) continue;
            sectors::SphrRecord s;
            s.number = sphere;
            s.x = 1000 * sphere;
            record.spheres.push_back(s);
            sectors::JumpRecord j;
            j.sphere = sphere++;
            j.destination = h->second;
            record.jumps.push_back(j);
        }
        records.push_back(std::move(record));
    }
    return records;
}

void BM_RoutesAllPairsFlightRegistry(benchmark::State& state) {
    std::vector<sectors::System> records = flight_records(voidhaul::universe::fictional_universe_data());
    const game::JumpRegistry registry(records);
    const sectors::RouteLocks locks;
    const game::RoutePolicy policy;
    std::int64_t routes = 0;
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < records.size(); ++a) {
            for (std::uint32_t b = 0; b < records.size(); ++b) {
                if (a == b) continue;
                const auto route = game::plan_route(registry, locks, a, b, policy);
                routes += route ? 1 : 0;
                benchmark::DoNotOptimize(route);
            }
        }
    }
    const auto pairs = static_cast<double>(records.size() * (records.size() - 1));
    state.counters["systems"] = static_cast<double>(records.size());
    state.counters["routes_found"] = static_cast<double>(routes) / static_cast<double>(state.iterations());
    state.counters["plans_per_s"] = benchmark::Counter(pairs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoutesAllPairsFlightRegistry)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
