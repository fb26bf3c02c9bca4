#include "formats/archive/pak.h"

#include "fixtures/byte_writer.h"
#include "fixtures/lzw_encoder.h"
#include "fixtures/pak_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace voidhaul::pak {
namespace {

using fixtures::Bytes;
using fixtures::bytes_of;
using fixtures::ByteWriter;
using fixtures::pak_lzw;
using fixtures::pak_lzw_stream;
using fixtures::pak_nested;
using fixtures::pak_pkware;
using fixtures::pak_stored;
using fixtures::PakEntry;
using fixtures::PakOptions;
using fixtures::write_pak;

using Path = std::vector<std::int32_t>;

std::string text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Runs `f` and returns the message of the exception of type E it throws ("" when none).
template <typename E, typename F>
std::string message_of(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

TEST(PakParse, ReadsTheTableWithSizesFromTheNextOffset) {
    const Bytes pak = write_pak({pak_stored(bytes_of("first")), pak_stored(bytes_of("second!"), 0x01),
                                 pak_lzw(bytes_of("third third third"))});
    const auto entries = parse(pak);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].index, 0u);
    EXPECT_EQ(entries[0].offset, 16u);
    EXPECT_EQ(entries[0].type, 0x00);
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_EQ(entries[1].index, 1u);
    EXPECT_EQ(entries[1].offset, 21u);
    EXPECT_EQ(entries[1].type, 0x01);
    EXPECT_EQ(entries[1].size, 7u);
    EXPECT_EQ(entries[2].offset, 28u);
    EXPECT_EQ(entries[2].type, kTypeLzw);
    EXPECT_EQ(entries[2].size, pak.size() - 28);
    EXPECT_EQ(text(extract(pak, entries[0])), "first");
    EXPECT_EQ(text(extract(pak, entries[1])), "second!");
    EXPECT_EQ(text(extract(pak, entries[2])), "third third third");
}

TEST(PakParse, TableShapes) {
    const Bytes first_offset_4 = ByteWriter().u32_le(8).u32_le(4).take();
    const Bytes first_offset_13 =
        write_pak({pak_stored(bytes_of("ab")), pak_stored(bytes_of("cd"))}, PakOptions{.gap_after_table = 1});
    PakEntry back = pak_stored(bytes_of("xy"));
    back.offset = 12;  // below the first entry's offset
    const Bytes backwards = write_pak({pak_stored(bytes_of("abcd")), back, pak_stored(bytes_of("tail"))});
    const struct {
        const char* name;
        const Bytes& pak;
        std::vector<std::uint32_t> offsets;
        std::vector<std::uint32_t> sizes;
    } kCases[] = {
        {"first offset 4: no entries", first_offset_4, {}, {}},
        {"first offset 13: the fraction is dropped", first_offset_13, {13, 15}, {2, 2}},
        {"offsets going backwards", backwards, {16, 12, 22}, {0, 10, 4}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto entries = parse(c.pak);
        ASSERT_EQ(entries.size(), c.offsets.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].offset, c.offsets[i]);
            EXPECT_EQ(entries[i].size, c.sizes[i]);
        }
    }
    EXPECT_TRUE(walk(first_offset_4).empty());
    EXPECT_TRUE(extract(backwards, parse(backwards)[0]).empty());
    EXPECT_EQ(text(extract(first_offset_13, parse(first_offset_13)[1])), "cd");
}

