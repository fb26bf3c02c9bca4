// Every route of two whole maps, pinned by digests recorded from the first planner: the
// built-in star map through the planner's search (every ordered pair, plain and with a
// preference and avoided systems), and plan_route, route_neighbours and route_jump_toward
// over a full registry of 256 flight records with optional, doubled, broken and one-way
// jumps, added jumps, engine-built and map-only systems, under three sets of locks and
// policies. Any change to a route, a chosen jump point or the order of ties changes a digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"
#include "game/universe/nav_route.h"
#include "game/universe/route_search.h"
#include "game/universe/universe_data.h"
#include "util/sha256.h"

namespace voidhaul::game {
namespace {

struct Digest {
    sha256::Hasher hasher;
    std::uint64_t routes = 0;
    void u32(std::uint32_t v) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        hasher.update(bytes, 4);
    }
    std::string hex() { return sha256::to_hex(hasher.finish()); }
};

// The routes from half of the built-in map's systems (in list order) to every system, plain
// or with a preference and three avoided systems. Four parts, so that they run side by side.
Digest builtin_map_routes(bool picky, std::size_t half) {
    const universe::UniverseData& u = universe::fictional_universe_data();
    const MapRouteGraph graph = map_route_graph(u);
    RouteSearch search;
    std::vector<std::uint16_t> faction(0x10000);
    for (const universe::UniverseSystem& s : u.systems) faction[s.id] = s.faction;
    RoutePolicy policy;
    if (picky) {
        policy.prefer = [&](std::uint32_t s) { return faction[s] != 1 && s % 11 != 0; };
        policy.avoid = {u.systems[40].id, u.systems[300].id, u.systems[611].id};
    }

    Digest digest;
    const std::size_t n = u.systems.size();
    for (std::size_t a = half * n / 2; a < (half + 1) * n / 2; ++a) {
        for (const universe::UniverseSystem& b : u.systems) {
            const std::uint32_t from = u.systems[a].id;
            const bool found = search.run(graph, from, b.id, policy);
            digest.u32(from);
            digest.u32(b.id);
            digest.u32(found ? static_cast<std::uint32_t>(search.path().size()) : 0);
            if (!found) continue;
            ++digest.routes;
            for (std::uint32_t s : search.path()) digest.u32(s);
        }
    }
    return digest;
}

struct BuiltinPart {
    const char* name;
    bool picky;
    std::size_t half;
    std::uint64_t routes;
    const char* digest;
};

void PrintTo(const BuiltinPart& part, std::ostream* out) { *out << part.name; }

class RouteDigestOfTheBuiltinMap : public ::testing::TestWithParam<BuiltinPart> {};

TEST_P(RouteDigestOfTheBuiltinMap, EveryPairFromHalfTheSystems) {
    const BuiltinPart& part = GetParam();
    Digest d = builtin_map_routes(part.picky, part.half);
    EXPECT_EQ(d.routes, part.routes);
    EXPECT_EQ(d.hex(), part.digest);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RouteDigestOfTheBuiltinMap,
    ::testing::Values(
        BuiltinPart{"FirstHalf", false, 0, 282752, "c8c2354bb62e92e29169df75f65f7a3feae031fe0604d14da82b638c5919e5ea"},
        BuiltinPart{"SecondHalf", false, 1, 282752, "87add0c9d31f5207b5ad7799af447f4dea242e52e286f9fb1fa4521ad2599ebe"},
        BuiltinPart{"PreferringFirstHalf", true, 0, 281626,
                    "8ff00eefdbcfbe2f831dae593a09ceff68bf517d3dda1573e357e0875cf0fc88"},
        BuiltinPart{"PreferringSecondHalf", true, 1, 281625,
                    "b7fd75669e7af392cf4b46b2cc4258ddd471c7d076eb0b57b61c9bd167eba2ca"}),
    [](const ::testing::TestParamInfo<BuiltinPart>& info) { return std::string(info.param.name); });

// Flight records 0-249 from the first 250 systems of the built-in map, each link a jump
// point on a sphere of its own; records 250-255 engine-built; map-only systems 300 and 301.
struct RegistryFixture {
    std::vector<sectors::System> records;
    JumpRegistry registry{records};
    bool open_universe = true;
    std::vector<mission::JumpInfo> optional_pairs;

