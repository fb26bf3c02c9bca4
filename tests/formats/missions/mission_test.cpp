#include "formats/missions/mission.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/mission_writer.h"
#include "support/alloc/allocation_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::mission {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::MissionParticipant;
using fixtures::MissionScene;
using fixtures::MissionSpec;
using fixtures::write_iff;
using fixtures::write_mission;

MissionParticipant player_participant(std::int16_t objective_section) {
    MissionParticipant p;
    p.id = 0;
    p.ship_class = "TARSUS";
    p.cast_index = 0;
    p.objective_section = objective_section;
    p.active = 1;
    return p;
}

MissionSpec full_spec() {
    MissionSpec spec;
    spec.text = "Take 12 tons of grain to the refinery.";
    spec.pay = 0x00012345;
    spec.cargo = std::array<std::uint8_t, 3>{17, 4, 12};
    spec.type_bytes = {0xAA, 0x00, 0x55};
    spec.jump = std::array<std::uint8_t, 2>{6, 9};
    spec.script = true;
    spec.cast = {"PLAYER", "PIRATE1"};
    spec.flags = {0x01, 0x00, 0x34, 0x12};
    // Section 0: 05 01, 00 00. Section 1 (objectives): 10 01, 09 05, 11 02, 00 00.
    spec.prog = {0x05, 0x01, 0x00, 0x00, 0x10, 0x01, 0x09, 0x05, 0x11, 0x02, 0x00, 0x00};
    spec.participants.push_back(player_participant(1));
    MissionParticipant pirate;
    pirate.id = 7;
    pirate.variant = "MK2";
    pirate.ship_class = "DEMON";
    pirate.cast_index = 1;
    pirate.nav_point = 3;
    pirate.system = 42;
    pirate.undecoded = {0xE1, 0xE2, 0xE3};
    pirate.x = 1000;
    pirate.y = -2000;
    pirate.z = 8388607;
    pirate.heading = 270;
    pirate.active = 5;
    pirate.create_section = 0;
    pirate.tick_section = -1;
    pirate.destroy_section = 2;
    pirate.objective_section = -7;
    spec.participants.push_back(pirate);
    MissionScene scene;
    scene.enabled = 1;
    scene.nav_point = 3;
    scene.system = 42;
    scene.activate_section = 0;
    scene.tick_section = -1;
    scene.deactivate_section = 2;
    scene.members = {7, 0x1234};
    spec.scenes.push_back(scene);
    spec.scenes.push_back(MissionScene{0, 255, 255, -1, -1, -1, {}});
    return spec;
}

