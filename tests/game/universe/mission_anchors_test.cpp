#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/universe/flight_universe.h"
#include "game/universe/flight_zones.h"
#include "game/universe/mission_anchors.h"
#include "game/universe/plot_archive_fixtures.h"
#include "game/universe/session_universe_fixtures.h"
#include "game/universe/synthetic_sectors.h"
#include "game/universe/universe_mod_registration.h"

namespace voidhaul::game {
namespace {

using universe::NavPointType;

struct MissionAnchorsTest : ::testing::Test {
    std::vector<sectors::System> records = test::session_test_records();
    universe::UniverseData u = test::session_test_universe();
    JumpRegistry registry{records};
    universe::NavPointsMod navs;

    void SetUp() override { records.reserve(kMaxFlightRecords); }

    // Places and registers the nav points, with a zone at (100, 0, 0) of Far Light.
    void place(bool zone = true) {
        register_real_system_keys(registry, u);
        synthesize_flight_systems(records, u, navs);
        universe::ZonesMod zones;
        if (zone) {
            universe::ModZone belt;
            belt.system = 10000;
            belt.system_key = "haven/far";
            belt.key = "belt";
            belt.x = 100;
            zones.zones = {belt};
        }
        add_flight_zones(records, u, zones);
        universe::SystemsMod systems;
        systems.systems = {{"haven/far", 10000, "Far Light", 20, 5}, {"haven/near", 10001, "Near Light", 20, 5}};
        std::vector<std::string> warnings;
        register_universe_mods(registry, u, systems, navs, &warnings);
        ASSERT_TRUE(warnings.empty()) << warnings.front();
    }
};

TEST_F(MissionAnchorsTest, AnchorsShareOrAddSpheres) {
    universe::ModNavPoint on_zone = test::mod_nav(10000, "haven/far", "rocks", NavPointType::nav, 100.5f, 0, 0);
    universe::ModNavPoint beside = test::mod_nav(10000, "haven/far", "beside", NavPointType::nav, 101, 0, 0);
    universe::ModNavPoint refinery = test::mod_nav(10000, "haven/far", "dock", NavPointType::base, 500, 0, 0, 2);
    universe::ModNavPoint like = test::mod_nav(10000, "haven/far", "like", NavPointType::station, 600, 0, 0, 3);
    like.like = 40;
    universe::ModNavPoint planet = test::mod_nav(10000, "haven/far", "world", NavPointType::planet, 700, 0, 0, 4);
    universe::ModNavPoint plain_base = test::mod_nav(10001, "haven/near", "empty", NavPointType::base, 0, 0, 0, 0);
    universe::ModNavPoint gate = test::mod_nav(10001, "haven/near", "gate", NavPointType::jump, 0, 0, 0);
    gate.to = 0;
    navs.nav_points = {plain_base, gate, on_zone, beside, refinery, like, planet};
    place();
    // A stock-numbered sphere at the same place is never shared.
    records[3].spheres.push_back(test::sphere(5, 500, 0, 0, 100));

    const MissionAnchors anchors = add_mission_anchors(records, u, registry);
    EXPECT_TRUE(anchors.problems.empty());
    // Near Light's nav point comes first: it is flight record 2, Far Light 3.
    ASSERT_EQ(anchors.anchors.size(), 6u);
    const MissionAnchor& empty = anchors.anchors[0];
    EXPECT_EQ(empty.flight_index, 2);
    EXPECT_EQ(empty.nav_key, "haven/near#empty");
    EXPECT_FALSE(empty.is_base);  // no base type
    EXPECT_EQ(empty.base_code, 0);
    EXPECT_EQ(empty.sphere_tag, 20);

    const MissionAnchor& rocks = anchors.anchors[1];
    EXPECT_EQ(rocks.flight_index, 3);
    EXPECT_EQ(rocks.nav_number, 1u);
    EXPECT_EQ(rocks.sphere_tag, 20);  // the zone's sphere
    EXPECT_EQ(rocks.nav_name, "rocks");
    EXPECT_EQ(rocks.position, (sim::Vector3{100.5f, 0, 0}));
    const MissionAnchor& near_rocks = anchors.anchors[2];
    EXPECT_EQ(near_rocks.sphere_tag, 21);  // a unit away: its own sphere
    const MissionAnchor& dock = anchors.anchors[3];
    EXPECT_EQ(dock.sphere_tag, 22);
    EXPECT_TRUE(dock.is_base);
    EXPECT_EQ(dock.base_code, 22);
    EXPECT_EQ(dock.base_type, 2);
    EXPECT_EQ(anchors.anchors[4].base_code, 40);  // its "like" code
    EXPECT_TRUE(anchors.anchors[4].is_base);
    EXPECT_FALSE(anchors.anchors[5].is_base);  // a planet is no base
    EXPECT_EQ(anchors.anchors[5].base_type, 4);

    const sectors::System& far = records[3];
    const sectors::SphrRecord& added = far.spheres.back();
    EXPECT_EQ(added.number, 24);
    EXPECT_EQ(added.system, 3);
    EXPECT_EQ(added.x, 700);
    EXPECT_EQ(added.radius, 12000);
    EXPECT_EQ(added.nav_kind, 0xFF);
    EXPECT_EQ(added.nav_number, 0xFF);
    EXPECT_EQ(far.scenes.size(), 1u);  // anchors add no scene record

    EXPECT_EQ(anchors.find(3, 3), &anchors.anchors[3]);
    EXPECT_EQ(anchors.find(3, 9), nullptr);
    EXPECT_EQ(anchors.find(0, 1), nullptr);  // real systems have none
    EXPECT_EQ(anchors.find_key("haven/far#dock"), &anchors.anchors[3]);
    EXPECT_EQ(anchors.find_key(""), nullptr);
    EXPECT_TRUE(anchors.has(2));
    EXPECT_FALSE(anchors.has(0));
    const std::vector<misntext::NavAnchor> nav = anchors.nav_anchors();
    ASSERT_EQ(nav.size(), 6u);
    EXPECT_EQ(nav[3], (misntext::NavAnchor{3, 3, 22, true, 22, 2, "haven/far#dock", "dock"}));
}

TEST_F(MissionAnchorsTest, FindKeyTakesTheFirstEqualKey) {
    MissionAnchors anchors;
    anchors.anchors.resize(3);
    anchors.anchors[0].nav_key = "a";
    anchors.anchors[2].nav_key = "a";
    EXPECT_EQ(anchors.find_key(""), &anchors.anchors[1]);
    EXPECT_EQ(anchors.find_key("a"), &anchors.anchors[0]);
}

TEST_F(MissionAnchorsTest, NavNumber255IsAnchored256IsNot) {
    // Every nav point at one place: they share one anchor sphere, so tags never run out.
    for (int i = 1; i <= 256; ++i) {
        navs.nav_points.push_back(
            test::mod_nav(10000, "haven/far", "n" + std::to_string(i), NavPointType::nav, 9, 9, 9));
    }
    place(false);
    const MissionAnchors anchors = add_mission_anchors(records, u, registry);
    ASSERT_EQ(anchors.anchors.size(), 255u);
    EXPECT_EQ(anchors.anchors.back().nav_number, 255u);
    EXPECT_EQ(anchors.nav_anchors().back().nav, 255);
    EXPECT_EQ(anchors.problems,
              std::vector<std::string>{"nav point haven/far#n256: nav number 256 is past 255, no mission can name it"});
    EXPECT_EQ(records[2].spheres.size(), 1u);
}

TEST_F(MissionAnchorsTest, NoTagLeft) {
    navs.nav_points = {test::mod_nav(10000, "haven/far", "late", NavPointType::nav, 1, 2, 3)};
    place(false);
    for (int i = 0; i < 236; ++i) records[2].spheres.push_back(engine_sphere(static_cast<std::uint8_t>(20 + i), 2, 0, 0, 0, 0));
    const MissionAnchors anchors = add_mission_anchors(records, u, registry);
    EXPECT_TRUE(anchors.anchors.empty());
    EXPECT_EQ(anchors.problems, std::vector<std::string>{"nav point haven/far#late: no SPHR tag left in its system"});
}

TEST(PlotMissionSystems, ParticipantsAndScenesOnce) {
    fixtures::TreWriter writer;
    writer.add("PLOTMSNS.IFF", test::plot_table({"plot1a", "gone", "plot2b"}))
        .add("DATA\\MISSIONS\\PLOT1A.IFF", fixtures::write_mission(test::plot_mission(std::nullopt, {}, {4, 255, 4, 7}, {7, 255, 9})))
        .add("DATA\\MISSIONS\\PLOT2B.IFF", fixtures::write_mission(test::plot_mission(std::nullopt, {}, {9})));
    const test::TestArchive archive = test::read_archive(writer);
    const PlotMissionSystems systems = plot_mission_systems(archive.entries, archive.image);
    EXPECT_EQ(systems, (PlotMissionSystems{{4, {"PLOT1A"}}, {7, {"PLOT1A"}}, {9, {"PLOT1A", "PLOT2B"}}}));
    EXPECT_TRUE(plot_mission_systems({}, {}).empty());

    // A packed member outside the archive image: the exception of tre::extract passes through.
    std::vector<tre::Entry> damaged = archive.entries;
    damaged.back().offset = static_cast<std::uint32_t>(archive.image.size());
    EXPECT_THROW(plot_mission_systems(damaged, archive.image), std::out_of_range);
}

TEST(PlotMissionNotes, TablesOfRealSystemsWherePlotMissionsFly) {
    universe::ModEncounterTable adds;
    adds.system_key = "Corvane/Alpha";
    adds.key = "haven/raid";
    adds.source = "haven/encounters.json";
    adds.flight_index = 0;
    adds.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    universe::ModEncounterTable adds_and_changes = adds;
    adds_and_changes.key = "haven/raid2";
    adds_and_changes.removed = {21};
    universe::ModEncounterTable changes = adds;
    changes.key = "haven/quiet";
    changes.rows.clear();
    changes.replace = true;
    universe::ModEncounterTable elsewhere = adds;
    elsewhere.flight_index = 1;
    universe::ModEncounterTable built = adds;
    built.flight_index.reset();
    universe::EncountersMod doc;
    doc.tables = {adds, adds_and_changes, changes, elsewhere, built};

    const std::vector<std::string> notes = plot_mission_notes(doc, {{0, {"PLOT1A", "PLOT2B"}}});
    const std::string where = "\"Corvane/Alpha\", where plot missions fly (PLOT1A, PLOT2B): ";
    const std::string adds_text =
        "its squads spawn there while one is flown too, and where the mission's own scene activates in the same zone "
        "they are suppressed with the stock squads (mission-over-random)";
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "encounter table \"Corvane/Alpha#haven/raid\" (haven/encounters.json) adds to " + where + adds_text,
                         "encounter table \"Corvane/Alpha#haven/raid2\" (haven/encounters.json) adds to " + where +
                             adds_text + "; its changes to the stock records never touch a mission's own ships",
                         "encounter table \"Corvane/Alpha#haven/quiet\" (haven/encounters.json) changes the stock "
                         "encounters of " + where +
                             "a plot mission places its own ships, never through those records, so it loses none",
                     }));
}

}  // namespace
}  // namespace voidhaul::game
