#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/universe/encounters_report.h"

namespace voidhaul::universe {
namespace {

RealStockRecord record(std::uint16_t number, std::uint8_t sphere, std::int32_t bucket, std::int32_t chance,
                       std::string ship, std::string pilot, std::uint64_t groups = 1) {
    RealStockRecord r;
    r.record = number;
    r.sphere = sphere;
    r.bucket = bucket;
    r.chance = chance;
    r.ship = std::move(ship);
    r.ship_class = "Std";
    r.count = 2;
    r.pilot = std::move(pilot);
    r.scene_groups = groups;
    return r;
}

ModEncounterShip row(std::int32_t bucket, std::string ship, std::string pilot, bool strike = false,
                     std::string faction = "") {
    ModEncounterShip r;
    r.bucket = bucket;
    r.count = 3;
    r.ship = std::move(ship);
    r.ship_class = "";
    r.pilot = std::move(pilot);
    r.strike_player = strike;
    r.faction_key = std::move(faction);
    return r;
}

ModEncounterTable table(std::string key, std::uint8_t flight_index, std::uint8_t tag, std::string label) {
    ModEncounterTable t;
    t.system_key = flight_index == 3 ? "Cressmere/Dunmere" : "Aldmoor/Bracken";
    t.key = std::move(key);
    t.label = std::move(label);
    t.flight_index = flight_index;
    t.tag = tag;
    return t;
}

// Two real systems (Cressmere/Dunmere, index 3, with two nav zones and a hidden sphere;
// Aldmoor/Bracken, index 7, without zones) and a built-in system the report leaves out.
struct ReportTest : ::testing::Test {
    UniverseData data;
    EncountersMod mod;

    void SetUp() override {
        add_quadrant(0, "Cressmere");
        add_quadrant(1, "Aldmoor");
        add_system(0, "Dunmere", 0, 3, true);
        add_system(1, "Bracken", 1, 7, true);
        add_system(300, "Dunmere", 0, 0, false);

        RealStockRecord scripted = record(12, 2, 2, 40, "PIRATES", "PIR_SF");
        scripted.scripts[2] = ScriptKind::respawn;
        data.nav_zones[0] = {{1, 2, {}, 8000, 3}, {2, 5, {}, 6000, 0}};
        data.stock_records[0] = {record(10, 2, 1, 60, "MERCHNT", "MER_AP"), record(11, 2, 1, 60, "MILITIA", "mil_dp", 2),
                                 scripted, record(40, 9, 1, 100, "DRONE", "QDR_XX", 0)};
        data.stock_records[1] = {record(1, 4, 1, 100, "HUNTER", "BOU_AA")};

        ModEncounterTable patrols = table("patrols/militia", 3, 2, "patrols encounters[0]");
        patrols.rows = {row(60, "mod/cutter", "MIL_DP", true, "mod/guard"), row(100, "MILITIA", "MIL_AA"),
                        row(100, "MILITIA", "MIL_SF")};
        patrols.replace = true;
        patrols.taken_out = {10, 11};
        patrols.kept = {12};
        ModEncounterTable edits = table("edits/tweak", 3, 2, "edits encounters[2]");
        edits.removed = {11};
        edits.taken_out = {11};
        edits.changes = {{10, 4, "FIGHTER", "Heavy", "MIL_SF", true}};
        ModEncounterTable more = table("more/extra", 3, 2, "more encounters[0]");
        more.rows = {row(100, "TRADER", "MER_DP")};
        ModEncounterTable far = table("far/zone", 3, 5, "far encounters[1]");
        far.rows = {row(100, "TRADER", "MER_DP")};
        ModEncounterTable hidden = table("hid/tag", 3, 9, "hid encounters[0]");
        hidden.rows = {row(100, "TRADER", "MER_DP")};
        ModEncounterTable outer = table("outer/x", 3, 2, "outer encounters[0]");
        outer.flight_index.reset();
        mod.tables = {patrols, edits, more, far, hidden, outer};
    }

    void add_quadrant(std::uint16_t id, std::string name) {
        UniverseQuadrant q;
        q.id = id;
        q.name = std::move(name);
        data.quadrant_index.insert_or_assign(id, data.quadrants.size());
        data.quadrants.push_back(q);
    }