TEST(MissionRead, ReadsEveryChunkOfAStockMission) {
    const MissionSpec spec = full_spec();
    const auto m = read_mission(write_mission(spec));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, "Take 12 tons of grain to the refinery.");
    EXPECT_EQ(m->pay, 0x00012345u);
    EXPECT_EQ(m->cargo, (CargoInfo{17, 4, 12}));
    EXPECT_EQ(m->jump, (JumpInfo{6, 9}));
    EXPECT_EQ(m->type_bytes, (std::vector<std::uint8_t>{0xAA, 0x00, 0x55}));
    ASSERT_EQ(m->cast.size(), 2u);
    EXPECT_EQ(m->cast[0].name, "PLAYER");
    EXPECT_EQ(m->cast[1].name, "PIRATE1");
    EXPECT_EQ(m->flags, spec.flags);
    EXPECT_EQ(flag_words(m->flags), (std::vector<std::uint16_t>{1, 0x1234}));
    EXPECT_EQ(m->prog, spec.prog);
    EXPECT_TRUE(m->has_script);

    ASSERT_EQ(m->participants.size(), 2u);
    const Participant& p = m->participants[1];
    const Bytes record = fixtures::participant_record(spec.participants[1]);
    EXPECT_EQ(Bytes(p.raw.begin(), p.raw.end()), record);
    EXPECT_EQ(p.raw[22], 0xE1);
    EXPECT_EQ(p.raw[26], 0xE2);
    EXPECT_EQ(p.raw[30], 0xE3);
    EXPECT_EQ(p.id, 7);
    EXPECT_EQ(p.variant, "MK2");
    EXPECT_EQ(p.ship_class, "DEMON");
    EXPECT_EQ(p.cast_index, 1);
    EXPECT_EQ(p.nav_point, 3);
    EXPECT_EQ(p.system, 42);
    EXPECT_EQ(p.position, (Position{1000, -2000, 8388607}));
    EXPECT_EQ(p.heading, 270);
    EXPECT_TRUE(p.active);
    EXPECT_EQ(p.create_section, 0);
    EXPECT_EQ(p.tick_section, -1);
    EXPECT_EQ(p.destroy_section, 2);
    EXPECT_EQ(p.objective_section, -7);
    EXPECT_EQ(m->participants[0].variant, "");
    EXPECT_EQ(m->participants[0].objective_section, 1);

    ASSERT_EQ(m->objectives.size(), 2u);
    EXPECT_EQ(m->objectives[0], (ProgObjective{0x10, 1, 5}));
    EXPECT_EQ(m->objectives[1], (ProgObjective{0x11, 2, kNoNav}));

    ASSERT_EQ(m->scenes.size(), 2u);
    EXPECT_EQ(m->scenes[0].header, (std::array<std::uint8_t, 9>{1, 3, 42, 0, 0, 0xFF, 0xFF, 2, 0}));
    EXPECT_EQ(m->scenes[0].members, (std::vector<std::uint16_t>{7, 0x1234}));
    EXPECT_EQ(m->scenes[1].header, (std::array<std::uint8_t, 9>{0, 255, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(m->scenes[1].members.empty());
}

TEST(MissionRead, ChunksInAnyOrderFirstOfATagWinsOthersSkipped) {
    ByteWriter pay1, pay2;
    pay1.u32_le(500);
    pay2.u32_le(900);
    const Bytes file = write_iff(iff_form(
        "MSSN", {
                    iff_chunk("ZZZZ", Bytes{1, 2, 3}),
                    iff_form("SCRP", {iff_chunk("CAST", Bytes(8, 'A')), iff_chunk("CAST", Bytes(16, 'B')),
                                      iff_chunk("SCEN", Bytes(9, 1)),  // outside PLAY: not a scene
                                      iff_form("PLAY", {iff_chunk("SCEN", Bytes(11, 2)), iff_chunk("JUNK", Bytes(9, 3)),
                                                        iff_chunk("SCEN", Bytes(9, 4))}),
                                      iff_form("PLAY", {iff_chunk("SCEN", Bytes(9, 5))})}),
                    iff_chunk("PAYS", pay1.take()),
                    iff_chunk("TEXT", "first"),
                    iff_chunk("TEXT", "second"),
                    iff_chunk("PAYS", pay2.take()),
                    iff_chunk("CAST", Bytes(8, 'C')),  // script chunks count only inside SCRP
                    iff_form("SCRP", {iff_chunk("FLAG", Bytes{9, 9})}),
                }));
    const auto m = read_mission(file);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, "first");
    EXPECT_EQ(m->pay, 500u);
    ASSERT_EQ(m->cast.size(), 1u);
    EXPECT_EQ(m->cast[0].name, "AAAAAAAA");
    EXPECT_TRUE(m->flags.empty());
    ASSERT_EQ(m->scenes.size(), 2u);
    EXPECT_EQ(m->scenes[0].header[0], 2);
    EXPECT_EQ(m->scenes[0].members, (std::vector<std::uint16_t>{0x0202}));
    EXPECT_EQ(m->scenes[1].header[0], 4);
}

TEST(MissionRead, NotAMissionGivesNothing) {
    MissionSpec other_form;
    other_form.form_type = "MSSX";
    MissionSpec no_text;
    no_text.text.reset();
    MissionSpec empty_text_then_full;
    empty_text_then_full.replace["TEXT"] = {};
    empty_text_then_full.extra_mssn.push_back(iff_chunk("TEXT", "later"));
    const Bytes mission = write_mission(MissionSpec{});
    const struct {
        const char* name;
        Bytes in;
    } cases[] = {
        {"empty buffer", {}},
        {"shorter than a header", fixtures::bytes_of("FORM\0\0\0")},
        {"plain chunk first", fixtures::concat({write_iff(iff_chunk("TEXT", "x")), mission})},
        {"other form type", write_mission(other_form)},
        {"form too short for its type", fixtures::bytes_of(std::string("FORM\0\0\0\x02MS", 10))},
        {"no TEXT", write_mission(no_text)},
        {"empty TEXT before a full one", write_mission(empty_text_then_full)},
        {"TEXT form, not chunk",
         write_iff(iff_form("MSSN", {iff_form("TEXT", {iff_chunk("TEXT", "x")})}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(read_mission(c.in).has_value());
    }
}

TEST(MissionRead, TextEndsAtFirstNulOrChunkEnd) {
    const struct {
        const char* name;
        Bytes text_chunk;
        std::string want;
    } cases[] = {
        {"one NUL", Bytes{0}, ""},
        {"no NUL", fixtures::bytes_of("abc"), "abc"},
        {"stops at NUL", Bytes{'a', 'b', 0, 'c', 'd'}, "ab"},
        {"stock 8-bit codes kept", Bytes{0x82, 0xE9, 0x7F, 0}, "\x82\xE9\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSpec spec;
        spec.replace["TEXT"] = c.text_chunk;
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, c.want);
    }
}

TEST(MissionRead, ShortChunksKeepTheirDefaults) {
    const struct {
        const char* name;
        const char* tag;
        Bytes payload;
    } cases[] = {
        {"PAYS of 3 bytes", "PAYS", Bytes{1, 2, 3}},
        {"CARG of 2 bytes", "CARG", Bytes{1, 2}},
        {"JUMP of 1 byte", "JUMP", Bytes{1}},
        {"empty TYPE", "TYPE", Bytes{}},
        {"empty PAYS", "PAYS", Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSpec spec;
        spec.replace[c.tag] = c.payload;
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->pay, 0u);
        EXPECT_FALSE(m->cargo.has_value());
        EXPECT_FALSE(m->jump.has_value());
        EXPECT_TRUE(m->type_bytes.empty());
        EXPECT_FALSE(m->has_script);
    }
    MissionSpec longer;
    longer.replace["PAYS"] = {0x10, 0x27, 0, 0, 0xFF};
    longer.replace["CARG"] = {1, 2, 3, 4};
    longer.replace["JUMP"] = {7, 8, 9};
    const auto m = read_mission(write_mission(longer));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->pay, 10000u);
    EXPECT_EQ(m->cargo, (CargoInfo{1, 2, 3}));
    EXPECT_EQ(m->jump, (JumpInfo{7, 8}));
}

TEST(MissionRead, ScriptListsTakeWholeRecordsOnly) {
    const Bytes part = fixtures::participant_record(player_participant(-1));
    const struct {
        const char* name;
        const char* tag;
        Bytes payload;
        std::size_t cast, participants;
    } cases[] = {
        {"CAST of 20 bytes", "CAST", fixtures::bytes_of(std::string("PLAYER\0\0ABCDEFGHxxxx", 20)), 2, 0},
        {"CAST of 7 bytes", "CAST", fixtures::bytes_of(std::string("PLAYER\0", 7)), 0, 0},
        {"PART of 44 bytes", "PART", fixtures::truncated(part, 44), 0, 0},
        {"PART of 90 bytes", "PART", fixtures::concat({part, part}), 0, 2},
        {"PART of 100 bytes", "PART", fixtures::concat({part, part, Bytes(10, 1)}), 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSpec spec;
        spec.script = true;
        spec.replace[c.tag] = c.payload;
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->cast.size(), c.cast);
        EXPECT_EQ(m->participants.size(), c.participants);
    }
    MissionSpec names;
    names.script = true;
    names.replace["CAST"] = fixtures::bytes_of(std::string("PLAYER\0\0ABCDEFGHxxxx", 20));
    const auto m = read_mission(write_mission(names));
    ASSERT_TRUE(m.has_value());
    ASSERT_EQ(m->cast.size(), 2u);
    EXPECT_EQ(m->cast[0].name, "PLAYER");
    EXPECT_EQ(m->cast[1].name, "ABCDEFGH");  // eight characters, no NUL
}

TEST(MissionRead, SceneChunksShorterThanTheirHeaderAreDropped) {
    MissionSpec spec;
    spec.script = true;
    spec.extra_scrp.push_back(iff_form("PLAY", {iff_chunk("SCEN", Bytes(8, 1)), iff_chunk("SCEN", Bytes(9, 2)),
                                                 iff_chunk("SCEN", Bytes{3, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0x99})}));
    const auto m = read_mission(write_mission(spec));
    ASSERT_TRUE(m.has_value());
    ASSERT_EQ(m->scenes.size(), 2u);
    EXPECT_EQ(m->scenes[0].header[0], 2);
    EXPECT_TRUE(m->scenes[0].members.empty());
    EXPECT_EQ(m->scenes[1].members, (std::vector<std::uint16_t>{0x1234}));  // odd trailing byte ignored
}

TEST(MissionRead, EmptyScriptFormMarksAScript) {
    MissionSpec spec;
    spec.script = true;
    const auto m = read_mission(write_mission(spec));
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->has_script);
    EXPECT_TRUE(m->cast.empty() && m->flags.empty() && m->prog.empty() && m->participants.empty() &&
                m->scenes.empty() && m->objectives.empty());
    const auto plain = read_mission(write_mission(MissionSpec{}));
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->has_script);
}

TEST(MissionRead, OffsetsAreSignExtended24BitValues) {
    const struct {
        std::uint8_t b0, b1, b2;
        std::int32_t want;
    } cases[] = {
        {0xFF, 0xFF, 0xFF, -1},       {0x00, 0x00, 0x80, -8388608}, {0xFF, 0xFF, 0x7F, 8388607},
        {0x01, 0x02, 0x03, 0x030201}, {0x00, 0x00, 0x00, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        Bytes rec = fixtures::participant_record(MissionParticipant{});
        for (std::size_t at : {23u, 27u, 31u}) {
            rec[at] = c.b0;
            rec[at + 1] = c.b1;
            rec[at + 2] = c.b2;
        }
        MissionSpec spec;
        spec.script = true;
        spec.replace["PART"] = rec;
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        ASSERT_EQ(m->participants.size(), 1u);
        EXPECT_EQ(m->participants[0].position, (Position{c.want, c.want, c.want}));
    }
}

TEST(MissionRead, ObjectivesComeFromTheFirstPlayerOnly) {
    const Bytes list = {0x10, 0x01, 0x09, 0x05, 0x09, 0x07, 0x11, 0x02, 0x00, 0x00};
    MissionParticipant wingman;
    wingman.cast_index = 1;
    wingman.objective_section = 0;
    MissionParticipant stray;  // cast index past the cast: never the player, still listed
    stray.cast_index = 9;
    stray.objective_section = 0;
    const struct {
        const char* name;
        Bytes prog;
        std::vector<MissionParticipant> parts;
        std::vector<ProgObjective> want;
    } cases[] = {
        {"list with repeated nav words", list, {player_participant(0)}, {{0x10, 1, 5}, {0x11, 2, kNoNav}}},
        {"second section", fixtures::concat({Bytes{0x05, 0x05, 0x00, 0x01}, list}), {player_participant(1)},
         {{0x10, 1, 5}, {0x11, 2, kNoNav}}},
        {"non-players skipped", list, {stray, wingman, player_participant(0)}, {{0x10, 1, 5}, {0x11, 2, kNoNav}}},
        {"first player has no section", list, {player_participant(-1), player_participant(0)}, {}},
        {"section past the last", list, {player_participant(1)}, {}},
        {"one-byte program", Bytes{0x10}, {player_participant(0)}, {}},
        {"nav word after the second objective", Bytes{0x10, 0x01, 0x11, 0x02, 0x09, 0x03, 0x00, 0x00},
         {player_participant(0)}, {{0x10, 1, kNoNav}, {0x11, 2, 3}}},
        {"leading nav word is an objective", Bytes{0x09, 0x05, 0x10, 0x01, 0x00, 0x00}, {player_participant(0)},
         {{0x09, 5, kNoNav}, {0x10, 1, kNoNav}}},
        {"section starts with end word", Bytes{0x00, 0x10, 0x11, 0x01}, {player_participant(0)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSpec spec;
        spec.script = true;
        spec.cast = {"PLAYER", "WINGMAN"};
        spec.prog = c.prog;
        spec.participants = c.parts;
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->participants.size(), c.parts.size());
        EXPECT_EQ(m->objectives, c.want);
    }
}

TEST(MissionRead, PlayerNameMustMatchExactly) {
    for (const char* name : {"player", "PLAYER1", "PLAYE"}) {
        SCOPED_TRACE(name);
        MissionSpec spec;
        spec.script = true;
        spec.cast = {name};
        spec.prog = {0x10, 0x01, 0x00, 0x00};
        spec.participants = {player_participant(0)};
        const auto m = read_mission(write_mission(spec));
        ASSERT_TRUE(m.has_value());
        EXPECT_TRUE(m->objectives.empty());
    }
}

TEST(MissionRead, SaveMarkerBytesInsideAMissionAreJustData) {
    const MissionSpec spec = fixtures::mission_with_save_markers();
    const Bytes file = write_mission(spec);
    const auto m = read_mission(file);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, *spec.text);
    EXPECT_NE(m->text.find("PLAY"), std::string::npos);
    EXPECT_EQ(m->pay, 0x53535353u);
    EXPECT_EQ(m->type_bytes, spec.type_bytes);
    EXPECT_EQ(m->flags, spec.flags);
    ASSERT_EQ(m->cast.size(), 3u);
    EXPECT_EQ(m->cast[1].name, "FORMPLAY");
    EXPECT_EQ(m->cast[2].name, "SSSS");
    ASSERT_EQ(m->participants.size(), 1u);
    EXPECT_EQ(m->participants[0].ship_class, "SSSS");
    EXPECT_EQ(m->objectives, (std::vector<ProgObjective>{{0x10, 1, kNoNav}}));
    ASSERT_EQ(m->scenes.size(), 1u);
    // The same mission carried after other bytes of a larger file is still one FORM to walk.
    const Bytes carried = fixtures::concat({file, write_iff(iff_form("PLAY", {iff_chunk("SSSS", "x")}))});
    const auto again = read_mission(carried);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *m);
}

TEST(MissionRead, EveryTruncationIsSafe) {
    const Bytes file = write_mission(full_spec());
    const auto whole = read_mission(file);
    ASSERT_TRUE(whole.has_value());
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        const auto m = read_mission(fixtures::truncated(file, n));
        if (m) {
            EXPECT_EQ(whole->text.compare(0, m->text.size(), m->text), 0);  // a cut TEXT gives a prefix
            EXPECT_LE(m->participants.size(), whole->participants.size());
            EXPECT_LE(m->scenes.size(), whole->scenes.size());
        }
    }
}

