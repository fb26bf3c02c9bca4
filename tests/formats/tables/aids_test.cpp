#include "formats/tables/aids.h"

#include "fixtures/aids_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::Line;
using fixtures::write_iff;

Bytes seq(std::size_t n, std::uint8_t first) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
    return b;
}

Bytes thrd(std::int16_t a, std::int16_t b, std::int16_t c) {
    fixtures::ByteWriter w;
    w.i16_le(a).i16_le(b).i16_le(c);
    return w.take();
}

TEST(Attitude, DefaultsWithoutAttd) {
    for (const Bytes& file : {Bytes{}, write_iff(iff_form("ATTX", {iff_chunk("CNST", seq(7, 1))}))}) {
        const auto tables = aids::parse_attitude_comm_tables(file);
        EXPECT_EQ(tables.speak_chances, (std::array<std::uint8_t, 6>{10, 40, 10, 20, 30, 50}));
        EXPECT_EQ(tables.disposition[0], 20);
        EXPECT_EQ(tables.disposition[17], 30);
        EXPECT_EQ(tables.disposition[18], 0);
        const auto t = aids::parse_attitude_skill_thresholds(file);
        EXPECT_EQ(t.skill0_to_1, 50);
        EXPECT_EQ(t.skill0_to_2, 150);
        EXPECT_EQ(t.skill1_to_2, 100);
    }
}

TEST(Attitude, ChunksOfTheFirstAttdOnly) {
    const Bytes file = write_iff({
        iff_chunk("CNST", seq(7, 100)),
        iff_form("ATTD", {iff_chunk("CNST", seq(6, 100)), iff_chunk("DISP", seq(27, 1)), iff_chunk("CNST", seq(7, 60)),
                          iff_chunk("DISP", seq(26, 200))}),
        iff_form("ATTD", {iff_chunk("THRD", thrd(1, 2, 3)), iff_chunk("CNST", seq(7, 9))}),
    });
    const auto tables = aids::parse_attitude_comm_tables(file);
    EXPECT_EQ(tables.speak_chances, (std::array<std::uint8_t, 6>{61, 62, 63, 64, 65, 66}));  // byte 0 unused
    EXPECT_EQ(tables.disposition[0], 1);
    EXPECT_EQ(tables.disposition[26], 27);
    // The second ATTD's THRD is never read.
    EXPECT_EQ(aids::parse_attitude_skill_thresholds(file).skill0_to_2, 150);

    const Bytes with_thrd = write_iff(iff_form("ATTD", {iff_chunk("THRD", thrd(5, -6, 7)), iff_chunk("THRD", Bytes(5, 0))}));
    const auto t = aids::parse_attitude_skill_thresholds(with_thrd);
    EXPECT_EQ(t.skill0_to_1, 5);
    EXPECT_EQ(t.skill0_to_2, -6);
    EXPECT_EQ(t.skill1_to_2, 7);
}

Bytes info(std::uint8_t byte0, std::uint8_t skill, std::uint8_t morale, std::int32_t factor) {
    fixtures::ByteWriter w;
    w.u8(byte0).u8(skill).u8(morale).i32_le(factor);
    return w.take();
}

Bytes mnvr_one_row() {
    fixtures::ByteWriter w;
    w.u8(1).u32_le(5).u32_le(0x80000002u).u32_le(0).u8(7).u8(8).u8(9);
    return w.take();
}

