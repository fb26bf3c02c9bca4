// The star map records, the built-in table's initialiser and its process-wide accessor.
// This program counts its allocations (and can fail one on purpose). The tests of the first
// build run in a fresh run of the program of their own, so the accessor starts unbuilt there
// however the program is run (by ctest one test a process, or all tests in one process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "game/universe/universe_data.h"
#include "support/alloc/allocation_counter.h"

namespace voidhaul::universe {
namespace {

using test::allocations;

bool same_system(const UniverseSystem& a, const UniverseSystem& b) {
    if (a.bases.size() != b.bases.size()) return false;
    for (std::size_t i = 0; i < a.bases.size(); ++i) {
        if (a.bases[i].name != b.bases[i].name || a.bases[i].type != b.bases[i].type) return false;
    }
    return a.id == b.id && a.name == b.name && a.quadrant_id == b.quadrant_id && a.links == b.links &&
           a.x == b.x && a.y == b.y && a.stock_number == b.stock_number && a.is_stock == b.is_stock &&
           a.faction == b.faction && a.stock_label == b.stock_label;
}

bool same_universe(const UniverseData& a, const UniverseData& b) {
    if (a.sectors.size() != b.sectors.size() || a.quadrants.size() != b.quadrants.size() ||
        a.systems.size() != b.systems.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.sectors.size(); ++i) {
        const auto &x = a.sectors[i], &y = b.sectors[i];
        if (x.id != y.id || x.name != y.name || x.quadrant_ids != y.quadrant_ids) return false;
    }
    for (std::size_t i = 0; i < a.quadrants.size(); ++i) {
        const auto &x = a.quadrants[i], &y = b.quadrants[i];
        if (x.id != y.id || x.name != y.name || x.sector_id != y.sector_id || x.system_ids != y.system_ids ||
            x.stock_name != y.stock_name) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.systems.size(); ++i) {
        if (!same_system(a.systems[i], b.systems[i])) return false;
    }
    return a.sector_index == b.sector_index && a.quadrant_index == b.quadrant_index &&
           a.system_index == b.system_index;
}

// Runs `body` in a fresh run of this program made for the current test alone, where nothing
// has built the accessor yet; the run passes when `body` records no failure.
template <typename Body>
void in_fresh_process(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StarMapRecords, MadeWithNoValuesHoldTheDefaults) {
    UniverseSector sector;
    EXPECT_EQ(sector.id, 0);
    EXPECT_TRUE(sector.name.empty());
    EXPECT_TRUE(sector.quadrant_ids.empty());
    UniverseQuadrant quadrant;
    EXPECT_EQ(quadrant.id, 0);
    EXPECT_EQ(quadrant.sector_id, 0);
    EXPECT_TRUE(quadrant.name.empty());
    EXPECT_TRUE(quadrant.system_ids.empty());
    EXPECT_FALSE(quadrant.stock_name.has_value());
    UniverseSystem system;
    EXPECT_EQ(system.id, 0);
    EXPECT_EQ(system.quadrant_id, 0);
    EXPECT_TRUE(system.name.empty());
    EXPECT_TRUE(system.links.empty());
    EXPECT_EQ(system.x, 0.0f);
    EXPECT_EQ(system.y, 0.0f);
    EXPECT_EQ(system.stock_number, 0);
    EXPECT_FALSE(system.is_stock);
    EXPECT_EQ(system.faction, 0);
    EXPECT_TRUE(system.bases.empty());
    EXPECT_TRUE(system.stock_label.empty());
    UniverseSystemBase base;
    EXPECT_TRUE(base.name.empty());
    EXPECT_TRUE(base.type.empty());
    UniverseData data;
    EXPECT_TRUE(data.sectors.empty() && data.quadrants.empty() && data.systems.empty());
    EXPECT_TRUE(data.sector_index.empty() && data.quadrant_index.empty() && data.system_index.empty());
}

TEST(StarMapRecords, MoveHandsOverTextsAndListsOnly) {
    UniverseSystem a;
    a.id = 7;
    a.name = "a name longer than the small-string buffer";
    a.links = {1, 2};
    a.faction = 3;
    a.bases.push_back({"", "Rocky"});
    UniverseSystem b = std::move(a);
    EXPECT_EQ(b.links, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(b.bases.size(), 1u);
    EXPECT_TRUE(a.links.empty());  // NOLINT: the moved-from state is part of the contract
    EXPECT_TRUE(a.bases.empty());
    EXPECT_TRUE(a.name.empty());
    EXPECT_EQ(a.id, 7);
    EXPECT_EQ(a.faction, 3);
}

TEST(BuiltInStarMap, CopyOfTheTableSharesNothingWithIt) {
    const UniverseData& table = fictional_universe_data();
    UniverseData copy = table;
    ASSERT_TRUE(same_universe(copy, table));
    const std::size_t position = table.system_index.at(200);
    copy.systems[position].links.push_back(9999);
    copy.systems[position].bases.push_back({"Added", "Rocky"});
    copy.quadrants[table.quadrant_index.at(0)].system_ids.push_back(0);
    copy.sectors[0].name = "Changed";
    UniverseSystem added;
    added.id = 0;
    copy.systems.push_back(added);
    copy.system_index.emplace(0, copy.systems.size() - 1);

    EXPECT_EQ(table.systems[position].links, (std::vector<std::uint16_t>{201, 202, 801}));
    EXPECT_TRUE(table.systems[position].bases.empty());
    EXPECT_EQ(table.quadrants[table.quadrant_index.at(0)].system_ids.size(), 5u);
    EXPECT_EQ(table.sectors[0].name, fictional_universe_data().sectors[0].name);
    EXPECT_NE(table.sectors[0].name, "Changed");
    EXPECT_EQ(table.systems.size(), 752u);
    EXPECT_EQ(table.system_index.count(0), 0u);
    EXPECT_TRUE(same_universe(detail::build_fictional_universe(), table));
}

TEST(BuiltInStarMap, ACopySharesTheRecordsAndCopiesOnlyWhatChanges) {
    const UniverseData& table = fictional_universe_data();
    const long before = allocations();
    UniverseData copy = table;
    // The three id maps; the record lists and the empty members allocate nothing.
    EXPECT_EQ(allocations() - before, 3);
    EXPECT_EQ(&std::as_const(copy).systems[5], &table.systems[5]);

    copy.systems[5].links.push_back(9999);
    EXPECT_NE(&std::as_const(copy).systems[5], &table.systems[5]);
    EXPECT_EQ(&std::as_const(copy).systems[6], &table.systems[6]);
    EXPECT_EQ(copy.systems[5].name, table.systems[5].name);
    EXPECT_EQ(table.systems[5].links.size() + 1, copy.systems[5].links.size());
}

TEST(BuiltInStarMap, SecondCallReturnsTheSameObjectAndBuildsNothing) {
    const UniverseData* first = &fictional_universe_data();
    const long before = allocations();
    const UniverseData* second = &fictional_universe_data();
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(first, second);
}

TEST(BuiltInStarMap, ConcurrentFirstCallsBuildOnce) {
    in_fresh_process([] {
        constexpr int kThreads = 8;
        std::latch go(1);
        std::vector<const UniverseData*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        threads.reserve(kThreads);
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                go.wait();
                seen[i] = &fictional_universe_data();
            });
        }
        const long before = allocations();
        go.count_down();
        for (auto& t : threads) t.join();
        const long during = allocations() - before;

        for (const UniverseData* p : seen) EXPECT_EQ(p, seen[0]);
        // One build's worth of allocations, not several.
        const long again = allocations();
        UniverseData second = detail::build_fictional_universe();
        const long one_build = allocations() - again;
        EXPECT_EQ(during, one_build);
        EXPECT_TRUE(same_universe(second, *seen[0]));
    });
}

