#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <utility>

#include "game/stock_records.h"
#include "game/universe/jump_registry.h"
#include "game/universe/nav_route.h"

namespace voidhaul::game {
namespace {

// Flight records 0..n-1 joined by jump records: each link (a, b) gives a a jump point to b
// on sphere `b` at x = 1000 * b (so a system's jump toward b is nav b + 1).
struct Map {
    std::vector<sectors::System> records;
    explicit Map(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) records.push_back(test::stock_system(static_cast<std::int32_t>(i), "S" + std::to_string(i)));
    }
    void one_way(std::uint8_t a, std::uint8_t b) {
        records[a].spheres.push_back(test::sphere(b, 1000 * b, 0, 0));
        records[a].jumps.push_back(test::jump(b, b));
    }
    void link(std::uint8_t a, std::uint8_t b) {
        one_way(a, b);
        one_way(b, a);
    }
};

std::vector<std::uint32_t> systems_of(const PlannedRoute& route) {
    std::vector<std::uint32_t> out;
    for (const RouteLeg& leg : route.legs) out.push_back(leg.system);
    return out;
}

const sectors::RouteLocks kOpen;

TEST(NavRoute, StartIsDestinationAndMissingEnds) {
    Map m(3);
    m.link(0, 1);
    JumpRegistry registry(m.records);
    ASSERT_TRUE(registry.register_system({150, "Far", "Far", "Q", ""}));
    const auto same = plan_route(registry, kOpen, 1, 1, {});
    ASSERT_TRUE(same);
    ASSERT_EQ(same->legs.size(), 1u);
    EXPECT_EQ(same->legs[0].jump_nav, -1);
    EXPECT_FALSE(same->destination_nav);
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 150, {}));  // no star-system record
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 2, {}));    // unreachable
    RoutePolicy avoid;
    avoid.avoid = {1};
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 1, avoid));
}