TEST(PakParse, MalformedTablesThrowOutOfRange) {
    const Bytes good = write_pak({pak_stored(bytes_of("abc")), pak_stored(bytes_of("def"))});
    const struct {
        const char* name;
        Bytes pak;
        const char* message;
    } kCases[] = {
        {"empty", {}, "pak: read past end of blob"},
        {"7 bytes", fixtures::truncated(good, 7), "pak: read past end of blob"},
        {"table cut short", fixtures::truncated(good, 10), "pak: read past end of blob"},
        {"first offset 3", ByteWriter().u32_le(8).u32_le(3).take(), "pak: malformed table (first_offset < 4)"},
        {"first offset 0 under a type byte", ByteWriter().u32_le(8).u24_le(0).u8(0x20).take(),
         "pak: malformed table (first_offset < 4)"},
        {"total below the last offset", write_pak({pak_stored(bytes_of("abc"))}, PakOptions{.declared_total = 7}),
         "pak: malformed table (last entry past total size)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(message_of<std::out_of_range>([&] { parse(c.pak); }), c.message);
        EXPECT_TRUE(walk(c.pak).empty());
    }
}

TEST(PakExtract, Errors) {
    const Bytes past_total = write_pak({pak_stored(bytes_of("abc"))}, PakOptions{.declared_total = 100});
    EXPECT_EQ(message_of<std::out_of_range>([&] { extract(past_total, parse(past_total)[0]); }),
              "pak: entry data past end of blob");
    const Bytes pak = write_pak({pak_stored(bytes_of("abc"))});
    EXPECT_EQ(message_of<std::out_of_range>([&] { extract(pak, Entry{0, 1000, 0, 0}); }),
              "pak: entry data past end of blob");
    EXPECT_EQ(message_of<std::out_of_range>([&] { extract(pak, Entry{0, 8, 0, 0xFFFFFFFFu}); }),
              "pak: entry data past end of blob");
    EXPECT_TRUE(extract(pak, Entry{0, static_cast<std::uint32_t>(pak.size()), 0, 0}).empty());

    const Bytes pk = write_pak({pak_pkware(bytes_of("zzzz"))});
    EXPECT_EQ(message_of<std::runtime_error>([&] { extract(pk, parse(pk)[0]); }),
              "pak: PKWare (type 96) decompression not implemented");
}

TEST(PakExtract, CompressedEntries) {
    const Bytes exactly_four = write_pak({pak_stored(Bytes{1, 2, 3, 4}, kTypeLzw)});
    EXPECT_TRUE(extract(exactly_four, parse(exactly_four)[0]).empty());
    // The 4-byte field is skipped whatever it holds.
    PakEntry odd_field = pak_lzw(bytes_of("hello hello hello"));
    odd_field.payload[0] = 0xFF;
    odd_field.payload[3] = 0xFF;
    const Bytes pak = write_pak({odd_field});
    EXPECT_EQ(text(extract(pak, parse(pak)[0])), "hello hello hello");
}

TEST(PakExtract, LzwOutputAboveSixteenMebibytesIsRefused) {
    const Bytes plain(kMaxEntryOutput + 1, 0);
    const Bytes pak = write_pak({pak_stored(bytes_of("ok")), pak_lzw(plain, {.clear_when_full = false})});
    ASSERT_LT(pak.size(), 64u * 1024);
    EXPECT_EQ(message_of<std::out_of_range>([&] { extract(pak, parse(pak)[1]); }),
              "pak: LZW entry decodes to more than the size limit");
    const Bytes at_limit = write_pak({pak_lzw(Bytes(kMaxEntryOutput, 0), {.clear_when_full = false})});
    EXPECT_EQ(extract(at_limit, parse(at_limit)[0]).size(), kMaxEntryOutput);
    // At the top level the error abandons the walk; one level down the container stays a leaf.
    EXPECT_TRUE(walk(pak).empty());
    const Bytes outer = write_pak({pak_stored(bytes_of("a")), pak_stored(pak), pak_stored(bytes_of("b"))});
    const auto leaves = walk(outer);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[1].path, (Path{1}));
    EXPECT_EQ(leaves[1].bytes, pak);
}

TEST(PakWalk, FlattensNestedContainersDepthFirst) {
    const Bytes pak = write_pak({
        pak_stored(bytes_of("top0")),
        pak_nested({pak_stored(bytes_of("mid0")), pak_nested({pak_lzw(bytes_of("deep deep deep"))}),
                    pak_stored(bytes_of("mid2"))}),
        pak_pkware(bytes_of("skipped")),
        pak_lzw(write_pak({pak_stored(bytes_of("in compressed"))})),
        pak_stored(bytes_of("7 bytes")),
    });
    const auto leaves = walk(pak, Path{9});
    const struct {
        Path path;
        const char* bytes;
    } kWant[] = {
        {{9, 0}, "top0"}, {{9, 1, 0}, "mid0"}, {{9, 1, 1, 0}, "deep deep deep"}, {{9, 1, 2}, "mid2"},
        {{9, 3, 0}, "in compressed"}, {{9, 4}, "7 bytes"},
    };
    ASSERT_EQ(leaves.size(), std::size(kWant));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(leaves[i].path, kWant[i].path);
        EXPECT_EQ(text(leaves[i].bytes), kWant[i].bytes);
    }
}

