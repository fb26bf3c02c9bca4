#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/universe/flight_universe.h"
#include "game/universe/session_universe_fixtures.h"
#include "game/universe/synthetic_sectors.h"
#include "game/universe/universe_mod_registration.h"

namespace voidhaul::game {
namespace {

using universe::NavPointType;

universe::ModSystem mod_system(std::string key, std::uint16_t id, std::string name, std::uint16_t faction = 5) {
    return {std::move(key), id, std::move(name), 20, faction};
}

TEST(RegistryNavKind, DocumentKindsMapOneLower) {
    EXPECT_EQ(registry_nav_kind(NavPointType::jump), std::nullopt);
    EXPECT_EQ(registry_nav_kind(NavPointType::base), static_cast<std::uint8_t>(NavPointKind::base));
    EXPECT_EQ(registry_nav_kind(NavPointType::planet), static_cast<std::uint8_t>(NavPointKind::planet));
    EXPECT_EQ(registry_nav_kind(NavPointType::station), static_cast<std::uint8_t>(NavPointKind::station));
    EXPECT_EQ(registry_nav_kind(NavPointType::nav), static_cast<std::uint8_t>(NavPointKind::nav));
}

// Far Light placed as flight record 2 by its nav point; the others stay on the map.
struct RegistrationTest : ::testing::Test {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();
    JumpRegistry registry{records};
    universe::SystemsMod systems;
    universe::NavPointsMod navs;
    std::vector<std::string> warnings;