    RegistryFixture() {
        const universe::UniverseData& u = universe::fictional_universe_data();
        constexpr std::size_t kStock = 250;
        std::unordered_map<std::uint16_t, std::uint8_t> handle;
        for (std::size_t i = 0; i < kStock; ++i) handle[u.systems[i].id] = static_cast<std::uint8_t>(i);
        for (std::size_t i = 0; i < kStock; ++i) {
            sectors::System record = test::stock_system(static_cast<std::int32_t>(i), u.systems[i].name);
            std::uint8_t sphere = 0;
            auto add_sphere = [&](std::uint8_t j) {
                record.spheres.push_back(test::sphere(sphere, 1000 * sphere, 137 * static_cast<std::int32_t>(i % 13) - 800,
                                                      -91 * (j % 7)));
                return sphere++;
            };
            for (std::uint16_t to : u.systems[i].links) {
                auto h = handle.find(to);
                if (h == handle.end()) continue;
                const std::uint8_t j = h->second;
                switch ((i * 31 + j * 17) % 23) {
                    case 0:  // open only while the story allows
                        record.optional_jumps.push_back(test::jump(add_sphere(j), j));
                        if (i % 2 == 0) optional_pairs.push_back({static_cast<std::uint8_t>(i), j});
                        break;
                    case 1:  // its sphere is missing: never listed
                        record.jumps.push_back(test::jump(250, j));
                        break;
                    case 2:  // two jump points toward the same system
                        record.jumps.push_back(test::jump(add_sphere(j), j));
                        record.jumps.push_back(test::jump(add_sphere(static_cast<std::uint8_t>(j + 3)), j));
                        break;
                    case 3:  // one way: the other system keeps its link here
                        break;
                    default:
                        record.jumps.push_back(test::jump(add_sphere(j), j));
                }
            }
            records.push_back(std::move(record));
        }
        registry.set_extensions_in_effect([this] { return open_universe; });
        for (std::uint32_t e = 0; e < 6; ++e) {
            records.push_back(test::stock_system(static_cast<std::int32_t>(250 + e), "Built"));
            EXPECT_TRUE(registry.register_engine_built_system({250 + e, "Rim/Built " + std::to_string(e), "Built", "Rim", ""}));
        }
        EXPECT_TRUE(registry.register_system({300, "Rim/Far", "Far", "Rim", ""}));
        EXPECT_TRUE(registry.register_system({301, "Rim/Farther", "Farther", "Rim", ""}));
        auto both_ways = [&](std::uint32_t a, std::uint32_t b, float x) {
            EXPECT_TRUE(registry.register_jump(a, b, {x, 50.0f, 0.0f}));
            EXPECT_TRUE(registry.register_jump(b, a, {-x, 0.0f, 75.0f}));
        };
        for (std::uint32_t e = 0; e < 6; ++e) {
            both_ways(250 + e, e * 40 + 3, 2000.0f + 10.0f * static_cast<float>(e));
            both_ways(250 + e, 250 + (e + 1) % 6, 300.0f);
        }
        for (std::uint32_t i = 0; i < kStock; i += 23) both_ways(i, (i * 7 + 11) % kStock, 4500.0f);
        both_ways(5, 300, 100.0f);
        both_ways(300, 301, 100.0f);
    }
};

// Three sets of locks, open-universe answers and policies.
struct Scenario {
    sectors::RouteLocks locks;
    bool open_universe = true;
    RoutePolicy policy;
};

std::vector<Scenario> scenarios(const RegistryFixture& f) {
    std::vector<Scenario> out(3);
    out[0].policy.start_position = sim::Vector3{500.0f, 0.0f, 0.0f};
    out[1].locks.pairs = f.optional_pairs;
    out[1].open_universe = false;
    out[1].policy.prefer = [](std::uint32_t s) { return s % 5 != 2; };
    out[1].policy.avoid = {17, 42, 99, 252};
    out[1].policy.start_position = sim::Vector3{-3000.0f, 200.0f, 0.0f};
    out[2].locks.all = true;
    return out;
}

TEST(RouteDigest, EveryPairThroughTheRegistry) {
    RegistryFixture f;
    Digest digest;
    for (const Scenario& scenario : scenarios(f)) {
        f.open_universe = scenario.open_universe;
        for (std::uint32_t a = 0; a < 256; ++a) {
            for (std::uint32_t b = 0; b < 256; ++b) {
                const auto route = plan_route(f.registry, scenario.locks, a, b, scenario.policy);
                digest.u32(a);
                digest.u32(b);
                digest.u32(route ? static_cast<std::uint32_t>(route->legs.size()) : 0);
                if (!route) continue;
                ++digest.routes;
                digest.u32(route->destination_nav ? 1 : 0);
                for (const RouteLeg& leg : route->legs) {
                    digest.u32(leg.system);
                    digest.u32(static_cast<std::uint32_t>(leg.jump_nav));
                }
            }
        }
    }
    EXPECT_EQ(digest.routes, 112990u);
    EXPECT_EQ(digest.hex(), "b6d810c10a4ac8a71aa7726194e65fed2f8a634e7fa93126f5e0c44b2d4feb27");
}

// The neighbour lists and the chosen jump points of every system, map-only ones included,
// under each scenario.
TEST(RouteDigest, EveryNeighbourAndJumpThroughTheRegistry) {
    RegistryFixture f;
    const std::vector<std::uint32_t> systems = [] {
        std::vector<std::uint32_t> out;
        for (std::uint32_t h = 0; h < 256; ++h) out.push_back(h);
        out.insert(out.end(), {300, 301, 302});
        return out;
    }();
    Digest digest;
    for (const Scenario& scenario : scenarios(f)) {
        f.open_universe = scenario.open_universe;
        for (const std::uint32_t a : systems) {
            const std::vector<std::uint32_t> neighbours = route_neighbours(f.registry, scenario.locks, a, scenario.policy.avoid);
            digest.u32(a);
            digest.u32(static_cast<std::uint32_t>(neighbours.size()));
            for (const std::uint32_t n : neighbours) digest.u32(n);
            for (const std::uint32_t b : systems) {
                for (const auto& position : {std::optional<sim::Vector3>{}, scenario.policy.start_position}) {
                    const auto nav = route_jump_toward(f.registry, scenario.locks, a, b, position);
                    digest.u32(nav ? static_cast<std::uint32_t>(*nav) : 0xFFFFFFFFu);
                    digest.routes += nav ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(digest.routes, 3388u);
    EXPECT_EQ(digest.hex(), "d2b093035690558317dcf24742491f20a948627514115bb5bf8730f4353fbcc6");
}

}  // namespace
}  // namespace voidhaul::game