TEST(PakWalk, StoredEntryStartingWithItsOwnLengthIsDescended) {
    // Eight bytes that read as a container of one entry at offset 8 with total 8: an empty leaf.
    const Bytes looks_nested = ByteWriter().u32_le(8).u24_le(8).u8(0).take();
    const Bytes seven = ByteWriter().u32_le(7).u8(1).u8(2).u8(3).take();
    const Bytes pak = write_pak({pak_stored(looks_nested), pak_stored(seven)});
    const auto leaves = walk(pak);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0].path, (Path{0, 0}));
    EXPECT_TRUE(leaves[0].bytes.empty());
    EXPECT_EQ(leaves[1].path, (Path{1}));
    EXPECT_EQ(leaves[1].bytes, seven);
}

TEST(PakWalk, BrokenNestedContainerIsOneLeafAndTheWalkGoesOn) {
    // Starts with its own length but its table claims more entries than it holds.
    PakEntry far = pak_stored(bytes_of("abc"));
    far.offset = 200;
    const Bytes broken = write_pak({far});
    const Bytes with_pk = write_pak({pak_pkware(bytes_of("pk")), pak_stored(bytes_of("fine"))});
    const Bytes empty_nested = ByteWriter().u32_le(8).u32_le(4).take();
    const Bytes pak = write_pak({pak_stored(broken), pak_stored(with_pk), pak_stored(empty_nested),
                                 pak_stored(bytes_of("after"))});
    const auto leaves = walk(pak);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[0].path, (Path{0}));
    EXPECT_EQ(leaves[0].bytes, broken);
    EXPECT_EQ(leaves[1].path, (Path{1, 1}));
    EXPECT_EQ(text(leaves[1].bytes), "fine");
    EXPECT_EQ(leaves[2].path, (Path{3}));  // the empty nested container contributes nothing
    EXPECT_EQ(text(leaves[2].bytes), "after");
}

TEST(PakWalk, BrokenNestedContainerDropsTheLeavesItHadGiven) {
    // The nested container's first entry is fine; its second runs to an offset past its end.
    PakEntry far = pak_stored(bytes_of("q"));
    far.offset = 0xFFFF;
    const Bytes nested =
        write_pak({pak_stored(bytes_of("ok")), pak_stored(bytes_of("zz")), far, pak_stored(bytes_of("x"))});
    ASSERT_EQ(parse(nested).size(), 4u);
    const auto leaves = walk(write_pak({pak_stored(nested)}));
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].path, (Path{0}));
    EXPECT_EQ(leaves[0].bytes, nested);
}

TEST(PakWalk, DescentStopsAtSixteenIndexes) {
    // Seventeen containers nested one in the other around one stored entry.
    PakEntry e = pak_stored(bytes_of("core"));
    for (int i = 0; i < 17; ++i) e = pak_nested({e});
    const Bytes pak = write_pak({e});
    const auto leaves = walk(pak);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].path.size(), 17u);
    // Below 16 levels the rest is kept whole: the 17th index names a container, not "core".
    EXPECT_NE(text(leaves[0].bytes), "core");
    EXPECT_EQ(walk(leaves[0].bytes).size(), 1u);

    const Bytes flat = write_pak({pak_nested({pak_stored(bytes_of("in"))}), pak_stored(bytes_of("plain"))});
    const Path sixteen(16, 5);
    const auto at_depth = walk(flat, sixteen);
    ASSERT_EQ(at_depth.size(), 2u);
    EXPECT_EQ(at_depth[0].path.size(), 17u);
    EXPECT_EQ(at_depth[0].bytes, extract(flat, parse(flat)[0]));
    const auto one_less = walk(flat, Path(15, 5));
    ASSERT_EQ(one_less.size(), 2u);
    EXPECT_EQ(text(one_less[0].bytes), "in");
}