    void SetUp() override {
        records.reserve(kMaxFlightRecords);
        register_real_system_keys(registry, u);
        systems.systems = {mod_system("haven/far", 10000, "Far Light", 1000), mod_system("haven/empty", 10002, "Empty Light")};
        navs.nav_points = {test::mod_nav(10000, "haven/far", "dock", NavPointType::base, 1, 2, 3, 2)};
        synthesize_flight_systems(records, u, navs);
        ASSERT_EQ(u.placements.at(10000), 2);
    }
};

TEST_F(RegistrationTest, HandleRule) {
    EXPECT_EQ(registry_handle(u, 1), 1u);          // real: stock flight index
    EXPECT_EQ(registry_handle(u, 10000), 2u);      // placed: flight index
    EXPECT_EQ(registry_handle(u, 300), 300u);      // map only: the id
    EXPECT_EQ(registry_handle(u, 12345), 12345u);  // unknown: the id
    u.systems[u.system_index.at(1)].stock_number = 7;
    EXPECT_EQ(registry_handle(u, 1), 7u);
}

TEST_F(RegistrationTest, FactionsSectorsSystemsAndNavPoints) {
    universe::ModNavPoint station = test::mod_nav(10000, "haven/far", "spire", NavPointType::station, 5, 6, 7, 3);
    station.like = 22;
    station.services = {"vendor", "barkeeper"};
    station.no_fire = true;
    station.host = universe::ModNavHost{"haven/hauler", "HAULER", "MER_DP", 1, 2, 3, std::nullopt};
    station.interior = "haven/bar";
    station.comm_name = {{"", "Spire"}};
    navs.nav_points.push_back(station);
    navs.nav_points.push_back(test::mod_nav(300, "Rimward/Drift", "buoy", NavPointType::nav, 0, 0, 0));
    navs.nav_points.push_back(test::mod_nav(300, "Rimward/Drift", "buoy2", NavPointType::planet, 0, 0, 0));
    universe::ModNavPoint gate = test::mod_nav(10000, "haven/far", "gate", NavPointType::jump, 9, 9, 9);
    gate.to = 1;
    navs.nav_points.push_back(gate);

    register_universe_mods(registry, u, systems, navs, &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    ASSERT_NE(registry.engine_built(2), nullptr);
    EXPECT_EQ(registry.engine_built(2)->key, "haven/far");
    EXPECT_EQ(registry.engine_built(2)->faction, "haven/wardens");
    EXPECT_EQ(registry.engine_built(2)->quadrant, "Rimward");
    ASSERT_NE(registry.synthetic(10002), nullptr);
    EXPECT_EQ(registry.synthetic(10002)->faction, "unexplored");
    // The map system a nav point needs is registered under its baked key, once.
    ASSERT_NE(registry.synthetic(300), nullptr);
    EXPECT_EQ(registry.synthetic(300)->key, "Rimward/Drift");
    EXPECT_EQ(registry.nav_points(300).size(), 2u);

    const std::vector<SyntheticNavPoint> far = registry.nav_points(2);
    ASSERT_EQ(far.size(), 2u);
    EXPECT_EQ(far[0].kind, static_cast<std::uint8_t>(NavPointKind::base));
    EXPECT_EQ(far[0].nav, 1);
    EXPECT_EQ(far[0].position, (sim::Vector3{1, 2, 3}));
    const SyntheticNavPoint& spire = far[1];
    EXPECT_EQ(spire.kind, static_cast<std::uint8_t>(NavPointKind::station));
    EXPECT_EQ(spire.nav, 2);
    EXPECT_EQ(spire.category, 3);
    EXPECT_EQ(spire.like, std::optional<std::uint8_t>(22));
    EXPECT_EQ(spire.services, (std::vector<std::string>{"barkeeper", "vendor"}));
    EXPECT_TRUE(spire.no_fire);
    ASSERT_TRUE(spire.ship.has_value());
    EXPECT_EQ(spire.ship->variant, "haven/hauler");
    EXPECT_EQ(spire.ship->hull, "HAULER");
    EXPECT_EQ(spire.ship->pilot, "MER_DP");
    EXPECT_EQ(spire.ship->dock_offset, (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(spire.interior, "haven/bar");
    EXPECT_EQ(spire.comm_name, station.comm_name);

    // The jump into a real system: its handle is the stock flight index.
    const std::vector<RegistryJumpPoint> jumps = registry.extension_jump_points(2);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].to, 1u);
    EXPECT_EQ(jumps[0].nav, 3);
    EXPECT_EQ(jumps[0].key, "gate");

    EXPECT_NE(registry.fingerprint_text().find("F haven/wardens\tWardens\t0a141e\tpilots like 4\n"), std::string::npos);
    EXPECT_NE(registry.fingerprint_text().find("C haven/reach\tHaven Reach\t3,4\tRimward\n"), std::string::npos);
}

TEST_F(RegistrationTest, RefusalsBecomeWarnings) {
    universe::ModNavPoint lost_jump = test::mod_nav(10000, "haven/far", "lost", NavPointType::jump, 0, 0, 0);
    lost_jump.to = 4242;  // names no system
    navs.nav_points.push_back(lost_jump);
    navs.nav_points.push_back(test::mod_nav(10000, "haven/far", "dock", NavPointType::nav, 0, 0, 0));
    navs.nav_points.push_back(test::mod_nav(4343, "Nowhere/None", "x", NavPointType::nav, 0, 0, 0));
    systems.systems.push_back(mod_system("haven/empty", 10003, "Again"));

    register_universe_mods(registry, u, systems, navs, &warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "system key \"haven/empty\" is already registered",
                            "jump destination 4242 is not a known system",
                            "nav point key \"dock\" is already used in this system",
                            "nav points can only be added to a registered or engine-built system",
                        }));
    // The first nav point keeps its number.
    EXPECT_EQ(registry.nav_points(2).at(0).nav, 1);
}

TEST_F(RegistrationTest, NullWarningsStillRegister) {
    navs.nav_points.push_back(test::mod_nav(10000, "haven/far", "dock", NavPointType::nav, 0, 0, 0));
    register_universe_mods(registry, u, systems, navs, nullptr);
    EXPECT_EQ(registry.nav_points(2).size(), 1u);
    EXPECT_NE(registry.synthetic(10002), nullptr);
}

TEST_F(RegistrationTest, ZonesAndTables) {
    navs.nav_points.push_back(test::mod_nav(10000, "haven/far", "rocks", NavPointType::nav, 0, 0, 0));
    register_universe_mods(registry, u, systems, navs, &warnings);
    ASSERT_TRUE(warnings.empty());

    universe::ZonesMod zones;
    universe::ModZone belt;
    belt.system = 10000;
    belt.system_key = "haven/far";
    belt.key = "haven/belt";
    belt.nav = "rocks";
    belt.radius = 15000;
    belt.density = 6;
    universe::ModZone nowhere = belt;
    nowhere.system = 4343;
    universe::ModZone mapped = belt;
    mapped.system = 10002;
    mapped.nav.clear();
    zones.zones = {belt, nowhere, mapped};
    register_universe_zones(registry, u, zones, &warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"zones can only be added to a registered or engine-built system"});
    ASSERT_EQ(registry.zones(2).size(), 1u);
    EXPECT_EQ(registry.zones(2)[0].kind, "asteroid_field");
    EXPECT_EQ(registry.zones(2)[0].nav, "rocks");
    EXPECT_EQ(registry.zones(2)[0].radius, 15000);
    EXPECT_EQ(registry.zones(2)[0].density, 6);
    EXPECT_EQ(registry.zones(10002).size(), 1u);  // a map-only system keeps its id as handle

