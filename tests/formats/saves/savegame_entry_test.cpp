#include "formats/saves/savegame_entry.h"

#include "formats/saves/savegame_bases.h"
#include "formats/saves/savegame_layout.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using Legs = std::vector<std::array<std::uint8_t, 2>>;

// A mission that reads, and one whose form is a MSSN without its TEXT (not a mission).
Bytes good_mission() {
    fixtures::MissionSpec spec = fixtures::mission_with_save_markers();
    fixtures::ShipSpec decoy;
    decoy.credits = 1;
    // Whole forms a naive scan would take for the save's own.
    spec.extra_mssn = {fixtures::ship_real(fixtures::ship_fite(decoy)),
                       iff_form("PLAY", {iff_chunk("SCOR", Bytes(18, 0x7F)), iff_chunk("KILL", Bytes(18, 0x7F))}),
                       iff_form("SSSS", {iff_chunk("SECT", Bytes{7, 7, 7, 7})})};
    return fixtures::write_mission(spec);
}

Bytes unparsable_mission() {
    fixtures::MissionSpec spec;
    spec.text.reset();
    spec.pay = 500;
    return fixtures::write_mission(spec);
}

fixtures::SaveSpec full_spec() {
    fixtures::SaveSpec s;
    s.hull_word = 2;
    s.base_code = 17;
    s.missions_to_date = 31;
    s.mercenaries_guild = 1;
    s.merchants_guild = 0;
    s.drone_ambush = 1;
    s.plot_name = "S3MBLAH";
    s.plot_flags = 0x21;
    s.missions = {{"GOODONE", good_mission()}, {"BROKEN", unparsable_mission()}};
    s.standings = fixtures::FactionArray{100, -20, 3, -400, 5, -6, 7, 8, -9};
    s.kills = fixtures::FactionArray{5, 1, 0, 3, 0, 2, 7, 1, 4};
    s.flag_base_code = 17;
    s.rumour = 1;
    s.mission_flags = {1, 0, 2};
    s.route_remaining = Legs{{3, 4}, {4, 9}};
    s.route_original = Legs{{1, 3}, {3, 4}, {4, 9}};
    s.ship.guns = {{3, 1, 0}};
    s.ship.credits = 41000;
    s.ship.cargo = {{5, 20, 0}};
    s.ship.scanner = 63;
    s.ship.shield_generator = 91;
    s.pilot_name = "Ansel Perroquin";
    s.callsign = "Ferrule";
    return s;
}

TEST(SaveEntry, ReadsASaveWithTwoCarriedMissions) {
    const Bytes bytes = fixtures::build_save(full_spec());
    const auto e = read_save_entry(bytes);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->name.empty());
    EXPECT_EQ(e->bytes, bytes);
    EXPECT_EQ(e->pilot_name, "Ansel Perroquin");
    EXPECT_EQ(e->callsign, "Ferrule");
    EXPECT_EQ(e->base_code, 17);
    EXPECT_EQ(e->hull, HullClass::dazivazaz);
    EXPECT_TRUE(e->drone_ambush_off);
    EXPECT_TRUE(e->mercenaries_guild);
    EXPECT_FALSE(e->merchants_guild);
    EXPECT_EQ(e->missions_to_date, std::optional<std::int32_t>(31));
    EXPECT_EQ(e->plot_mission, (PlotMission{"S3MBLAH", 0x21}));
    EXPECT_EQ(e->mission_flags.size(), 256u);
    EXPECT_EQ(e->mission_flags[2], 2);
    EXPECT_TRUE(e->rumour_brushed_off);

    // Ship.
    EXPECT_EQ(e->guns, (std::vector<GunMount>{{3, 1, 0}}));
    EXPECT_EQ(e->credits, std::optional<Credits>(41000));
    ASSERT_EQ(e->cargo.size(), 1u);
    EXPECT_EQ(e->cargo[0].name, "Iron");
    EXPECT_EQ(e->scanner, (Scanner{ScannerType::hunter, 1}));
    EXPECT_EQ(e->shield_tier, std::optional<std::uint8_t>(2));
    EXPECT_FALSE(e->engine_level);  // row 0 is no upgrade level

    // Missions: the unparsable one is dropped from both lists.
    ASSERT_EQ(e->missions.size(), 1u);
    ASSERT_EQ(e->mission_blobs.size(), 1u);
    EXPECT_EQ(e->mission_blobs[0].name, "GOODONE");
    EXPECT_EQ(e->mission_blobs[0].blob, good_mission());
    EXPECT_EQ(e->missions[0].text, fixtures::mission_with_save_markers().text.value());

    // Route, standings and kills come from the save's own forms, not the mission's decoys.
    EXPECT_EQ(e->route_waypoints_remaining, std::optional<std::uint32_t>(2));
    EXPECT_EQ(e->route_legs, (std::vector<mission::JumpInfo>{{3, 4}, {4, 9}}));
    EXPECT_EQ(read_vorrakin_route_original_legs(bytes), (std::vector<mission::JumpInfo>{{1, 3}, {3, 4}, {4, 9}}));
    EXPECT_EQ(e->faction_reputation, (FactionValues{100, -20, 3, -400, 5, -6, 7, 8, -9}));
    EXPECT_EQ(e->faction_kills, (FactionValues{5, 1, 0, 3, 0, 2, 7, 1, 4}));
    ASSERT_EQ(e->kill_breakdown.size(), 7u);
    EXPECT_EQ(e->kill_breakdown[3], (KillEntry{"Vorrakin", 3, -400, true}));
    EXPECT_EQ(e->kill_breakdown[6], (KillEntry{"Purist", 4, -9, true}));
    EXPECT_EQ(e->kill_breakdown[0], (KillEntry{"Merchant", 5, 100, false}));
    EXPECT_EQ(e->kills_to_date, std::optional<std::uint32_t>(5 + 1 + 0 + 3 + 0 + 2 + 4));
}

