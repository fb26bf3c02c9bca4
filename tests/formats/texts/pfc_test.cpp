#include "formats/texts/pfc.h"

#include "formats/archive/pak.h"

#include "fixtures/byte_writer.h"
#include "fixtures/conversation_writer.h"
#include "fixtures/pak_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace voidhaul::pfc {
namespace {

using fixtures::Bytes;
using fixtures::bytes_of;
using fixtures::closeup_macro;
using fixtures::concat;
using fixtures::pfc_line;
using fixtures::pfc_narration;
using fixtures::pfc_op;
using fixtures::pfc_question;
using fixtures::pfc_short_question;
using fixtures::truncated;

TEST(PfcParse, ReadsEveryRecordKind) {
    const Bytes file = concat({pfc_line("pc", "normal", "bar1", 12, 300, "Hello there", 3),
                               pfc_narration("space", 180, 7, "Later..."), pfc_question("fixer", "bar2", 40, 50),
                               pfc_op(5), pfc_op(8)});
    const Conversation c = parse(file, Dialect::conversation);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.records.size(), 5u);

    const Record& line = c.records[0];
    EXPECT_EQ(line.op, Op::line);
    EXPECT_EQ(line.speaker, "pc");
    EXPECT_EQ(line.expression, "normal");
    EXPECT_EQ(line.background, "bar1");
    EXPECT_EQ(line.portrait_x, 12);
    EXPECT_EQ(line.portrait_y, 300);
    EXPECT_EQ(line.text, "Hello there");
    EXPECT_EQ(line.ink, 3);
    EXPECT_EQ(line.voice_index, 0);
    EXPECT_FALSE(line.closeup);
    EXPECT_EQ(line.closeup_value, -1);

    const Record& narration = c.records[1];
    EXPECT_EQ(narration.op, Op::narration);
    EXPECT_EQ(narration.background, "space");
    EXPECT_EQ(narration.duration, 180);
    EXPECT_EQ(narration.ink, 7);
    EXPECT_EQ(narration.text, "Later...");
    EXPECT_EQ(narration.voice_index, 1);
    EXPECT_TRUE(narration.speaker.empty());

    const Record& question = c.records[2];
    EXPECT_EQ(question.op, Op::question);
    EXPECT_EQ(question.speaker, "fixer");
    EXPECT_EQ(question.background, "bar2");
    EXPECT_EQ(question.portrait_x, 40);
    EXPECT_EQ(question.portrait_y, 50);
    EXPECT_EQ(question.voice_index, -1);
    EXPECT_FALSE(question.inherit_position);

    EXPECT_EQ(c.records[3].op, Op::no_branch);
    EXPECT_EQ(c.records[4].op, Op::marker);
    EXPECT_EQ(spoken_record_count(c), 2u);
}

TEST(PfcParse, VoiceClipsCountLinesAndNarrationsInFileOrder) {
    const Bytes file = concat({pfc_line("a", "e", "b", 0, 0, "one"), pfc_op(8), pfc_question("a", "b", 1, 2),
                               pfc_line("a", "e", "b", 0, 0, "two"), pfc_op(5), pfc_narration("b", 1, 0, "three")});
    const Conversation c = parse(file, Dialect::conversation);
    ASSERT_TRUE(c.complete);
    ASSERT_EQ(c.records.size(), 6u);
    EXPECT_EQ(c.records[0].voice_index, 0);
    EXPECT_EQ(c.records[1].voice_index, -1);
    EXPECT_EQ(c.records[2].voice_index, -1);
    EXPECT_EQ(c.records[3].voice_index, 1);
    EXPECT_EQ(c.records[5].voice_index, 2);
}

TEST(PfcParse, NamesOfNineLettersHaveNoTerminator) {
    const Conversation c = parse(pfc_line("ABCDEFGHI", "expressio", "backgroun", 0, 0, "x"), Dialect::conversation);
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_EQ(c.records[0].speaker, "ABCDEFGHI");
    EXPECT_EQ(c.records[0].expression, "expressio");
    EXPECT_EQ(c.records[0].background, "backgroun");
}

TEST(PfcParse, FixedNameStopsAtNulAndBufferEnd) {
    const Bytes b = bytes_of(std::string("ab\0cdefghijk", 12));
    EXPECT_EQ(fixed_name(b, 0), "ab");
    EXPECT_EQ(fixed_name(b, 3), "cdefghijk");
    EXPECT_EQ(fixed_name(b, 8), "hijk");
    EXPECT_EQ(fixed_name(b, 12), "");
}

