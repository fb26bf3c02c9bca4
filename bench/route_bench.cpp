// Route planning, each figure beside its bound:
// - every ordered pair of the built-in star map's 752 systems through the planner's search,
//   against a plain breadth-first search over the same neighbour arrays (bound: within 2x;
//   both must give the same route for every pair), and with a `prefer` test for comparison;
// - plan_route between every ordered pair of a full flight-record registry (256 records, the
//   first 256 systems of the table with the links among them as jump records), through the
//   registry's gathered links (bound: under 5 µs a route), with its allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "alloc_counter.h"
#include "formats/tables/sectors.h"
#include "game/universe/jump_registry.h"
#include "game/universe/nav_route.h"
#include "game/universe/route_search.h"
#include "game/universe/universe_data.h"

namespace {

using namespace voidhaul;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A textbook breadth-first search over the same arrays, with its buffers kept between calls.
struct PlainSearch {
    std::vector<std::int32_t> parent;
    std::vector<std::uint32_t> queue;
    std::vector<std::uint32_t> path;

    bool run(const game::MapRouteGraph& graph, std::uint32_t from, std::uint32_t to) {
        parent.assign(graph.node_count(), -2);
        queue.clear();
        path.clear();
        parent[from] = -1;
        queue.push_back(from);
        for (std::size_t head = 0; head < queue.size() && queue[head] != to; ++head) {
            const std::uint32_t s = queue[head];
            for (std::uint32_t i = graph.first[s]; i < graph.first[s + 1]; ++i) {
                const std::uint32_t n = graph.neighbours[i];
                if (parent[n] != -2) continue;
                parent[n] = static_cast<std::int32_t>(s);
                queue.push_back(n);
            }
        }
        if (parent[to] == -2) return false;
        for (std::int32_t at = static_cast<std::int32_t>(to); at >= 0; at = parent[static_cast<std::size_t>(at)]) {
            path.push_back(graph.handles[static_cast<std::size_t>(at)]);
        }
        std::reverse(path.begin(), path.end());
        return true;
    }
};

void BM_RoutesAllPairsBuiltinTable(benchmark::State& state) {
    const universe::UniverseData& u = universe::fictional_universe_data();
    const game::MapRouteGraph graph = game::map_route_graph(u);
    const auto n = static_cast<std::uint32_t>(graph.node_count());
    const game::RoutePolicy plain_policy;
    game::RoutePolicy prefer_policy;
    prefer_policy.prefer = [&](std::uint32_t s) { return u.systems[u.system_index.at(static_cast<std::uint16_t>(s))].faction != 1; };
    game::RouteSearch search;
    PlainSearch plain;

    double planner_s = 0;
    double prefer_s = 0;
    double plain_s = 0;
    std::int64_t routes = 0;
    std::int64_t jumps = 0;
    std::int64_t mismatches = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (std::uint32_t a = 0; a < n; ++a) {
            for (std::uint32_t b = 0; b < n; ++b) {
                if (a == b) continue;
                if (search.run(graph, graph.handle(a), graph.handle(b), plain_policy)) {
                    ++routes;
                    jumps += static_cast<std::int64_t>(search.path().size()) - 1;
                }
                benchmark::DoNotOptimize(search.path().data());
            }
        }
        planner_s += seconds_since(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t a = 0; a < n; ++a) {
            for (std::uint32_t b = 0; b < n; ++b) {
                if (a != b) benchmark::DoNotOptimize(search.run(graph, graph.handle(a), graph.handle(b), prefer_policy));
            }
        }
        prefer_s += seconds_since(start);

        start = std::chrono::steady_clock::now();
        for (std::uint32_t a = 0; a < n; ++a) {
            for (std::uint32_t b = 0; b < n; ++b) {
                if (a == b) continue;
                benchmark::DoNotOptimize(plain.run(graph, a, b));
                benchmark::DoNotOptimize(plain.path.data());
            }
        }
        plain_s += seconds_since(start);

        // Not timed: the same route for every pair.
        for (std::uint32_t a = 0; a < n; ++a) {
            for (std::uint32_t b = 0; b < n; ++b) {
                const bool found = search.run(graph, graph.handle(a), graph.handle(b), plain_policy);
                if (found != plain.run(graph, a, b) || (found && search.path() != plain.path)) ++mismatches;
            }
        }
    }
    const double pairs = static_cast<double>(n) * (n - 1) * static_cast<double>(state.iterations());
    const double ratio = planner_s / plain_s;
    state.counters["systems"] = n;
    state.counters["mean_jumps"] = routes > 0 ? static_cast<double>(jumps) / static_cast<double>(routes) : 0.0;
    state.counters["route_us"] = planner_s / pairs * 1e6;
    state.counters["plain_us"] = plain_s / pairs * 1e6;
    state.counters["prefer_us"] = prefer_s / pairs * 1e6;
    state.counters["ratio"] = ratio;
    state.counters["ratio_bound"] = 2;
    state.counters["mismatches"] = static_cast<double>(mismatches);
    state.counters["within"] = ratio < 2 && mismatches == 0 ? 1 : 0;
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
    game::RoutePolicy policy;
    policy.start_position = sim::Vector3{2500.0f, 0.0f, 0.0f};

    auto start = std::chrono::steady_clock::now();
    (void)registry.jump_links();  // gathered once, as after the last registration
    const double gather_s = seconds_since(start);

    const long allocations = bench::allocations();
    std::int64_t routes = 0;
    start = std::chrono::steady_clock::now();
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
    const double plans = static_cast<double>(records.size() * (records.size() - 1)) * static_cast<double>(state.iterations());
    const double us = seconds_since(start) / plans * 1e6;
    state.counters["systems"] = static_cast<double>(records.size());
    state.counters["routes_found"] = static_cast<double>(routes) / static_cast<double>(state.iterations());
    state.counters["gather_us"] = gather_s * 1e6;
    state.counters["us"] = us;
    state.counters["us_bound"] = 5;
    state.counters["allocs"] = static_cast<double>(bench::allocations() - allocations) / plans;
    state.counters["within"] = us < 5 ? 1 : 0;
}
BENCHMARK(BM_RoutesAllPairsFlightRegistry)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