TEST(SaveEntry, BlobsOfEveryCarriedMissionAreListed) {
    fixtures::SaveSpec s = full_spec();
    s.missions.push_back({"NOTMSSN", fixtures::write_iff(iff_form("XXXX", {iff_chunk("TEXT", "x")}))});
    const Bytes bytes = fixtures::build_save(s);
    const auto blobs = read_non_plot_mission_blobs(bytes);
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(blobs[0].name, "GOODONE");
    EXPECT_EQ(blobs[1].name, "BROKEN");
    EXPECT_EQ(blobs[1].blob, unparsable_mission());
}

TEST(SaveEntry, MissionStoredWithoutItsPadByteEndsAtTheNextChunk) {
    fixtures::SaveSpec s = full_spec();
    // Its last chunk has an odd size, so the stored form is one byte shorter than it declares.
    const Bytes stored = fixtures::stored_form(iff_form("MSSN", {iff_chunk("TEXT", "odd")}));
    s.missions = {{"ODDONE", stored}};
    const auto blobs = read_non_plot_mission_blobs(fixtures::build_save(s));
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_EQ(blobs[0].blob, stored);
}

TEST(SaveEntry, TinyFiles) {
    EXPECT_FALSE(read_save_entry(Bytes(32, 'x')));
    EXPECT_FALSE(read_save_entry(Bytes{}));
    // 33 bytes with a one-entry table: name and callsign from the last 33 bytes.
    ByteWriter w;
    w.u32_le(33).u16_le(8).u16_le(0xE000);
    w.str("ABCDEFGHIJKLMNOPQRSTUVWXY");
    ASSERT_EQ(w.size(), 33u);
    const auto e = read_save_entry(w.data());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->pilot_name, std::string("\x21\0\0\0\x08\0\0\xE0" "ABCDEFGHIJ", 18));
    EXPECT_EQ(e->callsign, "KLMNOPQRSTUVWXY");
    EXPECT_EQ(e->mission_flags, std::vector<std::uint8_t>(256, 0));
    EXPECT_TRUE(e->missions.empty());
    EXPECT_FALSE(e->faction_reputation);
    EXPECT_FALSE(e->credits);
    // Too short for its own table plus the status block.
    ByteWriter table_only;
    table_only.u32_le(0);
    for (int i = 0; i < 9; ++i) table_only.u16_le(0).u16_le(0xE000);
    table_only.fill(2);
    EXPECT_FALSE(read_pilot_header(table_only.data()));
}

TEST(SaveEntry, EvenTableHasNoFlagsOrMissionsButFindsThePlayForm) {
    fixtures::SaveSpec s = full_spec();
    s.missions.resize(1);
    auto chunks = fixtures::save_chunks(s);
    // An empty twelfth chunk: the name and callsign still end the file. The PLAY form is found
    // at its chunk start, past the decoy PLAY form in the mission's text.
    chunks.push_back(Bytes{});
    const Bytes bytes = fixtures::join_save(chunks).bytes;
    ASSERT_EQ(read_header_offset_table(bytes).size(), 12u);
    EXPECT_EQ(read_mission_flags(bytes), std::vector<std::uint8_t>(256, 0));
    EXPECT_TRUE(read_non_plot_mission_blobs(bytes).empty());
    EXPECT_FALSE(read_rumour_brushed_off(bytes));
    EXPECT_EQ(read_faction_kills(bytes), (FactionValues{5, 1, 0, 3, 0, 2, 7, 1, 4}));
    const auto e = read_save_entry(bytes);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->callsign, "Ferrule");
}