TEST(AidsProfile, LaterFormOverridesWhatItSets) {
    fixtures::ByteWriter cnst;
    for (std::uint16_t v : {1, 2, 3, 4, 5, 6}) cnst.u16_le(v);
    cnst.u32_le(0xDEADBEEF);
    const Bytes file = write_iff({
        iff_form("AIDS", {iff_chunk("INFO", info(9, 1, 2, -512)), iff_chunk("CNST", cnst.take()),
                          iff_chunk("MNVR", mnvr_one_row())}),
        iff_form("AIDS", {iff_chunk("INFO", info(4, 2, 0, 256)), iff_chunk("CNST", Bytes(15, 1))}),
    });
    const auto p = aids::parse_aids_profile(file);
    EXPECT_TRUE(p.present);
    EXPECT_EQ(p.info_byte, 4);
    EXPECT_EQ(p.skill, 2);
    EXPECT_EQ(p.morale, 0);
    EXPECT_EQ(p.info_factor, 256);
    EXPECT_TRUE(p.has_constants);
    EXPECT_EQ(p.constants, (std::array<std::uint16_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p.constants_tail, 0xDEADBEEFu);
    ASSERT_EQ(p.maneuvers.size(), 1u);
    EXPECT_EQ(p.maneuvers[0].mask0, 5u);
    EXPECT_EQ(p.maneuvers[0].mask1, 2u);
    EXPECT_EQ(p.maneuvers[0].opcodes, (std::array<std::uint8_t, 3>{7, 8, 9}));

    EXPECT_FALSE(aids::parse_aids_profile(write_iff(iff_form("PUSR", {}))).present);
    const auto short_info = aids::parse_aids_profile(write_iff(iff_form("AIDS", {iff_chunk("INFO", Bytes(6, 1))})));
    EXPECT_TRUE(short_info.present);
    EXPECT_EQ(short_info.skill, 0);
}

IffNode block(std::string type, std::vector<IffNode> chunks) { return iff_form(std::move(type), std::move(chunks)); }

Bytes msgs_raw(std::initializer_list<std::uint16_t> ids, std::string_view texts) {
    fixtures::ByteWriter w;
    for (std::uint16_t id : ids) w.u16_le(id);
    w.str(texts);
    return w.take();
}

TEST(DialogueLineBlock, Cases) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::vector<IffNode> chunks;
        std::vector<Line> lines;
    } kCases[] = {
        {"texts run out", {fixtures::mnum_chunk(3), iff_chunk("MSGS", msgs_raw({7, 8, 9}, "A\0B\0"s))},
         {{7, "A"}, {8, "B"}, {9, ""}}},
        {"ids cut short", {fixtures::mnum_chunk(3), iff_chunk("MSGS", msgs_raw({7, 8}, ""))}, {{7, ""}, {8, ""}}},
        {"MSGS before MNUM", {iff_chunk("MSGS", msgs_raw({7}, "A\0"s)), fixtures::mnum_chunk(1)}, {}},
        {"count 0", {fixtures::mnum_chunk(0), iff_chunk("MSGS", msgs_raw({7}, "A\0"s))}, {}},
        {"MSGS of 1 byte", {fixtures::mnum_chunk(1), iff_chunk("MSGS", Bytes{7})}, {}},
        {"text without NUL at the end", {fixtures::mnum_chunk(2), iff_chunk("MSGS", msgs_raw({1, 2}, "AB"))},
         {{1, "AB"}, {2, ""}}},
        {"surplus texts", {fixtures::mnum_chunk(1), iff_chunk("MSGS", msgs_raw({4}, "X\0Y\0"s))}, {{4, "X"}}},
        {"second pair reworks the list",
         {fixtures::mnum_chunk(2), iff_chunk("MSGS", msgs_raw({1, 2}, "A\0B\0"s)), fixtures::mnum_chunk(2),
          iff_chunk("MSGS", msgs_raw({5, 6}, "C"))},
         {{5, "C"}, {6, "B"}}},
        {"second pair shrinks", {fixtures::mnum_chunk(2), iff_chunk("MSGS", msgs_raw({1, 2}, "A\0B\0"s)),
                                 fixtures::mnum_chunk(1), iff_chunk("MSGS", msgs_raw({3}, "C\0"s))},
         {{3, "C"}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes file = write_iff(iff_form("PUSR", {block("CMBT", c.chunks)}));
        const auto p = aids::parse_dialogue_profile(file);
        ASSERT_EQ(p.combat.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(p.combat[i].id, c.lines[i].first);
            EXPECT_EQ(p.combat[i].text, c.lines[i].second);
        }
    }
}

TEST(DialogueProfile, ReadsEveryBlock) {
    fixtures::ByteWriter info;
    info.u8(12).u16_le(4).u16_le(1).u16_le(30);
    fixtures::ByteWriter xchg;
    xchg.u16_le(0xBEEF);
    fixtures::ByteWriter time;
    time.u16_le(0xFFFE);
    const Bytes file = write_iff({
        iff_form("AIDS", {}),
        iff_form("PUSR", {
                             iff_chunk("FNAM", std::string_view("Ralgha\0junk", 11)),
                             iff_chunk("INFO", info.take()),
                             iff_form("FRND", {fixtures::line_block_form("RECV", {{1, "hi"}}),
                                               fixtures::line_block_form("SEND", {{2, "yo"}})}),
                             iff_form("NEUT", {fixtures::line_block_form("RECV", {{3, "eh"}})}),
                             iff_form("HOST", {fixtures::line_block_form("SEND", {{4, "die"}, {4, "again"}})}),
                             fixtures::line_block_form("CMBT", {{130, "break"}}),
                             iff_form("PLOT", {fixtures::line_block_form("RECV", {{5, "plot"}}),
                                               iff_form("SEND", {fixtures::line_block_form("LIST", {{6, "a"}}),
                                                                 iff_chunk("LIST", Bytes(4, 0)),
                                                                 fixtures::line_block_form("LIST", {{7, "b"}, {8, "c"}})}),
                                               iff_chunk("XCHG", xchg.take()), iff_chunk("TIME", time.take())}),
                             fixtures::line_block_form("RECV", {{9, "passed over"}}),
                         }),
        iff_form("TUSR", {iff_chunk("FNAM", "Other")}),
    });
    const auto p = aids::parse_dialogue_profile(file);
    EXPECT_EQ(p.kind, aids::ProfileKind::kPusr);
    EXPECT_EQ(p.name, "Ralgha");
    EXPECT_TRUE(p.has_info);
    EXPECT_EQ(p.face_byte, 12);
    EXPECT_EQ(p.face_count, 4);
    EXPECT_EQ(p.face_tail, 1);
    EXPECT_EQ(p.face_first, 30);
    ASSERT_EQ(p.recv[0].size(), 1u);
    EXPECT_EQ(p.recv[0][0].text, "hi");
    EXPECT_EQ(p.send[0][0].text, "yo");
    EXPECT_EQ(p.recv[1][0].text, "eh");
    EXPECT_TRUE(p.send[1].empty());
    EXPECT_TRUE(p.recv[2].empty());
    ASSERT_EQ(p.send[2].size(), 2u);
    EXPECT_EQ(aids::find_dialogue_line(p.send[2], 4)->text, "die");  // the first of two
    EXPECT_EQ(aids::find_dialogue_line(p.send[2], 5), nullptr);
    EXPECT_EQ(p.combat[0].id, 130);
    EXPECT_EQ(p.plot_recv[0].text, "plot");
    ASSERT_EQ(p.plot_send.size(), 2u);
    EXPECT_EQ(p.plot_send[1][1].text, "c");
    EXPECT_EQ(p.exchange, 0xBEEFu);
    EXPECT_EQ(p.time, 0xFFFE);
    EXPECT_TRUE(p.base_recv.empty());  // a RECV directly in a PUSR is passed over
    EXPECT_TRUE(p.base_send.empty());
}

TEST(DialogueProfile, BaseProfileAndDefaults) {
    const Bytes base = write_iff(iff_form("BUSR", {
                                                      fixtures::line_block_form("RECV", {{1, "docking"}}),
                                                      iff_form("SEND", {fixtures::line_block_form("LIST", {{2, "ok"}})}),
                                                      iff_chunk("INFO", Bytes(6, 1)),
                                                  }));
    const auto p = aids::parse_dialogue_profile(base);
    EXPECT_EQ(p.kind, aids::ProfileKind::kBusr);
    ASSERT_EQ(p.base_recv.size(), 1u);
    EXPECT_EQ(p.base_recv[0].text, "docking");
    ASSERT_EQ(p.base_send.size(), 1u);
    EXPECT_EQ(p.base_send[0][0].text, "ok");
    EXPECT_FALSE(p.has_info);
    EXPECT_EQ(p.face_byte, 255);
    EXPECT_EQ(p.exchange, 0u);
    EXPECT_EQ(p.time, -1);

    const Bytes tusr = write_iff(iff_form("TUSR", {fixtures::line_block_form("RECV", {{1, "x"}})}));
    EXPECT_TRUE(aids::parse_dialogue_profile(tusr).base_recv.empty());
    EXPECT_EQ(aids::parse_dialogue_profile(write_iff(iff_form("AIDS", {}))).kind, aids::ProfileKind::kNone);
}

TEST(MfdFaceTable, RecordsByTable) {
    const Bytes file = fixtures::mfd_face_table({{3, Bytes{1, 2, 3}}, {-2, Bytes{9}}});
    const auto faces = aids::parse_mfd_face_table(file);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].id, 3);
    EXPECT_EQ(faces[0].shape, (Bytes{1, 2, 3}));
    EXPECT_EQ(faces[1].id, -2);
    EXPECT_EQ(faces[1].shape, (Bytes{9}));

    // An offset past the end leaves its record empty; the others still read.
    fixtures::ByteWriter tabl;
    tabl.u32_le(0xFFFFFFF0u);
    const Bytes bad = write_iff(iff_form("FACE", {iff_chunk("TABL", tabl.take())}));
    const auto empty_record = aids::parse_mfd_face_table(bad);
    ASSERT_EQ(empty_record.size(), 1u);
    EXPECT_EQ(empty_record[0].id, 0);
    EXPECT_TRUE(empty_record[0].shape.empty());

    EXPECT_TRUE(aids::parse_mfd_face_table(write_iff({iff_chunk("JUNK", Bytes(2, 0)), iff_form("FACE", {})})).empty());
    for (std::size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        const auto cut = aids::parse_mfd_face_table(fixtures::truncated(file, n));
        EXPECT_LE(cut.size(), 2u);
    }
}

}  // namespace
}  // namespace voidhaul
