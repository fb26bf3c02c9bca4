#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/universe/flight_universe.h"
#include "game/universe/session_universe_fixtures.h"
#include "util/sha256.h"

namespace voidhaul::game {
namespace {

using universe::NavPointType;

// Two engine-built systems with bases, a zone with a table, a table at a nav point, a table in
// a real system and a jump into a real system.
universe::UniverseMods golden_mods() {
    universe::UniverseMods mods;
    mods.systems.systems = {{"haven/far", 10000, "Far Light", 20, 1000},
                            {"haven/near", 10001, "Near Light", 20, 5},
                            {"haven/empty", 10002, "Empty Light", 20, 5}};

    universe::ModNavPoint dock = test::mod_nav(10000, "haven/far", "haven/dock", NavPointType::base, 1000, 0, -500, 2);
    dock.name = "Far Dock";
    dock.services = {"vendor", "repair_ship"};
    universe::ModNavPoint rocks = test::mod_nav(10000, "haven/far", "haven/rocks", NavPointType::nav, 20000, 0, 0);
    universe::ModNavPoint gate = test::mod_nav(10000, "haven/far", "haven/gate", NavPointType::jump, -30000, 0, 0);
    gate.to = 0;
    universe::ModNavPoint spire = test::mod_nav(10001, "haven/near", "haven/spire", NavPointType::station, 5000, 5000, 0, 3);
    spire.host = universe::ModNavHost{"haven/hauler", "HAULER", "MER_DP", 10, 20, 30, std::nullopt};
    universe::ModNavPoint market = test::mod_nav(10001, "haven/near", "haven/market", NavPointType::base, -4000, 0, 2500, 1);
    market.like = 22;
    mods.navpoints.nav_points = {dock, rocks, gate, spire, market};

    universe::ModZone belt;
    belt.system = 10000;
    belt.system_key = "haven/far";
    belt.key = "haven/belt";
    belt.x = 20000;
    belt.radius = 15000;
    belt.density = 6;
    belt.nav = "haven/rocks";
    mods.zones.zones = {belt};

    universe::ModEncounterTable pirates;
    pirates.system = 10000;
    pirates.system_key = "haven/far";
    pirates.key = "haven/pirates";
    pirates.zone = "haven/belt";
    pirates.shared_zone = "haven/belt";
    pirates.radius = 15000;
    pirates.x = 20000;
    pirates.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 60),
                    test::encounter_row("DRAYTYPE", "PIRATE", "PIR_AV", 100, 3)};
    pirates.source = "haven/encounters.json";
    universe::ModEncounterTable patrol;
    patrol.system = 10001;
    patrol.system_key = "haven/near";
    patrol.key = "haven/patrol";
    patrol.nav = "haven/spire";
    patrol.radius = 9000;
    patrol.x = 5000;
    patrol.y = 5000;
    universe::ModEncounterShip wardens = test::encounter_row("TARSTYPE", "TALMIL", "MIL_AV", 100, 1);
    wardens.strike_player = true;
    wardens.faction_key = "haven/wardens";
    wardens.faction_name = "Wardens";
    patrol.rows = {wardens};
    universe::ModEncounterTable raid;
    raid.system = 0;
    raid.system_key = "Corvane/Alpha";
    raid.key = "haven/alpha-raid";
    raid.nav = "Nav 3";
    raid.flight_index = 0;
    raid.tag = 2;
    raid.radius = 5000;
    raid.x = 2000;
    raid.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    raid.replace = true;
    raid.taken_out = {21};
    raid.kept = {22};
    mods.encounters.tables = {pirates, patrol, raid};
    return mods;
}

// One session's inputs, fresh: the stock records, a registry over them and the universe data.
struct Session {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData universe = test::session_test_universe();
    JumpRegistry registry{records};
    std::size_t archive_records = records.size();

    Session() { register_real_system_keys(registry, universe); }
};

