#include "formats/archive/tre.h"

#include "fixtures/tre_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace voidhaul {
namespace {

using fixtures::TreWriter;
using Bytes = std::vector<unsigned char>;

std::string runtime_error_of(const Bytes& bytes) {
    try {
        tre::read_entries(bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(TreReadEntries, HeaderOfEightBytesIsTheSmallestArchive) {
    for (std::size_t size = 0; size < 8; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(runtime_error_of(Bytes(size, 0)), "TRE archive: shorter than its 8-byte header");
    }
    EXPECT_TRUE(tre::read_entries(Bytes(8, 0)).empty());
}

TEST(TreReadEntries, CountIsCheckedAgainstTheBytesBeforeAnyRecordIsRead) {
    const Bytes two = TreWriter().add_raw("A", 0, 0).add_raw("B", 0, 0).build();
    ASSERT_EQ(two.size(), 8u + 148u);
    EXPECT_EQ(tre::read_entries(two).size(), 2u);
    const Bytes short_by_one(two.begin(), two.end() - 1);
    EXPECT_EQ(runtime_error_of(short_by_one), "TRE archive: entry table (2 records) runs past the end of the data");
}

TEST(TreReadEntries, MalformedDirectoriesThrowTheirMessage) {
    const struct {
        const char* name;
        Bytes image;
        const char* message;
    } kBad[] = {
        {"count far past the end", TreWriter().add("A", "x").count(0xFFFFFFFFu).build(),
         "TRE archive: entry table (4294967295 records) runs past the end of the data"},
        {"count one past the records", TreWriter().add_raw("A", 0, 0).count(2).build(),
         "TRE archive: entry table (2 records) runs past the end of the data"},
        {"second record cut short", TreWriter().add_raw("A", 0, 0).add_raw("B", 0, 0).cut_to(8 + 74 + 40).build(),
         "TRE archive: entry table (2 records) runs past the end of the data"},
        {"offset past the end", TreWriter().add("A", "x").add_raw("DATA\\B.IFF", 100000, 0).build(),
         "TRE archive: entry 1 (DATA\\B.IFF) points past the end of the archive"},
        {"length past the end", TreWriter().add_raw("C", 8, 75).build(),
         "TRE archive: entry 0 (C) points past the end of the archive"},
        {"offset plus length wraps 32 bits", TreWriter().add_raw("W", 0xFFFFFFF0u, 0x20).trailing(64).build(),
         "TRE archive: entry 0 (W) points past the end of the archive"},
        {"data cut off", TreWriter().add("A", "12345").cut_to(8 + 74 + 4).build(),
         "TRE archive: entry 0 (A) points past the end of the archive"},
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runtime_error_of(c.image), c.message);
    }
}

TEST(TreReadEntries, DataEndingAtTheLastByteIsAcceptedOneMoreIsNot) {
    Bytes image = TreWriter().add("DATA\\A.IFF", "abc").add("DATA\\LAST.IFF", "wxyz").build();
    const auto entries = tre::read_entries(image);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::uint64_t{entries[1].offset} + entries[1].length, image.size());
    TreWriter::put_u32(image, TreWriter::record_offset(1) + 70, 5);
    EXPECT_EQ(runtime_error_of(image), "TRE archive: entry 1 (DATA\\LAST.IFF) points past the end of the archive");
}

TEST(TreReadEntries, RecordsAreKeptAsStoredInDirectoryOrder) {
    const Bytes image = TreWriter()
                            .add("..\\..\\DATA\\GameFlow.iff", "flow", 0x7F)
                            .add("B", "")
                            .add_alias("DUP", 0)
                            .add("..\\..\\DATA\\GameFlow.iff", "second")
                            .reserved(0xDEADBEEF)
                            .build();
    const auto entries = tre::read_entries(image);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].record_offset, 8u);
    EXPECT_EQ(entries[3].record_offset, 8u + 3 * 74);
    EXPECT_EQ(entries[0].flag, 0x7F);
    EXPECT_EQ(entries[0].path, "..\\..\\DATA\\GameFlow.iff");
    EXPECT_FALSE(entries[0].path_unterminated);
    EXPECT_EQ(entries[0].offset, 8u + 4 * 74);
    EXPECT_EQ(entries[0].length, 4u);
    EXPECT_EQ(entries[1].length, 0u);
    // Overlapping ranges and duplicate paths are both kept.
    EXPECT_EQ(entries[2].offset, entries[0].offset);
    EXPECT_EQ(entries[2].length, entries[0].length);
    EXPECT_EQ(entries[3].path, entries[0].path);
}

TEST(TreReadEntries, PathFieldEndsAtTheFirstNulOrFillsAll65Bytes) {
    const std::string full(65, 'P');
    std::string after_nul = "SHORT";
    after_nul += '\0';
    after_nul += std::string(59, 'J');
    std::string empty_path(65, 'Q');
    empty_path[0] = '\0';
    const Bytes image = TreWriter()
                            .add_raw("", 0, 0).path_field(full)
                            .add_raw("", 0, 0).path_field(after_nul)
                            .add_raw("", 0, 0).path_field(empty_path)
                            .build();
    const auto entries = tre::read_entries(image);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, full);
    EXPECT_TRUE(entries[0].path_unterminated);
    EXPECT_EQ(entries[1].path, "SHORT");
    EXPECT_FALSE(entries[1].path_unterminated);
    EXPECT_EQ(entries[2].path, "");
    EXPECT_FALSE(entries[2].path_unterminated);
}

