#include "formats/saves/savegame_layout.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;

TEST(SaveLayout, ChunkTableEndsAtTheFirstWrongMarker) {
    EXPECT_TRUE(read_header_offset_table(Bytes(7, 0)).empty());
    const Bytes one = {8, 0, 0, 0, 0x34, 0x12, 0x00, 0xE0};
    EXPECT_EQ(read_header_offset_table(one), (std::vector<std::uint16_t>{0x1234}));
    ByteWriter w;
    w.u32_le(0).u16_le(16).u16_le(0xE000).u16_le(20).u16_le(0xE100).u16_le(24).u16_le(0xE000).fill(8);
    EXPECT_EQ(read_header_offset_table(w.data()), (std::vector<std::uint16_t>{16}));
}

TEST(SaveLayout, BuiltSaveHasTheStockTable) {
    fixtures::SaveSpec spec;
    spec.missions.push_back({"CARRY", fixtures::write_mission({})});
    const auto layout = fixtures::build_save_layout(spec);
    const auto table = read_header_offset_table(layout.bytes);
    ASSERT_EQ(table.size(), 11u);
    EXPECT_TRUE(table_qualifies(table));
    for (std::size_t k = 0; k < table.size(); ++k) EXPECT_EQ(table[k], layout.offsets[k]);
    EXPECT_FALSE(table_qualifies(std::vector<std::uint16_t>(10)));
    EXPECT_FALSE(table_qualifies(std::vector<std::uint16_t>(7)));
}

TEST(SaveLayout, FindsTheRecordsOfABuiltSave) {
    fixtures::SaveSpec spec;
    spec.ship.credits = 1234;
    const auto layout = fixtures::build_save_layout(spec);
    const auto fite = find_fite_form(layout.bytes);
    ASSERT_TRUE(fite);
    EXPECT_EQ(fite->form_type, "FITE");
    EXPECT_EQ(fite->data_offset, layout.offsets[6] + 12 + 12);
    const auto play = find_top_form(layout.bytes, "PLAY");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->data_offset, layout.offsets[3] + 12);
    const auto ssss = find_top_form(layout.bytes, "SSSS");
    ASSERT_TRUE(ssss);
    EXPECT_EQ(ssss->data_offset, layout.offsets[5] + 12);
    EXPECT_FALSE(find_top_form(layout.bytes, "NONE"));
}

TEST(SaveLayout, ShipRecordBefore350IsNotFoundUnlessPadded) {
    const Bytes record = fixtures::ship_record({});
    Bytes early = record;
    early.resize(400, 0);  // long enough for the scan, but the record starts at 0
    EXPECT_FALSE(find_fite_form(early));
    const Bytes padded = pad_for_ship_state_scan(record);
    ASSERT_EQ(padded.size(), 350 + record.size());
    const auto fite = find_fite_form(padded);
    ASSERT_TRUE(fite);
    EXPECT_EQ(fite->data_offset, 350u + 24u);
    EXPECT_EQ(pad_for_ship_state_scan(Bytes{}), Bytes(350, 0));
}

TEST(SaveLayout, FirstFiteAmongTheRealChildrenCounts) {
    const fixtures::IffNode real = fixtures::iff_form(
        "REAL", {fixtures::iff_chunk("JUNK", Bytes{1, 2}), fixtures::ship_fite({}), fixtures::iff_form("FITE", {})});
    const Bytes padded = pad_for_ship_state_scan(fixtures::write_iff(real));
    const auto fite = find_fite_form(padded);
    ASSERT_TRUE(fite);
    EXPECT_EQ(fite->data_offset, 350u + 12 + 10 + 12);
}

TEST(SaveLayout, BrokenRealHeaderAheadOfTheRecordHidesIt) {
    // FORM, a size too small for a form type, then REAL: found by the scan, but not a form.
    ByteWriter decoy;
    decoy.str("FORM").u32_be(2).str("REAL");
    const Bytes padded = pad_for_ship_state_scan(fixtures::concat({decoy.data(), fixtures::ship_record({})}));
    EXPECT_FALSE(find_fite_form(padded));
}

TEST(SaveLayout, TopFormScanStartsAt40) {
    ByteWriter w;
    w.fill(8).str("FORM").u32_be(4).str("SSSS").fill(40);
    EXPECT_FALSE(find_top_form(w.data(), "SSSS"));
    ByteWriter late;
    late.fill(40).str("FORM").u32_be(4).str("SSSS");
    EXPECT_TRUE(find_top_form(late.data(), "SSSS"));
    EXPECT_FALSE(find_top_form(fixtures::truncated(late.data(), 51), "SSSS"));
}

// A carried mission whose bytes hold whole REAL, PLAY and SSSS forms comes before the real
// ones; the chunk table says where the missions end, so the decoys are never taken.
TEST(SaveLayout, MissionBytesAreNeverTakenForTopForms) {
    fixtures::MissionSpec mission = fixtures::mission_with_save_markers();
    fixtures::ShipSpec decoy_ship;
    decoy_ship.credits = 999;
    mission.extra_mssn = {fixtures::ship_real(fixtures::ship_fite(decoy_ship)),
                          fixtures::iff_form("SSSS", {fixtures::iff_chunk("SECT", Bytes{9, 9})})};
    fixtures::SaveSpec spec;
    spec.missions.push_back({"DECOY", fixtures::write_mission(mission)});
    spec.route_remaining = std::vector<std::array<std::uint8_t, 2>>{{1, 2}};
    const auto layout = fixtures::build_save_layout(spec);
    const auto& b = layout.bytes;
    const std::string text(b.begin(), b.end());
    const std::size_t decoy = text.find("REAL");
    ASSERT_NE(decoy, std::string::npos);
    // The decoy lies inside the mission and inside the ship record scan's range.
    ASSERT_GE(decoy, 358u);
    ASSERT_LT(decoy, layout.offsets[5]);
    ASSERT_LT(text.find("SSSS"), layout.offsets[5]);
    ASSERT_LT(text.find("PLAY"), layout.offsets[5]);

    const auto fite = find_fite_form(layout.bytes);
    ASSERT_TRUE(fite);
    EXPECT_GT(fite->data_offset, layout.offsets[8]);
    const auto ssss = find_top_form(layout.bytes, "SSSS");
    ASSERT_TRUE(ssss);
    EXPECT_EQ(ssss->data_offset, layout.offsets[7] + 12);
    const auto play = find_top_form(layout.bytes, "PLAY");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->data_offset, layout.offsets[5] + 12);
}

TEST(SaveLayout, SaveTextsKeepInnerZeros) {
    const Bytes field = {'A', 'B', 0, 'C', 0, 0, 0};
    EXPECT_EQ(read_save_text(field, 0, 7), std::string("AB\0C", 4));
    EXPECT_EQ(read_save_text(Bytes(18, 0), 0, 18), "");
    EXPECT_EQ(read_save_text(field, 5, 10), "");
    EXPECT_EQ(read_save_text(field, 50, 10), "");
}

}  // namespace
}  // namespace voidhaul::savegame
