#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/universe/encounter_squad_writer.h"
#include "game/universe/real_system_tables.h"
#include "game/universe/session_universe_fixtures.h"

namespace voidhaul::game {
namespace {

// A table at Alpha's nav 3 (sphere tag 2), where squads 21 (no script) and 22 (scripted) stand.
universe::ModEncounterTable alpha_table(std::string key) {
    universe::ModEncounterTable table;
    table.system = 0;
    table.system_key = "Corvane/Alpha";
    table.key = std::move(key);
    table.nav = "Nav 3";
    table.flight_index = 0;
    table.tag = 2;
    return table;
}

const sectors::ScenRecord* scene_keyed(const sectors::System& system, std::uint16_t key) {
    for (const sectors::ScenRecord& s : system.scenes) {
        if (static_cast<std::uint16_t>(s.nav_key) == key) return &s;
    }
    return nullptr;
}

TEST(RealSystemTables, ReplaceOnlyTableTakesOutAndAddsNothing) {
    const std::vector<sectors::System> stock = test::session_test_records();
    universe::EncountersMod doc;
    universe::ModEncounterTable table = alpha_table("a/quiet");
    table.replace = true;
    table.taken_out = {21};
    table.kept = {22};
    doc.tables = {table};

    const RealSystemEncounters result = add_real_system_encounters(stock, doc);
    EXPECT_EQ(result.counts.tables, 1u);
    EXPECT_EQ(result.counts.taken_out, 1u);
    EXPECT_EQ(result.counts.squads_added, 0u);
    EXPECT_TRUE(result.counts.notes.empty());
    const sectors::System* copy = result.extensions.find(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->wanders[0].skip, 1);
    EXPECT_EQ(copy->wanders[1].skip, 0);
    EXPECT_EQ(copy->scenes.size(), stock[0].scenes.size());
    EXPECT_EQ(copy->prog, stock[0].prog);
    EXPECT_EQ(copy->wanders.size(), stock[0].wanders.size());
    EXPECT_EQ(stock[0].wanders[0].skip, 0);  // the stock record is never changed
}

TEST(RealSystemTables, TwoTablesOnOneNavZoneShareTheCopy) {
    const std::vector<sectors::System> stock = test::session_test_records();
    universe::EncountersMod doc;
    universe::ModEncounterTable first = alpha_table("a/raid");
    first.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    universe::ModEncounterTable second = alpha_table("b/raid");
    second.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 60),
                   test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    doc.tables = {first, second};

    const RealSystemEncounters result = add_real_system_encounters(stock, doc);
    EXPECT_EQ(result.counts.tables, 2u);
    EXPECT_EQ(result.counts.squads_added, 3u);
    const sectors::System& copy = *result.extensions.find(0);
    ASSERT_EQ(copy.wanders.size(), 6u);
    // After stock 21, 22 and 30: numbers 31 on; roll tables 1 then 2; ring slots after the two
    // stock squads at the tag, continuing into the second table.
    EXPECT_EQ(copy.wanders[3].id, 31);
    EXPECT_EQ(copy.wanders[3].group, 1);
    EXPECT_EQ(copy.wanders[3].x, kEncounterRingOffsets[2][0]);
    EXPECT_EQ(copy.wanders[4].id, 32);
    EXPECT_EQ(copy.wanders[4].group, 2);
    EXPECT_EQ(copy.wanders[4].x, kEncounterRingOffsets[3][0]);
    EXPECT_EQ(copy.wanders[5].x, kEncounterRingOffsets[4][0]);
    // One scene group for the place, keyed system index * 256 + tag, running 0xC4 0x11.
    const sectors::ScenRecord* scene = scene_keyed(copy, 2);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->members, (std::vector<std::uint16_t>{31, 32, 33}));
    EXPECT_TRUE(scene->enabled);
    EXPECT_EQ(scene->header, (std::array<std::int16_t, 4>{2, 1, -1, -1}));
    EXPECT_EQ(scene->activate_section, 1);
    EXPECT_EQ(scene->deactivate_section, -1);
    EXPECT_EQ(copy.prog, (std::vector<std::uint8_t>{0x94, 0x01, 0, 0, 0xC4, 0x11, 0, 0, 0xA3, 2, 0, 0}));
}

