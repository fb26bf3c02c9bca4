// Every route of two whole maps, pinned by a digest recorded once: the built-in star map
// through the planner's search (every ordered pair, plain and with a preference and avoided
// systems), and plan_route over a full registry of 256 flight records with optional, doubled,
// broken and one-way jumps, added jumps, engine-built and map-only systems, under three sets
// of locks and policies. Any change to a route, a chosen jump point or the order of ties
// changes the digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"
#include "game/universe/nav_route.h"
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

// The map's usable links: linked systems that link back, without repeats, ascending.
using TableNeighbours = std::unordered_map<std::uint32_t, std::vector<std::uint32_t>>;

TableNeighbours table_neighbours(const universe::UniverseData& u) {
    TableNeighbours out;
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

std::optional<std::vector<std::uint32_t>> table_route(const TableNeighbours& neighbours, std::uint32_t a,
                                                      std::uint32_t b, const RoutePolicy& policy) {
    return detail::search_route(a, b, policy, [&](std::uint32_t s) {
        std::vector<std::uint32_t> list;
        for (std::uint32_t n : neighbours.at(s)) {
            if (std::find(policy.avoid.begin(), policy.avoid.end(), n) == policy.avoid.end()) list.push_back(n);
        }
        return list;
    });
}

TEST(RouteDigest, EveryPairOfTheBuiltinMap) {
    const universe::UniverseData& u = universe::fictional_universe_data();
    const TableNeighbours neighbours = table_neighbours(u);
    std::unordered_map<std::uint32_t, std::uint16_t> faction;
    for (const universe::UniverseSystem& s : u.systems) faction[s.id] = s.faction;

    RoutePolicy plain;
    RoutePolicy picky;
    picky.prefer = [&](std::uint32_t s) { return faction.at(s) != 1 && s % 11 != 0; };
    picky.avoid = {u.systems[40].id, u.systems[300].id, u.systems[611].id};

    Digest digest;
    for (const RoutePolicy* policy : {&plain, &picky}) {
        for (const universe::UniverseSystem& a : u.systems) {
            for (const universe::UniverseSystem& b : u.systems) {
                const auto path = table_route(neighbours, a.id, b.id, *policy);
                digest.u32(a.id);
                digest.u32(b.id);
                digest.u32(path ? static_cast<std::uint32_t>(path->size()) : 0);
                if (!path) continue;
                ++digest.routes;
                for (std::uint32_t s : *path) digest.u32(s);
            }
        }
    }
    EXPECT_EQ(digest.routes, 1128755u);
    EXPECT_EQ(digest.hex(), "2948af4b7733b38dc08a8818bcae42ccbf7871a7306c8927437fcc91b4de81e8");
}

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

TEST(RouteDigest, EveryPairThroughTheRegistry) {
    RegistryFixture f;

    struct Scenario {
        sectors::RouteLocks locks;
        bool open_universe = true;
        RoutePolicy policy;
    };
    Scenario open;
    open.policy.start_position = sim::Vector3{500.0f, 0.0f, 0.0f};
    Scenario story;
    story.locks.pairs = f.optional_pairs;
    story.open_universe = false;
    story.policy.prefer = [](std::uint32_t s) { return s % 5 != 2; };
    story.policy.avoid = {17, 42, 99, 252};
    story.policy.start_position = sim::Vector3{-3000.0f, 200.0f, 0.0f};
    Scenario locked;
    locked.locks.all = true;

    Digest digest;
    for (const Scenario* scenario : {&open, &story, &locked}) {
        f.open_universe = scenario->open_universe;
        for (std::uint32_t a = 0; a < 256; ++a) {
            for (std::uint32_t b = 0; b < 256; ++b) {
                const auto route = plan_route(f.registry, scenario->locks, a, b, scenario->policy);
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

}  // namespace
}  // namespace voidhaul::game