TEST(TreReadEntries, DirectoryPrefixIsCheckedAgainstTheWholeFileSize) {
    const Bytes image = TreWriter().add("A", std::string(1000, 'a')).add("B", "bb").build();
    const Bytes prefix(image.begin(), image.begin() + 8 + 2 * 74);
    const auto entries = tre::read_entries(prefix, image.size());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].path, "B");
    try {
        tre::read_entries(prefix, image.size() - 1);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TRE archive: entry 1 (B) points past the end of the archive");
    }
    EXPECT_EQ(tre::read_entries(prefix, 0xFFFFFFFFFFull).size(), 2u);
}

std::vector<tre::Entry> lookup_entries() {
    return tre::read_entries(TreWriter()
                                 .add("..\\..\\DATA\\GAMEFLOW.IFF", "1")
                                 .add("..\\..\\DATA\\MIDGAMES\\TAKEOFFS.PAK", "2")
                                 .add("..\\..\\data\\types\\cargo.iff", "3")
                                 .add("..\\..\\DATA\\OTHER\\GAMEFLOW.IFF", "4")
                                 .add("SHORT", "5")
                                 .add("..\\..\\DATA\\\xE9T\xC9.IFF", "6")
                                 .build());
}

struct LookupCase {
    const char* name;
    int expected;  // entry index, -1 for none
};

const LookupCase kLookups[] = {
    {"gameflow.iff", 0},
    {"GAMEFLOW.IFF", 0},
    {"DATA/GAMEFLOW.IFF", -1},
    {"OTHER\\GAMEFLOW.IFF", 3},
    {"FLOW.IFF", 0},
    {"DATA\\MIDGAMES\\TAKEOFFS.PAK", 1},
    {"Types\\Cargo.IFF", 2},
    {"", 0},
    {"SHORT", 4},
    {"X..\\..\\DATA\\GAMEFLOW.IFF", -1},
    {"..\\..\\DATA\\GAMEFLOW.IFF", 0},
    {"\xE9T\xC9.IFF", 5},
    {"\xC9T\xC9.IFF", -1},
    {"NOWHERE.IFF", -1},
};

TEST(TreFindEntry, MatchesTheEndOfTheUpperCasedPathFirstInDirectoryOrder) {
    const auto entries = lookup_entries();
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.name);
        const tre::Entry* found = tre::find_entry(entries, c.name);
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, &entries[static_cast<std::size_t>(c.expected)]);
        }
    }
    EXPECT_EQ(tre::find_entry({}, ""), nullptr);
}

TEST(TreEntryIndex, GivesTheSameAnswersAsTheScan) {
    const auto entries = lookup_entries();
    const tre::EntryIndex index(entries);
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(index.find(c.name), tre::find_entry(entries, c.name));
    }
    const std::vector<tre::Entry> none;
    EXPECT_EQ(tre::EntryIndex(none).find(""), nullptr);
}

TEST(TreEntryIndex, AgreesWithTheScanOverManyOverlappingSuffixes) {
    // Paths built from few letters so that suffixes collide and duplicates occur.
    const char kLetters[] = {'a', 'B', '\\', 'c'};
    TreWriter writer;
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        std::string path;
        const std::uint32_t len = next() % 7;
        for (std::uint32_t k = 0; k < len; ++k) path += kLetters[next() % 4];
        writer.add_raw(path, 0, 0);
        names.push_back(path);
    }
    const Bytes image = writer.build();
    const auto entries = tre::read_entries(image);
    const tre::EntryIndex index(entries);
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        const std::uint32_t len = next() % 5;
        for (std::uint32_t k = 0; k < len; ++k) name += static_cast<char>(kLetters[next() % 4] | (next() % 2 ? 0x20 : 0));
        SCOPED_TRACE(name);
        ASSERT_EQ(index.find(name), tre::find_entry(entries, name));
    }
}

TEST(TreExtractPacked, CopiesTheRangeOrThrowsOutOfRange) {
    const Bytes image = TreWriter().add("A", "hello").add("EMPTY", "").build();
    const auto entries = tre::read_entries(image);
    EXPECT_EQ(tre::extract_packed(image, entries[0]), text_bytes("hello"));
    EXPECT_TRUE(tre::extract_packed(image, entries[1]).empty());

    const Bytes shorter(image.begin(), image.end() - 1);
    try {
        tre::extract_packed(shorter, entries[0]);
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "TRE archive: entry A lies past the end of the archive data");
    }
    tre::Entry wrapping = entries[0];
    wrapping.offset = 0xFFFFFFFFu;
    wrapping.length = 2;
    EXPECT_THROW(tre::extract_packed(image, wrapping), std::out_of_range);
    wrapping.offset = static_cast<std::uint32_t>(image.size());
    wrapping.length = 0;
    EXPECT_TRUE(tre::extract_packed(image, wrapping).empty());
}

TEST(TreExtract, WithoutContentRootIsThePackedBytes) {
    ASSERT_TRUE(tre::content_root().empty());
    const Bytes image = TreWriter().add("DATA\\A.IFF", "packed").build();
    const auto entries = tre::read_entries(image);
    EXPECT_EQ(tre::extract(image, entries[0]), tre::extract_packed(image, entries[0]));
    const Bytes shorter(image.begin(), image.end() - 1);
    EXPECT_THROW(tre::extract(shorter, entries[0]), std::out_of_range);
}

}  // namespace
}  // namespace voidhaul