TEST(NavRoute, OneWayAndBrokenLinksAreNeverTaken) {
    Map m(4);
    m.one_way(0, 3);  // no way back
    m.one_way(0, 9);  // no such system
    m.link(0, 1);
    m.link(1, 2);
    m.link(2, 3);
    m.one_way(3, 3);  // a jump to itself
    JumpRegistry registry(m.records);
    EXPECT_EQ(route_neighbours(registry, kOpen, 0, {}), (std::vector<std::uint32_t>{1}));
    const auto route = plan_route(registry, kOpen, 0, 3, {});
    ASSERT_TRUE(route);
    EXPECT_EQ(systems_of(*route), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(route->legs[0].jump_nav, 2);
    EXPECT_EQ(route->legs[2].jump_nav, 4);
    EXPECT_EQ(route->legs[3].jump_nav, -1);
}

// 0 -> 12 -> 20 and 0 -> 7 -> 20.
Map two_ways_to_20() {
    Map m(21);
    m.link(0, 12);
    m.link(12, 20);
    m.link(0, 7);
    m.link(7, 20);
    return m;
}

TEST(NavRoute, TiesBreakOnCostThenOnTheSmallerHandleList) {
    // Two ways of two jumps, and a longer way 0 -> 1 -> 2 -> 20.
    Map m = two_ways_to_20();
    m.link(0, 1);
    m.link(1, 2);
    m.link(2, 20);
    JumpRegistry registry(m.records);
    EXPECT_EQ(systems_of(*plan_route(registry, kOpen, 0, 20, {})), (std::vector<std::uint32_t>{0, 7, 20}));
    RoutePolicy policy;
    policy.prefer = [](std::uint32_t s) { return s != 7; };
    EXPECT_EQ(systems_of(*plan_route(registry, kOpen, 0, 20, policy)), (std::vector<std::uint32_t>{0, 12, 20}));
    policy.prefer = [](std::uint32_t s) { return s != 7 && s != 12; };  // the longer clean way still loses
    EXPECT_EQ(systems_of(*plan_route(registry, kOpen, 0, 20, policy)), (std::vector<std::uint32_t>{0, 7, 20}));
    policy.avoid = {7, 12};
    EXPECT_EQ(systems_of(*plan_route(registry, kOpen, 0, 20, policy)), (std::vector<std::uint32_t>{0, 1, 2, 20}));
}

TEST(NavRoute, PathOrderComesFromEarlierSystemsFirst) {
    // Two ways of three jumps: 0-5-1-9 and 0-2-8-9; the first differs at its first system.
    Map m(10);
    m.link(0, 5);
    m.link(5, 1);
    m.link(1, 9);
    m.link(0, 2);
    m.link(2, 8);
    m.link(8, 9);
    JumpRegistry registry(m.records);
    EXPECT_EQ(systems_of(*plan_route(registry, kOpen, 0, 9, {})), (std::vector<std::uint32_t>{0, 2, 8, 9}));
}

TEST(NavRoute, FirstJumpNearestTheShipThenSmallerNav) {
    Map m(3);
    m.link(0, 1);
    m.records[0].spheres.push_back(test::sphere(2, -5000, 0, 0));
    m.records[0].jumps.push_back(test::jump(2, 1));  // a second jump point to 1: nav 3 at x -5000
    JumpRegistry registry(m.records);
    EXPECT_EQ(route_jump_toward(registry, kOpen, 0, 1, std::nullopt), std::optional<std::int32_t>(2));
    EXPECT_EQ(route_jump_toward(registry, kOpen, 0, 1, sim::Vector3{-4000, 0, 0}), std::optional<std::int32_t>(3));
    EXPECT_EQ(route_jump_toward(registry, kOpen, 0, 1, sim::Vector3{-2000, 0, 0}), std::optional<std::int32_t>(2));
    EXPECT_FALSE(route_jump_toward(registry, kOpen, 0, 2, std::nullopt));
    RoutePolicy policy;
    policy.start_position = sim::Vector3{-4000, 0, 0};
    EXPECT_EQ(plan_route(registry, kOpen, 0, 1, policy)->legs[0].jump_nav, 3);
}

TEST(NavRoute, LaterLegsChooseFromTheArrivalPoint) {
    Map m(3);
    m.link(0, 1);
    m.link(1, 2);
    // A second jump point in 1 toward 2 lies next to where ships from 0 arrive (x 0).
    m.records[1].spheres.push_back(test::sphere(5, 100, 0, 0));
    m.records[1].jumps.push_back(test::jump(5, 2));
    JumpRegistry registry(m.records);
    EXPECT_EQ(plan_route(registry, kOpen, 0, 2, {})->legs[1].jump_nav, 6);
}

TEST(NavRoute, UpdatesOnEntry) {
    Map m(5);
    m.link(0, 1);
    m.link(1, 2);
    m.link(2, 3);
    m.link(4, 3);
    m.link(4, 0);
    JumpRegistry registry(m.records);
    PlannedRoute route = *plan_route(registry, kOpen, 0, 3, {});
    EXPECT_EQ(systems_of(route), (std::vector<std::uint32_t>{0, 4, 3}));
    route.destination_nav = 9;

    const RouteUpdate arrived_update = route_on_system_entry(registry, kOpen, route, 3, {});
    EXPECT_EQ(arrived_update.kind, arrived);
    EXPECT_EQ(arrived_update.next_nav, std::optional<std::int32_t>(9));
    EXPECT_FALSE(arrived_update.route);

    const RouteUpdate on_route = route_on_system_entry(registry, kOpen, route, 4, {});
    EXPECT_EQ(on_route.kind, continued);
    EXPECT_EQ(on_route.next_nav, std::optional<std::int32_t>(4));
    EXPECT_EQ(on_route.jumps_left, 1);
    EXPECT_EQ(on_route.route->destination_nav, std::optional<std::int32_t>(9));

    const RouteUpdate off_route = route_on_system_entry(registry, kOpen, route, 1, {});
    EXPECT_EQ(off_route.kind, replanned);
    EXPECT_EQ(systems_of(*off_route.route), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(off_route.route->destination_nav, std::optional<std::int32_t>(9));
    EXPECT_EQ(off_route.next_nav, std::optional<std::int32_t>(3));
    EXPECT_EQ(off_route.jumps_left, 2);

    RoutePolicy cut;
    cut.avoid = {2, 4};
    const RouteUpdate lost_update = route_on_system_entry(registry, kOpen, route, 1, cut);
    EXPECT_EQ(lost_update.kind, lost);
    EXPECT_FALSE(lost_update.route);
    EXPECT_EQ(route_on_system_entry(registry, kOpen, PlannedRoute{}, 1, {}).kind, lost);

    EXPECT_EQ(route_leg_index(route, 4), std::optional<std::size_t>(1));
    EXPECT_FALSE(route_leg_index(route, 2));
}

TEST(NavRoute, LockedOptionalJumpsCloseTheWay) {
    Map m(2);
    m.records[0].spheres.push_back(test::sphere(1, 0, 0, 0));
    m.records[0].optional_jumps.push_back(test::jump(1, 1));
    m.one_way(1, 0);
    JumpRegistry registry(m.records);
    EXPECT_TRUE(plan_route(registry, kOpen, 0, 1, {}));
    sectors::RouteLocks locked;
    locked.all = true;
    EXPECT_FALSE(plan_route(registry, locked, 0, 1, {}));
    EXPECT_FALSE(plan_route(registry, locked, 1, 0, {}));  // the way back needs the link out too
}


// The systems of the planned route, none when there is no route.
std::vector<std::uint32_t> planned(const JumpRegistry& registry, const sectors::RouteLocks& locks, std::uint32_t from,
                                   std::uint32_t to, const RoutePolicy& policy) {
    const std::optional<PlannedRoute> route = plan_route(registry, locks, from, to, policy);
    return route ? systems_of(*route) : std::vector<std::uint32_t>{};
}

TEST(NavRoute, PlansFollowRegistrationsRecordsAndTheOpenUniverse) {
    Map m(3);
    m.link(0, 1);
    m.link(1, 2);
    JumpRegistry registry(m.records);
    bool open_universe = true;
    registry.set_extensions_in_effect([&] { return open_universe; });
    EXPECT_EQ(planned(registry, kOpen, 0, 2, {}), (std::vector<std::uint32_t>{0, 1, 2}));

    // A shortcut added after the first plan, from a SECTORS.IFF system: listed only while
    // the open universe applies, which is asked anew for every plan.
    ASSERT_TRUE(registry.register_jump(0, 2, {0, 0, 0}));
    ASSERT_TRUE(registry.register_jump(2, 0, {0, 0, 0}));
    EXPECT_EQ(planned(registry, kOpen, 0, 2, {}), (std::vector<std::uint32_t>{0, 2}));
    open_universe = false;
    EXPECT_EQ(planned(registry, kOpen, 0, 2, {}), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(route_neighbours(registry, kOpen, 0, {}), (std::vector<std::uint32_t>{1}));

    // An engine-built record appended, then registered with its jumps.
    open_universe = true;
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 3, {}));
    m.records.push_back(test::stock_system(3, "Built"));
    ASSERT_TRUE(registry.register_engine_built_system({3, "Rim/Built", "Built", "Rim", ""}));
    ASSERT_TRUE(registry.register_jump(3, 2, {0, 0, 0}));
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 3, {}));  // no way from 2 into 3 yet
    ASSERT_TRUE(registry.register_jump(2, 3, {5, 0, 0}));
    EXPECT_EQ(planned(registry, kOpen, 0, 3, {}), (std::vector<std::uint32_t>{0, 2, 3}));
    open_universe = false;  // the way into 3 starts at a SECTORS.IFF system
    EXPECT_FALSE(plan_route(registry, kOpen, 0, 3, {}));
    EXPECT_EQ(planned(registry, kOpen, 3, 0, {}), (std::vector<std::uint32_t>{3, 2, 1, 0}));
    open_universe = true;

    // A record appended without a registration is seen too.
    m.records.push_back(test::stock_system(4, "S4"));
    m.link(1, 4);
    EXPECT_EQ(planned(registry, kOpen, 0, 4, {}), (std::vector<std::uint32_t>{0, 1, 4}));

    // A copy of the registry plans over the same records.
    const JumpRegistry copy = registry;
    EXPECT_EQ(planned(copy, kOpen, 4, 3, {}), (std::vector<std::uint32_t>{4, 1, 2, 3}));
}