    void add_system(std::uint16_t id, std::string name, std::uint16_t quadrant, std::uint8_t stock, bool is_stock) {
        UniverseSystem s;
        s.id = id;
        s.name = std::move(name);
        s.quadrant_id = quadrant;
        s.stock_number = stock;
        s.is_stock = is_stock;
        data.system_index.insert_or_assign(id, data.systems.size());
        data.systems.push_back(s);
    }

    std::string report(std::string_view key, std::string* error = nullptr) {
        return encounters_report_text(data, mod, key, "mod tables in effect: yes", error).value_or("<none>");
    }
};

TEST_F(ReportTest, MatchesTheGoldenReport) {
    // ctest names the source folder; a program run by hand knows where it was built from.
    const char* source = std::getenv("VOIDHAUL_SOURCE_DIR");
    const std::string root = source != nullptr ? source : VOIDHAUL_TEST_SOURCE_DIR;
    std::ifstream in(root + "/tests/game/universe/golden/encounters_report.txt", std::ios::binary);
    ASSERT_TRUE(in.is_open()) << root;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(report(""), golden.str());
}

TEST_F(ReportTest, OneSystemByKeyLetterCaseOrBareName) {
    const std::string full = report("");
    const std::string block = full.substr(full.find("Cressmere/Dunmere ("));
    for (const char* key : {"Cressmere/Dunmere", "cressmere/dunmere", "CRESSMERE/DUNMERE", "dunmere"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(report(key), "mod tables in effect: yes\n" + block);
    }
    const std::string bracken = report("aldmoor/bracken");
    EXPECT_EQ(bracken.find("SECTORS.IFF encounter records of"), std::string::npos);
    EXPECT_NE(bracken.find("Aldmoor/Bracken (SECTORS.IFF index 7): 1 encounter record\n"), std::string::npos);
}

TEST_F(ReportTest, UnknownSystemsAreTheOnlyFailure) {
    std::string error = "untouched";
    EXPECT_FALSE(encounters_report_text(data, mod, " dunmere", "h", &error));
    EXPECT_EQ(error, "no real Corvane system \" dunmere\" (give its \"Quadrant/System\" key, e.g. "
                     "\"Cressmere/Dunmere\", or its name)");
    EXPECT_FALSE(encounters_report_text(data, mod, "Dunmere ", "h", nullptr));
    error = "untouched";
    EXPECT_TRUE(encounters_report_text(data, mod, "dunmere", "h", &error));
    EXPECT_EQ(error, "untouched");
}

TEST_F(ReportTest, SummaryCountsTheRealSystems) {
    EXPECT_EQ(encounters_report_text(UniverseData{}, mod, "", "", nullptr),
              "\nSECTORS.IFF encounter records of 0 real Corvane systems (encounters.json names one by "
              "\"record\" with its \"ship\")\n");
    const std::string text = *encounters_report_text(data, EncountersMod{}, "", "", nullptr);
    EXPECT_NE(text.find("of 2 real Corvane systems ("), std::string::npos);
    UniverseData single;
    single.quadrants = data.quadrants;
    single.quadrant_index = data.quadrant_index;
    UniverseSystem s = data.systems[1];
    single.systems.push_back(s);
    single.system_index.insert_or_assign(1, 0);
    EXPECT_NE(encounters_report_text(single, mod, "", "", nullptr)->find("of 1 real Corvane system ("), std::string::npos);
}

TEST(PilotTemplateWords, StockNamesOnly) {
    const struct {
        const char* name;
        const char* words;
    } kCases[] = {
        {"MIL_DP", "militia, novice, timid"}, {"mil_dp", "militia, novice, timid"},
        {"PIR_SF", "pirate, ace, fanatical"}, {"ZEL_AA", "purist, pro, confident"},
        {"MIL_XP", ""},                       {"MIL-DP", ""},
        {"MILI_DP", ""},                      {"QDR_DP", ""},
        {"", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pilot_template_words(c.name), c.words);
    }
    RealStockRecord r = record(5, 1, 1, 50, "X", "MIL-DP", 0);
    EXPECT_EQ(record_line(r, {}), "    record 5: bucket 1 (50%), 2 X/STD MIL-DP, in no scene group (never spawns)\n");
}

}  // namespace
}  // namespace voidhaul::universe