TEST(PakWalk, SelfReferencingContainersStopAtTheOutputBudget) {
    // Entries 1, 3, 5 and 7 cover the whole container again (offset 0 up to the next offset or
    // the total), so each level branches four ways: 4^16 copies without a budget.
    constexpr std::uint32_t kEntries = 8;
    constexpr std::uint32_t kSize = 4 + 4 * kEntries + 8;
    ByteWriter w;
    w.u32_le(kSize);
    for (std::uint32_t i = 0; i < kEntries; ++i) {
        w.u24_le(i == 0 ? 4 + 4 * kEntries : (i % 2 == 1 ? 0 : kSize));
        w.u8(0);
    }
    w.fill(8, 0x11);
    const Bytes pak = w.take();
    const auto entries = parse(pak);
    ASSERT_EQ(entries.size(), kEntries);
    EXPECT_EQ(entries[1].size, kSize);
    EXPECT_EQ(entries[7].size, kSize);
    EXPECT_TRUE(walk(pak).empty());
}

// Entries may all hold one block: a reader of every entry decodes and keeps them under one
// budget, and stops with BudgetExceeded (an out-of-range error) once it is spent.
TEST(PakBudget, EveryEntryOfAContainerSharesOneBudget) {
    const Bytes pak = fixtures::write_pak_of_repeats(pak_stored(Bytes(1000, 9)), 8);
    std::size_t taken = 0;
    const auto take = [&](const std::vector<std::uint8_t>& bytes) {
        taken += bytes.size() == 1000 ? 1 : 0;
        return std::uint64_t{100};
    };
    EXPECT_THROW(for_each_entry(pak, take, DecodeBudget(5000)), BudgetExceeded);
    EXPECT_EQ(taken, 4u);  // 4 x (1000 decoded + 100 kept) fit in 5000, not a fifth
    taken = 0;
    EXPECT_NO_THROW(for_each_entry(pak, take, DecodeBudget(10000)));
    EXPECT_EQ(taken, 8u);

    DecodeBudget budget(999);
    const std::vector<Entry> entries = parse(pak);
    EXPECT_THROW(extract(pak, entries[0], budget), BudgetExceeded);
    try {
        extract(pak, entries[0], budget);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "pak: entries decode to more than the size limit");
    }
}

// A container whose table names `inner` `copies` times as entries of `type`: each is followed
// by an empty PKWare entry, which ends it and is skipped by walks.
Bytes fan_out(const Bytes& inner, std::uint32_t copies, std::uint8_t type = 0) {
    const std::uint32_t at = 4 + 8 * copies;
    const std::uint32_t end = at + static_cast<std::uint32_t>(inner.size());
    ByteWriter w;
    w.u32_le(end);
    for (std::uint32_t i = 0; i < copies; ++i) {
        w.u24_le(at).u8(type);
        w.u24_le(end).u8(kTypePkware);
    }
    w.bytes(inner);
    return w.take();
}

TEST(PakWalk, EveryEntrySpendsBudgetNotOnlyItsBytes) {
    // Each level names the next four times: a few hundred bytes that would give 4^levels
    // leaves of four bytes each. A million of them must not fit in one walk.
    for (const auto& [levels, expected] : {std::pair{5, std::size_t{1024}}, std::pair{10, std::size_t{0}}}) {
        SCOPED_TRACE(levels);
        Bytes pak = bytes_of("leaf");
        for (int i = 0; i < levels; ++i) pak = fan_out(pak, 4);
        ASSERT_LT(pak.size(), 512u);
        const auto leaves = walk(pak);
        ASSERT_EQ(leaves.size(), expected);
        if (expected != 0) {
            EXPECT_EQ(leaves.back().path, Path(static_cast<std::size_t>(levels), 6));
            EXPECT_EQ(text(leaves.back().bytes), "leaf");
        }
    }
}

// A long LZW stream of one repeated byte pattern whose first code, wherever it is read from,
// is 257 (end of block): every entry that starts in it decodes to nothing at once.
Bytes stream_of_nothing(std::size_t size) { return Bytes(size, 0x01); }