TEST(RealSystemTables, ChangesAndMissingRecordsWriteNotes) {
    const std::vector<sectors::System> stock = test::session_test_records();
    universe::EncountersMod doc;
    universe::ModEncounterTable first = alpha_table("a/edit");
    first.taken_out = {21, 30, 31};  // 30 stands at another nav zone, 31 nowhere
    universe::ModStockChange change{22, 3, "TARSTYPE", "", "MER_AV", true};
    universe::ModStockChange same_pilot{21, 260, "DRAYTYPE", "TALMIL", "whatever", false};
    first.changes = {change, same_pilot};
    universe::ModEncounterTable second = alpha_table("b/edit");
    second.taken_out = {21};  // already taken out: counted again
    universe::ModEncounterTable unknown = alpha_table("c/edit");
    unknown.flight_index = 7;
    universe::ModEncounterTable mapped = alpha_table("d/edit");
    mapped.flight_index.reset();  // a table of another system kind: skipped without a note
    doc.tables = {first, second, unknown, mapped};

    const RealSystemEncounters result = add_real_system_encounters(stock, doc);
    EXPECT_EQ(result.counts.tables, 2u);
    EXPECT_EQ(result.counts.taken_out, 2u);
    EXPECT_EQ(result.counts.changed, 2u);
    EXPECT_EQ(result.counts.notes,
              (std::vector<std::string>{
                  "encounter table \"Corvane/Alpha#a/edit\": no stock record 30 at its nav zone",
                  "encounter table \"Corvane/Alpha#a/edit\": no stock record 31 at its nav zone",
                  "encounter table \"Corvane/Alpha#c/edit\": its system has no SECTORS.IFF record",
              }));
    const sectors::System& copy = *result.extensions.find(0);
    EXPECT_EQ(copy.wanders[1].variant, "TARSTYPE");
    EXPECT_EQ(copy.wanders[1].ship_class, "");
    EXPECT_EQ(copy.wanders[1].formation, 3);
    EXPECT_EQ(copy.wanders[1].cast_index, 2);
    EXPECT_EQ(copy.cast.back(), "MER_AV");
    EXPECT_EQ(copy.wanders[0].formation, 260 & 0xFF);
    EXPECT_EQ(copy.wanders[0].cast_index, stock[0].wanders[0].cast_index);
    EXPECT_EQ(copy.cast.size(), 3u);
    EXPECT_EQ(result.extensions.systems.size(), 1u);
}

TEST(RealSystemTables, SquadsAddedByAModAreNoStockRecords) {
    const std::vector<sectors::System> stock = test::session_test_records();
    universe::EncountersMod doc;
    universe::ModEncounterTable adds = alpha_table("a/raid");
    adds.rows = {test::encounter_row("DRAYTYPE", "TALMIL", "PIR_DP", 100)};
    universe::ModEncounterTable edits = alpha_table("b/edit");
    edits.taken_out = {31};
    doc.tables = {adds, edits};
    const RealSystemEncounters result = add_real_system_encounters(stock, doc);
    EXPECT_EQ(result.counts.notes,
              (std::vector<std::string>{"encounter table \"Corvane/Alpha#b/edit\": no stock record 31 at its nav zone"}));
}

TEST(RealSystemTables, FlightRecordHandsOutTheCopyOnlyWhenAsked) {
    std::vector<sectors::System> stock = test::session_test_records();
    universe::EncountersMod doc;
    universe::ModEncounterTable table = alpha_table("a/quiet");
    table.taken_out = {21};
    doc.tables = {table};
    const RealSystemEncounters result = add_real_system_encounters(stock, doc);

    EXPECT_EQ(flight_record(stock, result.extensions, 0, true), result.extensions.find(0));
    EXPECT_EQ(flight_record(stock, result.extensions, 0, false), &stock[0]);
    EXPECT_EQ(flight_record(stock, result.extensions, 1, true), &stock[1]);
    // Past the stock records nothing is read.
    EXPECT_EQ(flight_record(stock, result.extensions, 2, true), nullptr);
    EXPECT_EQ(flight_record(stock, result.extensions, 256, true), nullptr);
    EXPECT_EQ(result.extensions.find(256), nullptr);
    // An index past 255 is never looked up among the copies.
    RealSystemExtensions wrapped;
    wrapped.systems.emplace(0, stock[1]);
    EXPECT_EQ(wrapped.find(256), nullptr);
}

TEST(RealSystemTables, NoRealTablesGiveNothing) {
    const RealSystemEncounters result = add_real_system_encounters(test::session_test_records(), {});
    EXPECT_EQ(result.counts.tables + result.counts.squads_added + result.counts.taken_out + result.counts.changed, 0u);
    EXPECT_TRUE(result.counts.notes.empty());
    EXPECT_TRUE(result.extensions.systems.empty());
}

}  // namespace
}  // namespace voidhaul::game