TEST(SaveEntry, StatusBlockValues) {
    const struct {
        const char* name;
        std::int16_t hull;
        std::uint8_t merc, merch, drone;
        HullClass expected_hull;
        bool merc_member, merch_member, drone_off;
    } kCases[] = {
        {"hull 4", 4, 1, 1, 0, HullClass::none, true, true, false},
        {"hull -1", -1, 0, 0, 1, HullClass::none, false, false, true},
        {"hull 0, guild 2, drone 3", 0, 2, 3, 3, HullClass::dozeva, false, true, true},
        {"hull 3", 3, 0, 0, 2, HullClass::zadave, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fixtures::SaveSpec s;
        s.hull_word = c.hull;
        s.mercenaries_guild = c.merc;
        s.merchants_guild = c.merch;
        s.drone_ambush = c.drone;
        const Bytes b = fixtures::build_save(s);
        EXPECT_EQ(classify_hull(b), c.expected_hull);
        EXPECT_EQ(read_guild_memberships(b), (GuildMemberships{c.merc_member, c.merch_member}));
        EXPECT_EQ(read_quennari_drone_ambush_off(b), c.drone_off);
    }
}

TEST(SaveEntry, MissionsCountAndPlotField) {
    fixtures::SaveSpec s;
    s.missions_to_date = -1;  // 0xFFFF
    s.plot_flags = 9;
    const Bytes b = fixtures::build_save(s);
    EXPECT_EQ(read_missions_to_date(b), std::optional<std::int32_t>(-1));
    EXPECT_EQ(read_active_plot_mission(b), (PlotMission{"", 9}));
    s.plot_name = "NINECHARS";
    EXPECT_EQ(read_active_plot_mission(fixtures::build_save(s))->name, "NINECHARS");
}

TEST(SaveEntry, PlayFormVariants) {
    const struct {
        const char* name;
        std::optional<fixtures::FactionArray> standings, kills;
        std::vector<fixtures::IffNode> extra;
        bool has_standings, has_kills;
    } kCases[] = {
        {"kills only", std::nullopt, fixtures::FactionArray{1}, {}, false, true},
        {"short SCOR", std::nullopt, fixtures::FactionArray{1}, {iff_chunk("SCOR", Bytes(16, 1))}, false, true},
        {"both", fixtures::FactionArray{}, fixtures::FactionArray{}, {}, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        fixtures::SaveSpec s;
        s.standings = c.standings;
        s.kills = c.kills;
        s.extra_play = c.extra;
        const Bytes b = fixtures::build_save(s);
        EXPECT_EQ(read_faction_reputation(b).has_value(), c.has_standings);
        EXPECT_EQ(read_faction_kills(b).has_value(), c.has_kills);
        EXPECT_EQ(read_kill_breakdown(b).empty(), !(c.has_standings && c.has_kills));
        EXPECT_EQ(read_kills_to_date(b).has_value(), c.has_standings && c.has_kills);
    }
}

TEST(SaveEntry, QuennariKillsHaveNoRow) {
    fixtures::SaveSpec s;
    s.kills = fixtures::FactionArray{5, 0, 0, 3, 0, 0, 7, 0, 0};
    EXPECT_EQ(read_kills_to_date(fixtures::build_save(s)), std::optional<std::uint32_t>(8));
    const auto rows = build_kill_breakdown(fixtures::FactionArray{}, fixtures::FactionArray{-1, 0, 1});
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[0].negative_standing);
    EXPECT_FALSE(rows[1].negative_standing);
    EXPECT_EQ(rows[5].name, "Pirate");
}

TEST(SaveEntry, OddRouteChunk) {
    fixtures::SaveSpec s;
    s.route_remaining = Legs{};
    auto chunks = fixtures::save_chunks(s);
    chunks[5] = fixtures::stored_form(iff_form("SSSS", {iff_chunk("SECT", Bytes{1, 2, 3, 4, 5})}));
    const Bytes b = fixtures::join_save(chunks).bytes;
    EXPECT_EQ(read_vorrakin_route_remaining_legs(b), (std::vector<mission::JumpInfo>{{1, 2}, {3, 4}}));
    EXPECT_EQ(read_vorrakin_route_waypoints_remaining(b), std::optional<std::uint32_t>(2));
    EXPECT_TRUE(read_vorrakin_route_original_legs(b).empty());
    fixtures::SaveSpec none;
    EXPECT_FALSE(read_vorrakin_route_waypoints_remaining(fixtures::build_save(none)));
}

TEST(SaveEntry, SaveWithoutShipRecordStillReads) {
    fixtures::SaveSpec s;
    s.ship_bytes = Bytes(20, 0);
    s.ship.credits = 5;
    const auto e = read_save_entry(fixtures::build_save(s));
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->credits);
    EXPECT_TRUE(e->guns.empty());
    EXPECT_FALSE(e->has_afterburner);
    EXPECT_FALSE(e->armor_type);
    EXPECT_EQ(e->pilot_name, "Kel Marrow");
}