// Like fan_out, but entry k starts k bytes into `inner`: each is other data, and the first
// ones still hold nearly all of it.
Bytes fan_out_shifted(const Bytes& inner, std::uint32_t copies, std::uint8_t type) {
    const std::uint32_t at = 4 + 8 * copies;
    const std::uint32_t end = at + static_cast<std::uint32_t>(inner.size());
    ByteWriter w;
    w.u32_le(end);
    for (std::uint32_t i = 0; i < copies; ++i) {
        w.u24_le(at + i).u8(type);
        w.u24_le(end).u8(kTypePkware);
    }
    w.bytes(inner);
    return w.take();
}

TEST(PakWalk, BytesReadCountEvenWhenTheyDecodeToNothing) {
    // A long stream of codes that resolve to little costs its length whatever it yields; here
    // the stream stops at once, so only the charge shows: 2500 reads of 128 KiB pass the budget.
    // Entries that name the same stream read it once.
    const Bytes stream = stream_of_nothing(128 * 1024);
    const struct {
        const char* name;
        Bytes pak;
        std::size_t leaves;
    } kCases[] = {
        {"200 streams", fan_out_shifted(stream, 200, kTypeLzw), 200},
        {"2500 streams", fan_out_shifted(stream, 2500, kTypeLzw), 0},
        {"2500 entries naming one stream", fan_out(stream, 2500, kTypeLzw), 2500},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(extract(c.pak, parse(c.pak)[0]).empty());
        EXPECT_EQ(walk(c.pak).size(), c.leaves);
    }
}

TEST(PakBudget, GrowsWithTheContainerBetweenAFloorAndACap) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    const struct {
        std::uint64_t size;
        std::uint64_t budget;
    } kCases[] = {
        {0, kArchiveBudgetFloor},
        {kArchiveBudgetFloor / kArchiveBudgetFactor - 1, kArchiveBudgetFloor},
        {kArchiveBudgetFloor / kArchiveBudgetFactor + 1, kArchiveBudgetFloor + kArchiveBudgetFactor},
        {1 * kMiB, 64 * kMiB},
        {kMaxArchiveBudget / kArchiveBudgetFactor + 1, kMaxArchiveBudget},
        {std::uint64_t{1} << 62, kMaxArchiveBudget},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(archive_budget(c.size), c.budget);
    }
    EXPECT_EQ(kArchiveBudgetFloor, 32 * kMiB);
    EXPECT_EQ(kMaxArchiveBudget, 256 * kMiB);
}

// `pairs` entries naming one LZW stream that decodes to 1 MiB (each followed by an empty
// entry), and with `padding` a stored entry of that many bytes after them, which makes the
// container, and so its budget, larger.
Bytes megabyte_aliases(std::size_t pairs, std::size_t padding = 0) {
    const PakEntry stream = pak_lzw(Bytes(1024 * 1024, 'm'));
    const std::uint32_t start = 4 + 8 * static_cast<std::uint32_t>(pairs) + (padding ? 4 : 0);
    const std::uint32_t past = start + static_cast<std::uint32_t>(stream.payload.size());
    std::vector<PakEntry> entries;
    for (std::size_t i = 0; i < pairs; ++i) {
        entries.push_back(PakEntry{stream.type, i == 0 ? stream.payload : Bytes{}, start});
        entries.push_back(PakEntry{0, {}, past});
    }
    if (padding) entries.push_back(PakEntry{0, Bytes(padding, 0), past});
    return write_pak(entries);
}

// The reproducer's shape: a few kilobytes whose entries all name one stream. A walk decodes
// it once and copies it to each entry's leaf until the container's budget is spent; then it
// gives no leaves and says why.
TEST(PakWalk, EntriesNamingOneStreamShareItUpToTheContainersBudget) {
    const Bytes small = megabyte_aliases(20);
    ASSERT_LT(small.size(), 8192u);
    std::string refusal = "stale";
    const auto leaves = walk(small, {}, &refusal);
    EXPECT_EQ(refusal, "");
    ASSERT_EQ(leaves.size(), 40u);
    for (std::size_t i = 0; i < leaves.size(); i += 2) {
        EXPECT_EQ(leaves[i].path, (Path{static_cast<std::int32_t>(i)}));
        EXPECT_EQ(leaves[i].bytes, Bytes(1024 * 1024, 'm'));
        EXPECT_TRUE(leaves[i + 1].bytes.empty());
    }

    // 40 MiB from a few kilobytes passes the 32 MiB floor...
    const Bytes more = megabyte_aliases(40);
    EXPECT_TRUE(walk(more, {}, &refusal).empty());
    EXPECT_EQ(refusal, "pak: entries decode to more than the size limit");
    EXPECT_TRUE(walk(more).empty());
    // ...but not the budget of a container of 1 MiB (64 MiB), whose padding costs 2 MiB.
    const auto padded = walk(megabyte_aliases(40, 1024 * 1024), {}, &refusal);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(padded.size(), 81u);
}