constexpr const char* kGoldenText =
    "voidhauler-session-universe 1\n"
    "archive 2\n"
    "I 2\thaven/far\n"
    "I 3\thaven/near\n"
    "F haven/wardens\tWardens\t0a141e\tpilots like 4\n"
    "C haven/reach\tHaven Reach\t3,4\tRimward\n"
    "S haven/empty\tRimward\tunexplored\n"
    "S haven/far\tRimward\thaven/wardens\n"
    "S haven/near\tRimward\tunexplored\n"
    "J haven/far#haven/gate\tCorvane/Alpha\tc6ea6000,00000000,00000000\n"
    "N haven/far#haven/dock\tbase\t2\t-\trepair_ship,vendor\t447a0000,00000000,c3fa0000\t0\n"
    "N haven/far#haven/rocks\tnav\t0\t-\t\t469c4000,00000000,00000000\t0\n"
    "N haven/near#haven/market\tbase\t1\t22\t\tc57a0000,00000000,451c4000\t0\n"
    "N haven/near#haven/spire\tstation\t3\t-\t\t459c4000,459c4000,00000000\t0\tship haven/hauler MER_DP\n"
    "Z haven/far#haven/belt\tasteroid_field\t469c4000,00000000,00000000\t15000\t6\thaven/rocks\n"
    "E Corvane/Alpha#haven/alpha-raid\tNav 3\t-\t5000\t100,2,DRAYTYPE/TALMIL,PIR_DP\treplace\n"
    "E haven/far#haven/pirates\t-\thaven/belt\t15000\t60,2,DRAYTYPE/TALMIL,PIR_DP;100,3,DRAYTYPE/PIRATE,PIR_AV\n"
    "E haven/near#haven/patrol\thaven/spire\t-\t9000\t100,1,TARSTYPE/TALMIL,MIL_AV,strike player,faction "
    "haven/wardens\n";
constexpr const char* kGoldenDigest = "fd1e9d560c0dc1befe4d3d16a0c38c86a41dc33983e5a4d78076e3d6111c9a39";

TEST(FlightUniverse, GoldenSessionText) {
    Session session;
    const universe::UniverseMods mods = golden_mods();
    const FlightUniverse built = build_flight_universe(session.records, session.universe, session.registry, mods);
    EXPECT_TRUE(built.flight_systems.problems.empty());
    EXPECT_TRUE(built.zones.problems.empty());
    EXPECT_TRUE(built.encounters.counts.notes.empty());
    EXPECT_TRUE(built.registration_problems.empty()) << built.registration_problems.front();
    EXPECT_TRUE(built.mission_anchors.problems.empty());

    const std::string text = session_universe_text(session.registry, built, session.archive_records);
    EXPECT_EQ(text, kGoldenText);
    EXPECT_EQ(sha256::to_hex(session_universe_digest(session.registry, built, session.archive_records)), kGoldenDigest);

    // What the build made of the flight records.
    ASSERT_EQ(session.records.size(), 4u);
    EXPECT_EQ(session.records[2].bases.size(), 1u);
    EXPECT_EQ(session.records[3].bases.size(), 2u);
    EXPECT_EQ(built.zones.zones_added, 1u);
    EXPECT_EQ(built.encounters.counts.tables, 3u);
    EXPECT_EQ(built.encounters.counts.squads_added, 4u);
    EXPECT_EQ(built.encounters.counts.taken_out, 1u);
    ASSERT_NE(built.encounters.extensions.find(0), nullptr);
    EXPECT_EQ(session.records[0], test::session_test_records()[0]);  // the stock record stays
    EXPECT_EQ(built.mission_anchors.anchors.size(), 4u);
    // The rocks share the zone's sphere; the spire shares the patrol's.
    EXPECT_EQ(built.mission_anchors.find(2, 2)->sphere_tag, 20);
    EXPECT_EQ(built.mission_anchors.find(3, 1)->sphere_tag, 20);
}