TEST(BuiltInStarMap, FailedBuildLeavesNothingAndIsRetried) {
    in_fresh_process([] {
        // How many allocations one build makes, from a table built apart from the accessor.
        const long start = allocations();
        { UniverseData probe = detail::build_fictional_universe(); }
        const long per_build = allocations() - start;
        ASSERT_GT(per_build, 824);

        for (long nth : {1L, 2L, 17L, 30L, 100L, 400L, per_build / 2, per_build - 1, per_build}) {
            SCOPED_TRACE(nth);
            test::fail_allocation_at(allocations() + nth);
            EXPECT_THROW(fictional_universe_data(), std::bad_alloc);
            test::fail_allocation_at(0);
        }
        const UniverseData& built = fictional_universe_data();
        EXPECT_EQ(built.systems.size(), 752u);
        EXPECT_TRUE(same_universe(built, detail::build_fictional_universe()));
        EXPECT_EQ(&built, &fictional_universe_data());
    });
}

TEST(BuiltInStarMap, BuildFillsTheListsAndMapsInTableOrder) {
    const UniverseData& u = fictional_universe_data();
    EXPECT_EQ(u.sector_index.size(), 15u);
    EXPECT_EQ(u.quadrant_index.size(), 57u);
    EXPECT_EQ(u.system_index.size(), 752u);
    // A sector's quadrant list is the row's, not one derived from the quadrants.
    EXPECT_EQ(u.sectors.at(u.sector_index.at(0)).quadrant_ids, (std::vector<std::uint16_t>{1, 3, 2, 0}));
    // Every quadrant's star systems in the order they were appended.
    for (const UniverseQuadrant& q : u.quadrants) {
        std::vector<std::uint16_t> appended;
        for (const UniverseSystem& s : u.systems) {
            if (s.quadrant_id == q.id) appended.push_back(s.id);
        }
        EXPECT_EQ(q.system_ids, appended) << q.id;
        EXPECT_FALSE(q.system_ids.empty()) << q.id;
    }
}

}  // namespace
}  // namespace voidhaul::universe