TEST(MissionRead, OverstatedFormSizeIsClampedToTheBuffer) {
    fixtures::IffNode tree = fixtures::mission_tree(full_spec());
    tree.declared_size = 0x7FFFFFFF;
    const auto m = read_mission(write_iff(tree));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->participants.size(), 2u);
    EXPECT_EQ(m->scenes.size(), 2u);
}

TEST(MissionProgram, SectionStarts) {
    const struct {
        const char* name;
        Bytes prog;
        std::vector<std::size_t> want;
    } cases[] = {
        {"two sections and a trailing word", {1, 2, 0, 0, 3, 4, 0, 0, 5, 6}, {0, 4}},
        {"empty", {}, {}},
        {"one byte", {0}, {}},
        {"end word with operand", {0, 7, 0, 9}, {0, 2}},
        {"second byte zero does not end", {1, 0, 2, 0}, {}},
        {"odd trailing byte ignored", {1, 1, 0, 0, 0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prog_section_starts(c.prog), c.want);
    }
}

TEST(MissionProgram, FlagWords) {
    EXPECT_TRUE(flag_words(Bytes{}).empty());
    EXPECT_TRUE(flag_words(Bytes{7}).empty());
    EXPECT_EQ(flag_words(Bytes{1, 0, 0xFF, 0xFF, 9}), (std::vector<std::uint16_t>{1, 0xFFFF}));
}

TEST(MissionProgram, FixedStringStopsAtNulEightBytesOrTheBuffer) {
    const Bytes b = fixtures::bytes_of(std::string("xxABCDEFGHIJ\0", 13));
    EXPECT_EQ(read_fixed_string(b, 2), "ABCDEFGH");
    EXPECT_EQ(read_fixed_string(b, 8), "GHIJ");
    EXPECT_EQ(read_fixed_string(b, 10), "IJ");
    EXPECT_EQ(read_fixed_string(b, 12), "");
    EXPECT_EQ(read_fixed_string(b, 13), "");
    EXPECT_EQ(read_fixed_string(b, 1000), "");
}

// A mission form holding a megabyte of empty chunks and no TEXT is not a mission; looking
// for its chunks costs no memory in proportion to their number.
TEST(MissionRead, FloodOfEmptyChunksIsReadWithoutListingThem) {
    const Bytes flood = ByteWriter().str("FORM").u32_be(4 + (1 << 20)).str("MSSN").fill(1 << 20).take();
    test::AllocationCounter counter;
    EXPECT_FALSE(read_mission(flood));
    EXPECT_LT(counter.bytes(), 4096u);
}

}  // namespace
}  // namespace voidhaul::mission