TEST(SaveEntry, ExpansionTempleCodes) {
    fixtures::SaveSpec s;
    s.base_code = 59;
    s.flag_base_code = 60;
    const auto e = read_save_entry(fixtures::build_save(s));
    ASSERT_TRUE(e);
    EXPECT_STREQ(base_name(static_cast<std::uint8_t>(e->base_code), true), "Ilvenna");
    EXPECT_STREQ(base_name(60, true), "Ilvenna");
}

// Every carried-mission slot points at the first mission, whose form claims to run to the end
// of the file, and the chunk after each slot starts far behind it. Each blob stops at the
// table's next start, and all of them together copy no more than the file holds: each slot
// copied the whole tail before (a 256 KB save took 125 s and 1.6 GB).
TEST(SaveEntry, SlotsSharingOneMissionCopyNoMoreThanTheFile) {
    fixtures::SaveSpec s = full_spec();
    s.missions.assign(32, {"SHARED", unparsable_mission()});
    fixtures::SaveLayout layout = fixtures::build_save_layout(s);
    Bytes& b = layout.bytes;
    const std::size_t n_entries = layout.offsets.size();
    const std::size_t shared = layout.offsets[4];
    const std::size_t far = layout.offsets[n_entries - 2];  // the pilot name chunk
    const std::uint32_t to_end = static_cast<std::uint32_t>(b.size() - shared - 8);
    for (int k = 0; k < 4; ++k) b[shared + 4 + k] = static_cast<std::uint8_t>(to_end >> (24 - 8 * k));
    auto set_entry = [&](std::size_t k, std::size_t offset) {
        b[4 + 4 * k] = static_cast<std::uint8_t>(offset);
        b[5 + 4 * k] = static_cast<std::uint8_t>(offset >> 8);
    };
    for (std::size_t i = 0; i < 32; ++i) {
        set_entry(4 + 2 * i, shared);
        if (i > 0) set_entry(3 + 2 * i, far);
    }
    const auto blobs = read_non_plot_mission_blobs(b);
    ASSERT_FALSE(blobs.empty());
    EXPECT_EQ(blobs[0].blob.size(), far - shared);
    std::size_t copied = 0;
    for (const auto& blob : blobs) copied += blob.blob.size();
    EXPECT_LE(copied, b.size());
    EXPECT_TRUE(read_save_entry(b));

    // A slot whose next chunk starts before it holds nothing to read.
    set_entry(5, shared - 1);
    const auto after = read_non_plot_mission_blobs(b);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0].blob.size(), far - shared);  // now the second slot's
}

TEST(SaveEntry, TableThatPointsOutsideTheFile) {
    auto chunks = fixtures::save_chunks(full_spec());
    auto layout = fixtures::join_save(chunks);
    Bytes b = layout.bytes;
    // Point the first mission's, the PLAY form's and the flag block's entries past the end.
    for (std::size_t entry : {4u, 7u, 8u}) {
        b[4 + 4 * entry] = 0xFF;
        b[5 + 4 * entry] = 0xFF;
    }
    const auto e = read_save_entry(b);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->faction_kills);
    EXPECT_EQ(e->mission_flags, std::vector<std::uint8_t>(256, 0));
    EXPECT_TRUE(e->missions.empty());
    EXPECT_EQ(e->credits, std::optional<Credits>(41000));
}

TEST(SaveEntry, EveryPrefixReadsWithoutFault) {
    const Bytes whole = fixtures::build_save(full_spec());
    EXPECT_TRUE(read_save_entry(whole));
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const auto e = read_save_entry(fixtures::truncated(whole, cut));
        if (cut <= 32) {
            EXPECT_FALSE(e) << cut;
        }
    }
}

}  // namespace
}  // namespace voidhaul::savegame
