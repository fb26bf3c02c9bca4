#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/missions/mission.h"
#include "game/stock_records.h"
#include "game/universe/encounter_squad_writer.h"
#include "game/universe/session_universe_fixtures.h"

namespace voidhaul::game {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SharedProgSection, FindsOrAppendsTheFourByteSection) {
    const struct {
        const char* name;
        Bytes prog;
        std::int32_t section;
        Bytes after;
        std::int32_t again;  // asked once more: the first matching section
    } kCases[] = {
        {"empty program", {}, 0, {0xA3, 0x07, 0, 0}, 0},
        {"stray byte after a section", {0x11, 0x01, 0, 0, 0x05}, 2,
         {0x11, 0x01, 0, 0, 0x05, 0, 0, 0, 0xA3, 0x07, 0, 0}, 2},
        {"open even tail", {0x11, 0x01, 0, 0, 0x05, 0x06}, 2, {0x11, 0x01, 0, 0, 0x05, 0x06, 0, 0, 0xA3, 0x07, 0, 0}, 2},
        {"already there", {0x11, 0x01, 0, 0, 0xA3, 0x07, 0, 0, 0x12, 0x00, 0, 0}, 1,
         {0x11, 0x01, 0, 0, 0xA3, 0x07, 0, 0, 0x12, 0x00, 0, 0}, 1},
        {"last section with an open tail never matches", {0xA3, 0x07, 0, 0, 0x09}, 2,
         {0xA3, 0x07, 0, 0, 0x09, 0, 0, 0, 0xA3, 0x07, 0, 0}, 0},
        {"longer section with the same head", {0xA3, 0x07, 0x05, 0x05, 0, 0}, 1,
         {0xA3, 0x07, 0x05, 0x05, 0, 0, 0xA3, 0x07, 0, 0}, 1},
        {"other tag", {0xA3, 0x08, 0, 0}, 1, {0xA3, 0x08, 0, 0, 0xA3, 0x07, 0, 0}, 1},
        {"one byte", {0x42}, 1, {0x42, 0, 0, 0, 0xA3, 0x07, 0, 0}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes prog = c.prog;
        EXPECT_EQ(shared_prog_section(prog, 0xA3, 0x07), c.section);
        EXPECT_EQ(prog, c.after);
        // Asked again, a section answers and nothing is added.
        const Bytes once = prog;
        EXPECT_EQ(shared_prog_section(prog, 0xA3, 0x07), c.again);
        EXPECT_EQ(prog, once);
    }
}

universe::ModEncounterTable table_of(std::size_t rows) {
    universe::ModEncounterTable table;
    for (std::size_t i = 0; i < rows; ++i) {
        table.rows.push_back(test::encounter_row("SHIP" + std::to_string(i), "CLS", "PIL" + std::to_string(i),
                                                 static_cast<std::int32_t>(10 * (i + 1))));
    }
    return table;
}

sectors::System empty_system() {
    sectors::System system = test::stock_system(3, "Built");
    system.cast = {"PLAYER"};
    system.scenes.push_back({});
    return system;
}

TEST(WriteEncounterRows, NineRowsGoRoundTheRing) {
    sectors::System system = empty_system();
    const universe::ModEncounterTable table = table_of(9);
    ASSERT_EQ(write_encounter_rows(system, 3, 20, 0, table, false), 9u);
    ASSERT_EQ(system.wanders.size(), 9u);
    const std::size_t slots[] = {0, 1, 2, 3, 4, 5, 6, 7, 0};
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const sectors::WandRecord& w = system.wanders[k];
        const auto& ring = kEncounterRingOffsets[slots[k]];
        EXPECT_EQ(w.x, ring[0]);
        EXPECT_EQ(w.y, ring[1]);
        EXPECT_EQ(w.z, ring[2]);
        EXPECT_EQ(w.id, 1 + k);
        EXPECT_EQ(w.group, 0);
        EXPECT_EQ(w.sphere, 20);
        EXPECT_EQ(w.system, 3);
        EXPECT_EQ(w.cast_index, 1 + k);  // after "PLAYER"
        EXPECT_EQ(system.cast[w.cast_index], "PIL" + std::to_string(k));
        EXPECT_EQ(w.prog_sections, (std::array<std::int16_t, 4>{-1, -1, -1, 0}));
    }
    EXPECT_EQ(system.scenes[0].members, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(system.prog, (Bytes{0xA3, 20, 0, 0}));
}

TEST(WriteEncounterRows, RowFieldsAndLowBytes) {
    sectors::System system = empty_system();
    universe::ModEncounterTable table;
    universe::ModEncounterShip row = test::encounter_row("DRAYTYPE", "", "MER_DP", 300, 260);
    row.strike_player = true;
    row.faction_key = "haven/wardens";
    row.faction_name = "Wardens";
    table.rows = {row, row};  // the same pilot twice: listed twice
    write_encounter_rows(system, 7, 21, 0, table, false);
    const sectors::WandRecord& w = system.wanders[0];
    EXPECT_EQ(w.threshold, 300 & 0xFF);
    EXPECT_EQ(w.formation, 260 & 0xFF);
    EXPECT_EQ(w.variant, "DRAYTYPE");
    EXPECT_EQ(w.ship_class, "");
    EXPECT_EQ(w.ship_flag, 1);
    EXPECT_EQ(w.skip, 0);
    EXPECT_EQ(w.comm_text, "haven/wardens");
    EXPECT_EQ(w.comm_extra, "Wardens");
    EXPECT_EQ(system.cast, (std::vector<std::string>{"PLAYER", "MER_DP", "MER_DP"}));
}

TEST(WriteEncounterRows, RecordNumbersRollTablesAndRingContinue) {
    sectors::System system = empty_system();
    // Squads at the tag and a scene member beyond every record number.
    system.wanders = {test::wand(4, 21, 50), test::wand(9, 22, 50, 3)};
    system.scenes[0].members = {12};
    const universe::ModEncounterTable table = table_of(2);

    EXPECT_EQ(write_encounter_rows(system, 3, 21, 0, table, true), 2u);
    EXPECT_EQ(system.wanders[2].id, 13);
    EXPECT_EQ(system.wanders[3].id, 14);
    EXPECT_EQ(system.wanders[2].group, 1);  // the stock squad at 21 has roll table 0
    EXPECT_EQ(system.wanders[2].x, kEncounterRingOffsets[1][0]);  // one squad stood there

    // A second table at the same tag: next roll table, numbers and slots; the section is shared.
    const Bytes prog = system.prog;
    write_encounter_rows(system, 3, 21, 0, table, true);
    EXPECT_EQ(system.wanders[4].id, 15);
    EXPECT_EQ(system.wanders[4].group, 2);
    EXPECT_EQ(system.wanders[4].x, kEncounterRingOffsets[3][0]);
    EXPECT_EQ(system.prog, prog);
    EXPECT_EQ(system.wanders[4].prog_sections[3], system.wanders[2].prog_sections[3]);
}

TEST(WriteEncounterRows, FirstTableFlagAtAnEmptyTag) {
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        sectors::System system = empty_system();
        write_encounter_rows(system, 3, 20, 0, table_of(1), first);
        EXPECT_EQ(system.wanders[0].group, first ? 1 : 0);
    }
}

TEST(WriteEncounterRows, TableWithoutRowsOnlyMakesTheSection) {
    sectors::System system = empty_system();
    system.prog = {0x11, 0x01, 0, 0, 0x05};
    EXPECT_EQ(write_encounter_rows(system, 3, 20, 0, table_of(0), true), 0u);
    EXPECT_TRUE(system.wanders.empty());
    EXPECT_EQ(system.cast.size(), 1u);
    EXPECT_TRUE(system.scenes[0].members.empty());
    EXPECT_EQ(system.prog, (Bytes{0x11, 0x01, 0, 0, 0x05, 0, 0, 0, 0xA3, 20, 0, 0}));
    EXPECT_EQ(mission::prog_section_starts(system.prog).size(), 3u);
}

}  // namespace
}  // namespace voidhaul::game
