#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/universe/session_universe_fixtures.h"
#include "game/universe/synthetic_sectors.h"

namespace voidhaul::game {
namespace {

using universe::NavPointType;

universe::ModNavPoint far_nav(std::string key, NavPointType type, std::int32_t category = 0, float x = 0) {
    return test::mod_nav(10000, "haven/far", std::move(key), type, x, 0, 0, category);
}

universe::ModNavPoint near_nav(std::string key, NavPointType type, std::int32_t category = 0) {
    return test::mod_nav(10001, "haven/near", std::move(key), type, 0, 0, 0, category);
}

TEST(SynthesizeFlightSystems, SystemsPlacedInOrderOfFirstNavPoint) {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();
    universe::NavPointsMod doc;
    doc.nav_points = {
        near_nav("gate", NavPointType::jump),
        far_nav("a", NavPointType::nav),
        near_nav("b", NavPointType::nav),
        test::mod_nav(0, "Corvane/Alpha", "real", NavPointType::base, 0, 0, 0, 2),  // a real system
        test::mod_nav(999, "Nowhere/None", "lost", NavPointType::nav, 0, 0, 0),       // no such system
    };
    const FlightPlacements placed = synthesize_flight_systems(records, u, doc);
    ASSERT_EQ(placed.placed.size(), 2u);
    EXPECT_EQ(placed.placed[0].universe_system_id, 10001);
    EXPECT_EQ(placed.placed[0].flight_index, 2);
    EXPECT_EQ(placed.placed[1].universe_system_id, 10000);
    EXPECT_EQ(placed.placed[1].flight_index, 3);
    EXPECT_TRUE(placed.problems.empty());
    ASSERT_EQ(records.size(), 4u);
    const sectors::System& near = records[2];
    EXPECT_EQ(near.index, 2);
    EXPECT_EQ(near.label, "Near Light");
    EXPECT_EQ(near.race, (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
    EXPECT_EQ(near.cast, (std::vector<std::string>{"PLAYER"}));
    EXPECT_TRUE(near.spheres.empty() && near.bases.empty() && near.prog.empty() && near.scenes.empty());
    EXPECT_TRUE(near.bases.empty());  // a jump makes the record but no base
    EXPECT_EQ(u.placements.at(10001), 2);
    EXPECT_FALSE(u.placements.contains(0));

    // A later call skips systems placed before.
    const FlightPlacements again = synthesize_flight_systems(records, u, doc);
    EXPECT_TRUE(again.placed.empty());
    EXPECT_EQ(records.size(), 4u);
}

TEST(SynthesizeFlightSystems, FullIndexSpace) {
    const struct {
        const char* name;
        std::size_t stock;
        std::size_t placed;
        std::vector<std::string> problems;
    } kCases[] = {
        {"255 stock records leave index 255", 255, 1,
         {"\"haven/near\": no flight index left, the system cannot be flown"}},
        {"256 stock records leave none", 256, 0,
         {"\"haven/far\": no flight index left, the system cannot be flown",
          "\"haven/near\": no flight index left, the system cannot be flown"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<sectors::System> records;
        for (std::size_t i = 0; i < c.stock; ++i) records.push_back(test::stock_system(static_cast<std::int32_t>(i), "S"));
        universe::UniverseData u = test::session_test_universe();
        universe::NavPointsMod doc;
        doc.nav_points = {far_nav("a", NavPointType::nav), near_nav("b", NavPointType::nav),
                          far_nav("c", NavPointType::nav), near_nav("d", NavPointType::nav)};
        const FlightPlacements placed = synthesize_flight_systems(records, u, doc);
        EXPECT_EQ(placed.placed.size(), c.placed);
        if (c.placed == 1) {
            EXPECT_EQ(placed.placed[0].flight_index, 255);
        }
        EXPECT_EQ(placed.problems, c.problems);
        EXPECT_LE(records.size(), kMaxFlightRecords);
    }
}

TEST(SynthesizeFlightSystems, BaseRecordsFromStockTemplates) {
    std::vector<sectors::System> records = test::session_test_records();
    // A later stock record with the refinery code: the lowest record's wins.
    sectors::System gamma = test::stock_system(2, "Gamma");
    gamma.bases = {records[0].bases[0]};
    gamma.bases[0].name = "OTHERREF";
    records.push_back(gamma);
    universe::UniverseData u = test::session_test_universe();
    universe::NavPointsMod doc;
    universe::ModNavPoint refinery = far_nav("dock", NavPointType::base, 2, 1000.9f);
    refinery.y = -20.7f;
    refinery.z = 5.5f;
    universe::ModNavPoint mine = far_nav("mine", NavPointType::station, 3);
    mine.host = universe::ModNavHost{"haven/hauler", "HAULER", "MER_DP", 10, 20, 30, std::nullopt};
    mine.x = 1000;
    mine.z = 500;
    universe::ModNavPoint like_refinery = far_nav("like", NavPointType::planet, 6);
    like_refinery.like = 22;
    universe::ModNavPoint no_template = far_nav("none", NavPointType::base, 1);  // pleasure: 34, not in stock
    universe::ModNavPoint plain = far_nav("plain", NavPointType::nav, 0);
    doc.nav_points = {refinery, mine, like_refinery, no_template, plain};

    synthesize_flight_systems(records, u, doc);
    ASSERT_EQ(records.size(), 4u);
    const sectors::System& far = records[3];
    ASSERT_EQ(far.bases.size(), 3u);
    EXPECT_EQ(far.bases[0].name, "REFINERY");
    EXPECT_EQ(far.bases[0].code, 22);
    EXPECT_EQ(far.bases[0].x, 1000);
    EXPECT_EQ(far.bases[0].y, -20);
    EXPECT_EQ(far.bases[0].z, 5);
    EXPECT_TRUE(far.bases[0].placed);
    EXPECT_EQ(far.bases[0].cast_index, 1);
    EXPECT_EQ(far.cast, (std::vector<std::string>{"PLAYER", "BASEPILOT"}));
    // Hosted: the dock offset (10, 20, 30) becomes (-10, 30, -20) in flight space.
    EXPECT_EQ(far.bases[1].name, "MINEBASE");
    EXPECT_EQ(far.bases[1].code, 15);
    EXPECT_EQ(far.bases[1].x, 990);
    EXPECT_EQ(far.bases[1].y, 30);
    EXPECT_EQ(far.bases[1].z, 480);
    EXPECT_EQ(far.bases[1].cast_index, 0xFFFF);
    EXPECT_EQ(far.bases[2].code, 22);
    EXPECT_EQ(far.bases[2].cast_index, 1);  // the name is listed once
}

TEST(SynthesizeFlightSystems, CastOfPlayerAndPastTheList) {
    const struct {
        const char* name;
        std::uint16_t cast_index;
        std::uint16_t expected;
    } kCases[] = {{"PLAYER", 0, 0}, {"past the list", 5, 0xFFFF}, {"none", 0xFFFF, 0xFFFF}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<sectors::System> records = test::session_test_records();
        records[0].bases[0].cast_index = c.cast_index;
        universe::UniverseData u = test::session_test_universe();
        universe::NavPointsMod doc;
        doc.nav_points = {far_nav("dock", NavPointType::base, 2)};
        synthesize_flight_systems(records, u, doc);
        EXPECT_EQ(records[2].bases.at(0).cast_index, c.expected);
        EXPECT_EQ(records[2].cast.size(), 1u);
    }
}

TEST(SynthesizeFlightSystems, EngineBuiltRecordsAreNoTemplates) {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();
    universe::NavPointsMod first;
    first.nav_points = {far_nav("dock", NavPointType::base, 6)};  // special: 32
    records[1].bases[0].code = 32;
    synthesize_flight_systems(records, u, first);
    ASSERT_EQ(records[2].bases.size(), 1u);
    // Systems placed by an earlier call get no bases now, and records built earlier are skipped
    // as templates.
    records[1].bases.clear();
    universe::NavPointsMod second;
    second.nav_points = {far_nav("dock2", NavPointType::base, 6), near_nav("dock", NavPointType::base, 6)};
    synthesize_flight_systems(records, u, second);
    EXPECT_EQ(records[2].bases.size(), 1u);
    EXPECT_TRUE(records[3].bases.empty());
}

TEST(FlightIndexLookups, RealPlacedAndUnknown) {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();
    universe::NavPointsMod doc;
    doc.nav_points = {far_nav("a", NavPointType::nav)};
    synthesize_flight_systems(records, u, doc);

    EXPECT_FALSE(is_engine_built_index(u, 0));
    EXPECT_TRUE(is_engine_built_index(u, 2));
    EXPECT_EQ(universe_system_for_flight_index(u, 1)->name, "Beta");
    EXPECT_EQ(universe_system_for_flight_index(u, 2)->id, 10000);
    EXPECT_EQ(flight_quadrant(u, 2), std::optional<std::uint16_t>(20));
    EXPECT_EQ(flight_quadrant(u, 0), std::optional<std::uint16_t>(0));
    EXPECT_EQ(universe_system_for_flight_index(u, 3), nullptr);
    EXPECT_EQ(universe_system_for_flight_index(u, 300), nullptr);
    EXPECT_EQ(flight_quadrant(u, 300), std::nullopt);
}

TEST(FlightCoordinate, TruncatesAndHolds) {
    EXPECT_EQ(flight_coordinate(-20.7), -20);
    EXPECT_EQ(flight_coordinate(20.7), 20);
    EXPECT_EQ(flight_coordinate(1e12), INT32_MAX);
    EXPECT_EQ(flight_coordinate(-1e12), INT32_MIN);
    EXPECT_EQ(flight_coordinate(std::nan("")), 0);
}

}  // namespace
}  // namespace voidhaul::game