TEST(NavRoute, APreferenceTestMayPlanItself) {
    Map m = two_ways_to_20();
    JumpRegistry registry(m.records);
    RoutePolicy policy;
    policy.prefer = [&](std::uint32_t s) {
        // Rejects a system from which 20 is one jump away, found by planning.
        const auto inner = plan_route(registry, kOpen, s, 20, {});
        return !(s == 7 && inner && inner->legs.size() == 2);
    };
    EXPECT_EQ(planned(registry, kOpen, 0, 20, policy), (std::vector<std::uint32_t>{0, 12, 20}));
}

TEST(NavRoute, ThreadsPlanOverOneRegistry) {
    Map m(40);
    for (std::uint8_t i = 0; i + 1 < 40; ++i) m.link(i, static_cast<std::uint8_t>(i + 1));
    for (std::uint8_t i = 0; i + 7 < 40; i += 3) m.link(i, static_cast<std::uint8_t>(i + 7));
    const JumpRegistry registry(m.records);
    RoutePolicy policy;
    policy.prefer = [](std::uint32_t s) { return s % 4 != 0; };
    auto all_routes = [&] {
        std::vector<std::vector<std::uint32_t>> out;
        for (std::uint32_t a = 0; a < 40; ++a) {
            for (std::uint32_t b = 0; b < 40; ++b) out.push_back(planned(registry, kOpen, a, b, policy));
        }
        return out;
    };
    std::vector<std::vector<std::vector<std::uint32_t>>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) threads.emplace_back([&, t] { seen[t] = all_routes(); });
    for (std::thread& t : threads) t.join();
    const auto alone = all_routes();
    for (const auto& routes : seen) EXPECT_EQ(routes, alone);
}

}  // namespace
}  // namespace voidhaul::game
