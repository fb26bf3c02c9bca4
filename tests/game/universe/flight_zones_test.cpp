#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/sim_log_recorder.h"
#include "game/universe/flight_zones.h"
#include "game/universe/session_universe_fixtures.h"
#include "game/universe/synthetic_sectors.h"

namespace voidhaul::game {
namespace {

using universe::NavPointType;
using Bytes = std::vector<std::uint8_t>;

universe::ModZone zone(std::uint16_t system, std::string system_key, std::string key, float x, std::int32_t radius = 12000,
                       std::int32_t density = 4) {
    universe::ModZone z;
    z.system = system;
    z.system_key = std::move(system_key);
    z.key = std::move(key);
    z.x = x;
    z.radius = radius;
    z.density = density;
    return z;
}

universe::ModEncounterTable table(std::uint16_t system, std::string system_key, std::string key) {
    universe::ModEncounterTable t;
    t.system = system;
    t.system_key = std::move(system_key);
    t.key = std::move(key);
    t.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    return t;
}

universe::ModEncounterTable at_nav(std::uint16_t system, std::string system_key, std::string key, std::string nav,
                                   float x, std::int32_t radius) {
    universe::ModEncounterTable t = table(system, std::move(system_key), std::move(key));
    t.nav = std::move(nav);
    t.x = x;
    t.radius = radius;
    return t;
}

universe::ModEncounterTable in_zone(std::uint16_t system, std::string system_key, std::string key, std::string zone_key) {
    universe::ModEncounterTable t = table(system, std::move(system_key), std::move(key));
    t.zone = zone_key;
    t.shared_zone = std::move(zone_key);
    return t;
}

// Far Light and Near Light placed as flight records 2 and 3.
struct FlightZonesTest : ::testing::Test {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();