TEST(PakWalk, EntriesNamingOneNestedContainerGetCopiesOfItsLeaves) {
    const Bytes nested = write_pak({pak_stored(bytes_of("one")), pak_lzw(bytes_of("two two two"))});
    const Bytes pak = fixtures::write_pak_of_repeats(pak_lzw(nested), 3);
    const auto leaves = walk(pak);
    ASSERT_EQ(leaves.size(), 9u);  // per pair: the container's two leaves, then an empty entry
    for (std::int32_t pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        const std::size_t at = static_cast<std::size_t>(pair) * 3;
        EXPECT_EQ(leaves[at].path, (Path{2 * pair, 0}));
        EXPECT_EQ(text(leaves[at].bytes), "one");
        EXPECT_EQ(leaves[at + 1].path, (Path{2 * pair, 1}));
        EXPECT_EQ(text(leaves[at + 1].bytes), "two two two");
        EXPECT_EQ(leaves[at + 2].path, (Path{2 * pair + 1}));
    }
}

// A reader of every entry gets each entry's bytes; one decode serves every entry naming the
// same data (only the first pays for reading the stream), and each hand-out is charged.
TEST(PakBudget, SharedEntriesDecodeOnceAndChargeEveryHandOut) {
    const Bytes plain(5000, 'q');
    const Bytes pak = fixtures::write_pak_of_repeats(pak_lzw(plain), 3);
    const std::vector<Entry> entries = parse(pak);
    ASSERT_EQ(entries.size(), 6u);
    const std::uint64_t stream = entries[0].size;
    DecodeBudget budget(1 << 20);
    SharedEntries shared(pak, entries, budget);
    std::uint64_t left = budget.left();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::uint8_t>& bytes = shared.bytes(i);
        const bool alias_of_first = i % 2 == 0;
        EXPECT_EQ(bytes, alias_of_first ? plain : Bytes{});
        const std::uint64_t cost = alias_of_first ? plain.size() + (i == 0 ? stream : 0) : 0;
        EXPECT_EQ(left - budget.left(), cost);
        left = budget.left();
    }

    // An entry refused for decoding past the entry limit has spent what it decoded; the
    // entries naming the same stream are refused alike without decoding it again.
    const Bytes too_long =
        fixtures::write_pak_of_repeats(pak_lzw(Bytes(kMaxEntryOutput + 1, 0), {.clear_when_full = false}), 3);
    const std::vector<Entry> long_entries = parse(too_long);
    DecodeBudget long_budget(1ull << 30);
    SharedEntries long_shared(too_long, long_entries, long_budget);
    for (const std::size_t i : {0u, 2u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(message_of<std::out_of_range>([&] { long_shared.bytes(i); }),
                  "pak: LZW entry decodes to more than the size limit");
        EXPECT_EQ((1ull << 30) - long_budget.left(), long_entries[0].size + kMaxEntryOutput + 1);
    }

    // for_each_entry takes the container's own budget unless given one.
    const Bytes small = megabyte_aliases(20);
    std::size_t taken = 0;
    const auto count_full = [&](const std::vector<std::uint8_t>& b) {
        taken += b.empty() ? 0 : 1;
        return std::uint64_t{0};
    };
    EXPECT_NO_THROW(for_each_entry(small, count_full));
    EXPECT_EQ(taken, 20u);
    EXPECT_THROW(for_each_entry(megabyte_aliases(40), count_full), BudgetExceeded);
    EXPECT_THROW(for_each_entry(small, count_full, DecodeBudget(10 * 1024 * 1024)), BudgetExceeded);
}

}  // namespace
}  // namespace voidhaul::pak