TEST(FlightUniverse, SameInputsSameBytesAnotherArchiveCountAnotherDigest) {
    Session first;
    Session second;
    const FlightUniverse a = build_flight_universe(first.records, first.universe, first.registry, golden_mods());
    const FlightUniverse b = build_flight_universe(second.records, second.universe, second.registry, golden_mods());
    EXPECT_EQ(session_universe_text(first.registry, a, 2), session_universe_text(second.registry, b, 2));
    EXPECT_EQ(session_universe_digest(first.registry, a, 2), session_universe_digest(second.registry, b, 2));
    EXPECT_EQ(first.records, second.records);
    EXPECT_NE(session_universe_digest(first.registry, a, 2), session_universe_digest(first.registry, a, 3));
}

TEST(FlightUniverse, WithoutModsOnlyTheStockRegistry) {
    Session session;
    const FlightUniverse built = build_flight_universe(session.records, session.universe, session.registry, {});
    EXPECT_EQ(session_universe_text(session.registry, built, 2),
              "voidhauler-session-universe 1\narchive 2\n" + session.registry.fingerprint_text());
    EXPECT_EQ(session.records.size(), 2u);
}

TEST(FlightUniverse, IndexLinesInPlacementOrder) {
    Session session;
    // 98 stock records more: the two systems take flight indexes 100 and 101.
    for (int i = 2; i < 100; ++i) session.records.push_back(test::stock_system(i, "S" + std::to_string(i)));
    universe::UniverseMods mods;
    mods.navpoints.nav_points = {test::mod_nav(10001, "haven/near", "a", NavPointType::nav, 0, 0, 0),
                                 test::mod_nav(10000, "haven/far", "b", NavPointType::nav, 0, 0, 0)};
    const FlightUniverse built = build_flight_universe(session.records, session.universe, session.registry, mods);
    const std::string text = session_universe_text(session.registry, built, 100);
    EXPECT_NE(text.find("archive 100\nI 100\tRimward/Near Light\nI 101\tRimward/Far Light\n"), std::string::npos);
}

TEST(FlightUniverse, RoomForEveryRecordIsMadeFirst) {
    Session session;
    universe::UniverseMods far;
    far.navpoints.nav_points = {test::mod_nav(10000, "haven/far", "a", NavPointType::nav, 0, 0, 0)};
    build_flight_universe(session.records, session.universe, session.registry, far);
    EXPECT_GE(session.records.capacity(), kMaxFlightRecords);
    const sectors::System* first = &session.records[0];
    const sectors::System* placed = &session.records[2];
    universe::UniverseMods near;
    near.navpoints.nav_points = {test::mod_nav(10001, "haven/near", "b", NavPointType::nav, 0, 0, 0)};
    build_flight_universe(session.records, session.universe, session.registry, near);
    ASSERT_EQ(session.records.size(), 4u);
    EXPECT_EQ(&session.records[0], first);
    EXPECT_EQ(&session.records[2], placed);
}

TEST(FlightNavPointPosition, StockThenRegisteredThenAddedJumps) {
    Session session;
    const FlightUniverse built = build_flight_universe(session.records, session.universe, session.registry, golden_mods());
    (void)built;
    const sectors::System& alpha = session.records[0];
    // Nav 3 of Alpha is on sphere 12.
    EXPECT_EQ(flight_nav_point_position(&session.registry, alpha, 0, 3), (sim::Vector3{2000, 0, 0}));
    EXPECT_EQ(flight_nav_point_position(nullptr, alpha, 0, 3), (sim::Vector3{2000, 0, 0}));
    const sectors::System& far = session.records[2];
    EXPECT_EQ(flight_nav_point_position(&session.registry, far, 2, 1), (sim::Vector3{1000, 0, -500}));
    EXPECT_EQ(flight_nav_point_position(&session.registry, far, 2, 3), (sim::Vector3{-30000, 0, 0}));  // the gate
    EXPECT_EQ(flight_nav_point_position(&session.registry, far, 2, 4), std::nullopt);
    EXPECT_EQ(flight_nav_point_position(nullptr, far, 2, 1), std::nullopt);
}

}  // namespace
}  // namespace voidhaul::game