    void SetUp() override {
        universe::NavPointsMod doc;
        doc.nav_points = {test::mod_nav(10000, "haven/far", "a", NavPointType::nav, 0, 0, 0),
                          test::mod_nav(10001, "haven/near", "b", NavPointType::nav, 0, 0, 0)};
        synthesize_flight_systems(records, u, doc);
        ASSERT_EQ(records.size(), 4u);
    }
};

TEST_F(FlightZonesTest, ZonesTakeSectionsAndTagsInTurn) {
    universe::ZonesMod doc;
    doc.zones = {zone(10000, "haven/far", "belt", 100.9f, 15000, 6), zone(10000, "haven/far", "ring", -300, 9000, 3)};
    const FlightZones zones = add_flight_zones(records, u, doc);
    EXPECT_EQ(zones.zones_added, 2u);
    EXPECT_TRUE(zones.problems.empty());
    const sectors::System& far = records[2];
    EXPECT_EQ(far.prog, (Bytes{0xC1, 0, 0, 0, 0xC2, 6, 0, 0, 0xC2, 3, 0, 0}));
    ASSERT_EQ(far.spheres.size(), 2u);
    const sectors::SphrRecord& belt = far.spheres[0];
    EXPECT_EQ(belt.number, 20);
    EXPECT_EQ(belt.system, 2);
    EXPECT_EQ(belt.x, 100);
    EXPECT_EQ(belt.radius, 15000);
    EXPECT_EQ(belt.nav_kind, 0xFF);
    EXPECT_EQ(belt.nav_object, 0xFF);
    EXPECT_EQ(belt.nav_number, 0xFF);
    EXPECT_EQ(far.spheres[1].number, 21);
    ASSERT_EQ(far.scenes.size(), 2u);
    EXPECT_EQ(far.scenes[0].header, (std::array<std::int16_t, 4>{0x0214, 1, -1, 0}));
    EXPECT_EQ(far.scenes[0].nav_key, 0x0214);
    EXPECT_EQ(far.scenes[0].activate_section, 1);
    EXPECT_EQ(far.scenes[0].deactivate_section, 0);  // an asteroid field
    EXPECT_TRUE(far.scenes[0].enabled);
    EXPECT_EQ(far.scenes[1].activate_section, 2);
    ASSERT_EQ(zones.placed_zones.size(), 2u);
    EXPECT_EQ(zones.placed_zones[1].zone_key, "ring");
    EXPECT_EQ(zones.placed_zones[1].sphere_tag, 21);
    EXPECT_EQ(zones.placed_zones[1].scene_index, 1u);
    EXPECT_EQ(zones.placed_zones[1].flight_index, 2);
}

TEST_F(FlightZonesTest, ZoneProblems) {
    const struct {
        const char* name;
        universe::ModZone zone;
        std::string problem;
    } kCases[] = {
        {"real system", zone(0, "Corvane/Alpha", "belt", 0), "zone \"Corvane/Alpha#belt\": its system has no flight record"},
        {"map-only system", zone(300, "Rimward/Drift", "belt", 0), "zone \"Rimward/Drift#belt\": its system has no flight record"},
        {"radius past 16 bits", zone(10000, "haven/far", "wide", 0, 32768),
         "zone \"haven/far#wide\": radius 32768 is outside 0..32767"},
        {"negative radius", zone(10000, "haven/far", "inside-out", 0, -1),
         "zone \"haven/far#inside-out\": radius -1 is outside 0..32767"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        universe::ZonesMod doc;
        doc.zones = {c.zone, zone(10001, "haven/near", "next", 0)};
        std::vector<sectors::System> copy = records;
        const FlightZones zones = add_flight_zones(copy, u, doc);
        EXPECT_EQ(zones.problems, std::vector<std::string>{c.problem});
        EXPECT_EQ(zones.zones_added, 1u);  // the next zone is still placed
        EXPECT_TRUE(copy[2].spheres.empty());
    }
    universe::ZonesMod edge;
    edge.zones = {zone(10000, "haven/far", "widest", 0, 32767)};
    EXPECT_TRUE(add_flight_zones(records, u, edge).problems.empty());
    EXPECT_EQ(records[2].spheres.at(0).radius, 32767);
}

TEST_F(FlightZonesTest, TagsRunOutAfter236Spheres) {
    for (int i = 0; i < 236; ++i) records[2].spheres.push_back(engine_sphere(static_cast<std::uint8_t>(20 + i), 2, 0, 0, 0, 0));
    universe::ZonesMod zones_doc;
    zones_doc.zones = {zone(10000, "haven/far", "belt", 0)};
    const FlightZones zones = add_flight_zones(records, u, zones_doc);
    EXPECT_EQ(zones.problems, std::vector<std::string>{"zone \"haven/far#belt\": no SPHR tag left in its system"});
    universe::EncountersMod tables;
    tables.tables = {at_nav(10000, "haven/far", "t", "a", 0, 5000)};
    const RealSystemEncounters placed = add_flight_encounters(records, u, zones, tables);
    EXPECT_EQ(placed.counts.notes,
              std::vector<std::string>{"encounter table \"haven/far#t\": no SPHR tag left in its system"});
    EXPECT_EQ(records[2].spheres.size(), 236u);
}

TEST_F(FlightZonesTest, ZoneAddedTwiceIsWarnedAndAddedAgain) {
    test::SimLogRecorder log;
    universe::ZonesMod doc;
    doc.zones = {zone(10000, "haven/far", "belt", 100)};
    add_flight_zones(records, u, doc);
    EXPECT_TRUE(test::SimLogRecorder::lines().empty());
    const FlightZones again = add_flight_zones(records, u, doc);
    EXPECT_EQ(again.zones_added, 1u);
    EXPECT_EQ(records[2].spheres.size(), 2u);
    EXPECT_EQ(test::SimLogRecorder::lines(),
              std::vector<std::string>{"1 universe: add_flight_zones: zone \"haven/far#belt\" is already in the flight "
                                       "record (called more than once?); adding it again"});
}

TEST_F(FlightZonesTest, KeyWithAPercentSignIsLoggedAsText) {
    test::SimLogRecorder log;
    universe::ZonesMod doc;
    doc.zones = {zone(10000, "haven/far", "%s%n", 100)};
    add_flight_zones(records, u, doc);
    add_flight_zones(records, u, doc);
    ASSERT_EQ(test::SimLogRecorder::lines().size(), 1u);
    EXPECT_NE(test::SimLogRecorder::lines()[0].find("\"haven/far#%s%n\""), std::string::npos);
}

TEST_F(FlightZonesTest, TablesAtNavPointsAndInZones) {
    universe::ZonesMod zones_doc;
    zones_doc.zones = {zone(10000, "haven/far", "belt", 0, 15000)};
    const FlightZones zones = add_flight_zones(records, u, zones_doc);

    universe::EncountersMod doc;
    doc.tables = {
        in_zone(10000, "haven/far", "pirates", "belt"),
        at_nav(10000, "haven/far", "patrol", "gate", 5000, 8000),
        at_nav(10000, "haven/far", "convoy", "gate", 5000, 12000),  // shares: the sphere widens
        at_nav(10000, "haven/far", "small", "gate", 5000, 3000),    // shares: the sphere keeps 12000
        at_nav(10001, "haven/near", "patrol", "gate", 5000, 8000),  // equal nav key, other system
    };
    universe::ModEncounterTable on_zone_nav = at_nav(10000, "haven/far", "rocks", "rocknav", 0, 15000);
    on_zone_nav.shared_zone = "belt";  // named at the nav point the zone sits on
    doc.tables.push_back(on_zone_nav);

    const RealSystemEncounters result = add_flight_encounters(records, u, zones, doc);
    EXPECT_TRUE(result.counts.notes.empty());
    EXPECT_EQ(result.counts.tables, 6u);
    EXPECT_EQ(result.counts.squads_added, 6u);
    EXPECT_TRUE(result.extensions.systems.empty());

    const sectors::System& far = records[2];
    ASSERT_EQ(far.spheres.size(), 2u);  // the zone's and the gate's
    EXPECT_EQ(far.spheres[1].number, 21);
    EXPECT_EQ(far.spheres[1].radius, 12000);
    EXPECT_EQ(far.spheres[1].x, 5000);
    ASSERT_EQ(far.scenes.size(), 2u);
    EXPECT_EQ(far.scenes[0].members, (std::vector<std::uint16_t>{1, 5}));
    EXPECT_EQ(far.scenes[1].members, (std::vector<std::uint16_t>{2, 3, 4}));
    EXPECT_EQ(far.scenes[1].header, (std::array<std::int16_t, 4>{0x0215, 3, -1, -1}));
    EXPECT_EQ(far.scenes[1].deactivate_section, -1);
    EXPECT_EQ(far.wanders[0].sphere, 20);
    EXPECT_EQ(far.wanders[1].sphere, 21);
    EXPECT_EQ(far.wanders[0].group, 0);  // first table at an empty tag, flag not set
    EXPECT_EQ(far.wanders[2].group, 1);
    // C1, the zone's C2, the pirates' A3 20, the shared C4 11, the gate's A3 21.
    EXPECT_EQ(far.prog, (Bytes{0xC1, 0, 0, 0, 0xC2, 4, 0, 0, 0xA3, 20, 0, 0, 0xC4, 0x11, 0, 0, 0xA3, 21, 0, 0}));
    EXPECT_EQ(records[3].spheres.size(), 1u);
    EXPECT_EQ(records[3].spheres[0].number, 20);
}

TEST_F(FlightZonesTest, TableProblems) {
    universe::ZonesMod zones_doc;
    zones_doc.zones = {zone(10000, "haven/far", "belt", 0), zone(0, "Corvane/Alpha", "lost", 0)};
    const FlightZones zones = add_flight_zones(records, u, zones_doc);

    universe::ModEncounterTable real = table(0, "Corvane/Alpha", "raid");
    real.nav = "Nav 3";
    real.flight_index = 0;
    real.tag = 2;
    universe::ModEncounterTable real_on_built = real;
    real_on_built.key = "wrong";
    real_on_built.flight_index = 2;
    universe::ModEncounterTable real_past = real;
    real_past.key = "past";
    real_past.flight_index = 9;
    universe::EncountersMod doc;
    doc.tables = {
        real,
        real_on_built,
        real_past,
        at_nav(300, "Rimward/Drift", "map", "x", 0, 5000),
        in_zone(10000, "haven/far", "lostzone", "lost"),
        in_zone(10001, "haven/near", "otherzone", "belt"),
        at_nav(10000, "haven/far", "wide", "gate", 0, 40000),
    };
    const RealSystemEncounters result = add_flight_encounters(records, u, zones, doc);
    EXPECT_EQ(result.counts.notes, (std::vector<std::string>{
                                       "encounter table \"Corvane/Alpha#wrong\": its system has no SECTORS.IFF record",
                                       "encounter table \"Corvane/Alpha#past\": its system has no SECTORS.IFF record",
                                       "encounter table \"Rimward/Drift#map\": its system has no flight record",
                                       "encounter table \"haven/far#lostzone\": its zone \"lost\" is not in the flight record",
                                       "encounter table \"haven/near#otherzone\": its zone \"belt\" is not in the flight record",
                                       "encounter table \"haven/far#wide\": radius 40000 is outside 0..32767",
                                   }));
    // The real-system table went to its own path, into a copy.
    EXPECT_EQ(result.counts.tables, 1u);
    ASSERT_NE(result.extensions.find(0), nullptr);
    EXPECT_EQ(records[0].wanders.size(), 3u);
}

}  // namespace
}  // namespace voidhaul::game