    warnings.clear();
    universe::EncountersMod tables;
    universe::ModEncounterTable real;
    real.system = 0;
    real.system_key = "Corvane/Alpha";
    real.key = "haven/quiet";
    real.nav = "Nav 3";
    real.flight_index = 0;
    real.tag = 2;
    real.radius = 5000;
    real.replace = true;
    real.removed = {21};
    real.taken_out = {21};
    real.changes = {{22, 3, "TARSTYPE", "", "MER_AV", false}};
    universe::ModEncounterTable in_zone;
    in_zone.system = 10000;
    in_zone.system_key = "haven/far";
    in_zone.key = "haven/pirates";
    in_zone.zone = "haven/belt";
    in_zone.shared_zone = "haven/belt";
    in_zone.radius = 15000;
    universe::ModEncounterShip row = test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 70, 3);
    row.strike_player = true;
    row.faction_key = "haven/wardens";
    row.faction_name = "Wardens";
    in_zone.rows = {row};
    universe::ModEncounterTable twice = in_zone;
    twice.rows.clear();
    tables.tables = {real, in_zone, twice};
    register_universe_encounters(registry, u, tables, &warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"encounter table key \"haven/pirates\" is already used in this system"});

    const std::vector<RegistryEncounterTable> alpha = registry.encounter_tables(0);
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_EQ(alpha[0].nav, "Nav 3");
    EXPECT_TRUE(alpha[0].replace);
    EXPECT_EQ(alpha[0].remove, std::vector<std::uint16_t>{21});
    ASSERT_EQ(alpha[0].modify.size(), 1u);
    EXPECT_EQ(alpha[0].modify[0].ship, "TARSTYPE");
    EXPECT_EQ(alpha[0].modify[0].pilot, "MER_AV");
    EXPECT_TRUE(alpha[0].rows.empty());
    const std::vector<RegistryEncounterTable> far = registry.encounter_tables(2);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].zone, "haven/belt");
    ASSERT_EQ(far[0].rows.size(), 1u);
    EXPECT_EQ(far[0].rows[0].roll_to, 70);
    EXPECT_EQ(far[0].rows[0].count, 3);
    EXPECT_TRUE(far[0].rows[0].strike_player);
    EXPECT_EQ(far[0].rows[0].faction, "haven/wardens");
}

TEST_F(RegistrationTest, EmptyDocumentsRegisterNothing) {
    const std::string before = registry.fingerprint_text();
    register_universe_zones(registry, u, {}, &warnings);
    register_universe_encounters(registry, u, {}, &warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(registry.fingerprint_text(), before);
}

}  // namespace
}  // namespace voidhaul::game