TEST(PfcParse, StopsAtBadOrCutRecordsKeepingWhatCameBefore) {
    const Bytes good = pfc_line("a", "e", "b", 1, 2, "kept");
    const Bytes line = pfc_line("a", "e", "b", 1, 2, "hi");
    const Bytes narration = pfc_narration("b", 5, 1, "hey");
    const Bytes question = pfc_question("a", "b", 1, 2);
    const struct {
        const char* name;
        Bytes tail;
    } kCases[] = {
        {"unknown opcode", pfc_op(3)},
        {"opcode 255", pfc_op(255)},
        {"opcode 1 before a good record", concat({pfc_op(1), good})},
        {"line header cut short", truncated(line, 31)},
        {"line without text terminator", truncated(line, 34)},
        {"line whose NUL is the last byte", truncated(line, line.size() - 1)},
        {"narration header cut short", truncated(narration, 12)},
        {"narration without terminator", truncated(narration, narration.size() - 1)},
        {"question cut short", truncated(question, 22)},
        {"lone question opcode", pfc_op(7)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (Dialect d : {Dialect::conversation, Dialect::fixer}) {
            const Conversation conv = parse(concat({good, c.tail}), d);
            EXPECT_FALSE(conv.complete);
            ASSERT_EQ(conv.records.size(), 1u);
            EXPECT_EQ(conv.records[0].text, "kept");
        }
    }
}

TEST(PfcParse, EmptyAndMarkerOnlyBuffers) {
    const Conversation empty = parse({}, Dialect::conversation);
    EXPECT_TRUE(empty.complete);
    EXPECT_TRUE(empty.records.empty());

    const Conversation markers = parse(Bytes{5, 8}, Dialect::conversation);
    EXPECT_TRUE(markers.complete);
    ASSERT_EQ(markers.records.size(), 2u);
    EXPECT_EQ(markers.records[0].op, Op::no_branch);
    EXPECT_EQ(markers.records[1].op, Op::marker);
}

TEST(PfcParse, ShortQuestionOnlyInTheFixerDialect) {
    // 07, 18 name bytes, then 05 and three more bytes.
    const Bytes file = concat({pfc_line("pc", "e", "b", 33, 44, "Well?"), pfc_short_question("fixer", "bar"),
                               pfc_op(5), Bytes{0x01, 0x02, 0x08}, pfc_op(8)});

    const Conversation plain = parse(file, Dialect::conversation);
    EXPECT_TRUE(plain.complete);
    ASSERT_EQ(plain.records.size(), 3u);
    EXPECT_EQ(plain.records[1].op, Op::question);
    EXPECT_FALSE(plain.records[1].inherit_position);
    EXPECT_EQ(plain.records[1].portrait_x, 0x0105);
    EXPECT_EQ(plain.records[1].portrait_y, 0x0802);
    EXPECT_EQ(plain.records[2].op, Op::marker);

    const Bytes fixer_file = concat({pfc_line("pc", "e", "b", 33, 44, "Well?"), pfc_short_question("fixer", "bar"),
                                     pfc_op(5), pfc_op(8)});
    const Conversation fixer = parse(fixer_file, Dialect::fixer);
    EXPECT_TRUE(fixer.complete);
    ASSERT_EQ(fixer.records.size(), 4u);
    EXPECT_EQ(fixer.records[1].op, Op::question);
    EXPECT_TRUE(fixer.records[1].inherit_position);
    EXPECT_EQ(fixer.records[1].speaker, "fixer");
    EXPECT_EQ(fixer.records[1].background, "bar");
    EXPECT_EQ(fixer.records[1].portrait_x, 33);
    EXPECT_EQ(fixer.records[1].portrait_y, 44);
    EXPECT_EQ(fixer.records[2].op, Op::no_branch);
    EXPECT_EQ(fixer.records[3].op, Op::marker);
}

TEST(PfcParse, ShortQuestionWithoutAnEarlierLineStandsAtOrigin) {
    const Conversation c = parse(concat({pfc_short_question("f", "b"), pfc_op(5)}), Dialect::fixer);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_TRUE(c.records[0].inherit_position);
    EXPECT_EQ(c.records[0].portrait_x, 0);
    EXPECT_EQ(c.records[0].portrait_y, 0);
}

TEST(PfcCloseup, MacroSplitsIntoLineAndCloseup) {
    const std::string text = "Hello" + closeup_macro("pc", "normal", "random_cu_1", "10", "20", "3", "Look");
    const Bytes file = concat({pfc_line("fixer", "smile", "bar", 5, 6, text, 9), pfc_short_question("fixer", "bar"),
                               pfc_op(5), pfc_narration("bar", 60, 1, "after")});
    const Conversation c = parse(file, Dialect::fixer);
    EXPECT_TRUE(c.complete);
    ASSERT_EQ(c.records.size(), 5u);

    const Record& line = c.records[0];
    EXPECT_EQ(line.text, "Hello");
    EXPECT_EQ(line.speaker, "fixer");
    EXPECT_EQ(line.portrait_x, 5);
    EXPECT_EQ(line.voice_index, 0);
    EXPECT_FALSE(line.closeup);

    const Record& closeup = c.records[1];
    EXPECT_EQ(closeup.op, Op::line);
    EXPECT_TRUE(closeup.closeup);
    EXPECT_EQ(closeup.speaker, "pc");
    EXPECT_EQ(closeup.expression, "normal");
    EXPECT_EQ(closeup.background, "randcu_1");
    EXPECT_EQ(closeup.portrait_x, 10);
    EXPECT_EQ(closeup.portrait_y, 20);
    EXPECT_EQ(closeup.closeup_value, 3);
    EXPECT_EQ(closeup.ink, 9);
    EXPECT_EQ(closeup.text, "Look");
    EXPECT_EQ(closeup.voice_index, -1);

    // The question stands where the close-up stood, and the next clip number is 1.
    EXPECT_EQ(c.records[2].portrait_x, 10);
    EXPECT_EQ(c.records[2].portrait_y, 20);
    EXPECT_EQ(c.records[4].voice_index, 1);
    EXPECT_EQ(spoken_record_count(c), 3u);

    const Conversation plain = parse(file, Dialect::conversation);
    EXPECT_EQ(plain.records[0].text, text);
}

TEST(PfcCloseup, QuotedTextEndings) {
    const std::string head = "Hi\r\ncu(pc, normal, bar, 1, 2, 3, ";
    const struct {
        const char* name;
        std::string macro_tail;
        const char* text;
    } kCases[] = {
        {"quote and parenthesis", "\"Look\")", "Look"},
        {"quote only", "\"Look\"", "Look"},
        {"no closing quote", "\"Look", "Look"},
        {"text before the quote", "x \"Look\")", "Look"},
        {"commas inside the quotes", "\"a, b\")", "a, b"},
        {"empty quotes", "\"\")", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Conversation conv = parse(pfc_line("f", "e", "b", 0, 0, head + c.macro_tail), Dialect::fixer);
        ASSERT_EQ(conv.records.size(), 2u);
        EXPECT_EQ(conv.records[0].text, "Hi");
        EXPECT_EQ(conv.records[1].text, c.text);
        EXPECT_EQ(conv.records[1].background, "bar");
    }
}

TEST(PfcCloseup, MacrosThatDoNotMatchLeaveTheLineWhole) {
    const struct {
        const char* name;
        std::string text;
    } kCases[] = {
        {"x above 65535", "Hi" + closeup_macro("pc", "n", "b", "70000", "2", "3", "Look")},
        {"empty x", "Hi" + closeup_macro("pc", "n", "b", "", "2", "3", "Look")},
        {"signed y", "Hi" + closeup_macro("pc", "n", "b", "1", "-2", "3", "Look")},
        {"letters in value", "Hi" + closeup_macro("pc", "n", "b", "1", "2", "3a", "Look")},
        {"five commas", "Hi\r\ncu(pc, n, b, 1, 2, \"Look\")"},
        {"no quote", "Hi\r\ncu(pc, n, b, 1, 2, 3, Look)"},
        {"LF only", "Hi\ncu(pc, n, b, 1, 2, 3, \"Look\")"},
        {"upper-case CU", "Hi\r\nCU(pc, n, b, 1, 2, 3, \"Look\")"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Conversation conv = parse(pfc_line("f", "e", "b", 0, 0, c.text), Dialect::fixer);
        EXPECT_TRUE(conv.complete);
        ASSERT_EQ(conv.records.size(), 1u);
        EXPECT_EQ(conv.records[0].text, c.text);
    }
}

TEST(PfcCloseup, FieldsAreTrimmedAndLimitsInclusive) {
    const std::string text = "Hi\r\ncu(  pc ,normal,random_cu_bar , 65535 ,0,  00012 ,\"Go\")";
    const Conversation c = parse(pfc_line("f", "e", "b", 0, 0, text), Dialect::fixer);
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[1].speaker, "pc");
    EXPECT_EQ(c.records[1].background, "randcu_bar");
    EXPECT_EQ(c.records[1].portrait_x, 65535);
    EXPECT_EQ(c.records[1].portrait_y, 0);
    EXPECT_EQ(c.records[1].closeup_value, 12);
}

TEST(PfcFixerPak, ParsesEveryEntryInTheFixerDialect) {
    const Bytes first = concat({pfc_line("pc", "e", "b", 7, 8, "Deal?"), pfc_short_question("f", "b"), pfc_op(5)});
    const Bytes second = pfc_narration("b", 1, 2, "$NM");
    const Bytes pak = fixtures::write_pak({fixtures::pak_stored(first), fixtures::pak_lzw(second)});
    const auto convs = parse_fixer_pak(pak);
    ASSERT_EQ(convs.size(), 2u);
    EXPECT_TRUE(convs[0].complete);
    ASSERT_EQ(convs[0].records.size(), 3u);
    EXPECT_TRUE(convs[0].records[1].inherit_position);
    EXPECT_EQ(convs[0].records[1].portrait_x, 7);
    ASSERT_EQ(convs[1].records.size(), 1u);
    EXPECT_EQ(convs[1].records[0].text, "$NM");
}

TEST(PfcFixerPak, BadContainerThrowsThePakError) {
    EXPECT_THROW(parse_fixer_pak(Bytes{1, 2, 3}), std::out_of_range);
}

// A fixer pack whose entries all hold one megabyte decodes them under one budget: 300 of
// them (300 MB from a 1 MB file) stop with the PAK reader's out-of-range error.
TEST(PfcFixerPak, EntriesSharingOneBlockSpendOneBudget) {
    const Bytes pak = fixtures::write_pak_of_repeats(fixtures::pak_stored(Bytes(1 << 20, 0x09)), 300);
    EXPECT_THROW(parse_fixer_pak(pak), pak::BudgetExceeded);
}

// A few kilobytes whose entries all name one compressed conversation of a megabyte: it is
// decoded once and parsed for each entry while what they decode and keep stays within the
// pack's budget (32 MiB for a small pack); past it the pack is refused.
TEST(PfcFixerPak, EntriesNamingOneCompressedStreamShareItWithinThePacksBudget) {
    Bytes stream;
    const std::string text(1000, 't');
    for (int i = 0; i < 1000; ++i) stream = concat({stream, pfc_line("pc", "e", "b", 1, 2, text)});
    const auto pack = [&](std::size_t pairs) {
        return fixtures::write_pak_of_repeats(fixtures::pak_lzw(stream), pairs);
    };
    ASSERT_LT(pack(40).size(), 64u * 1024);
    const auto convs = parse_fixer_pak(pack(4));
    ASSERT_EQ(convs.size(), 8u);
    for (std::size_t i = 0; i < convs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(convs[i].records.size(), i % 2 == 0 ? 1000u : 0u);
        if (i % 2 == 0) {
            EXPECT_EQ(convs[i].records.back().text, text);
        }
    }
    EXPECT_THROW(parse_fixer_pak(pack(40)), pak::BudgetExceeded);
}

// One-byte marker records: a stream holds at most kMaxRecords, then stops as at a bad record.
TEST(PfcParse, RecordCountIsCapped) {
    const Bytes markers(kMaxRecords + 10, 0x05);
    const Conversation c = parse(markers, Dialect::conversation);
    EXPECT_EQ(c.records.size(), kMaxRecords);
    EXPECT_FALSE(c.complete);
    EXPECT_TRUE(parse(Bytes(kMaxRecords, 0x08), Dialect::conversation).complete);
}

}  // namespace
}  // namespace voidhaul::pfc
