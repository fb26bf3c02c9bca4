#include "formats/archive/iff.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "support/alloc/allocation_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::iff {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

struct Expect {
    std::string tag;
    std::uint64_t offset;
    std::uint64_t size;
    std::string form_type;
};

std::vector<Chunk> listed(const ChunkList& chunks) { return {chunks.begin(), chunks.end()}; }

void expect_chunks(const ChunkList& list, const std::vector<Expect>& want) {
    const std::vector<Chunk> got = listed(list);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].tag, want[i].tag);
        EXPECT_EQ(got[i].data_offset, want[i].offset);
        EXPECT_EQ(got[i].data_size, want[i].size);
        EXPECT_EQ(got[i].is_form, want[i].tag == "FORM");
        EXPECT_EQ(got[i].form_type, want[i].form_type);
    }
}

TEST(IffWalker, ListsOneLevelAndDescendsThroughPayloadRanges) {
    const Bytes file = write_iff(iff_form("SHIP", {
                                                      iff_chunk("INFO", "abc"),
                                                      iff_form("GUNS", {iff_chunk("DATA", Bytes{1, 2, 3, 4})}),
                                                      iff_chunk("NAME", "Zaziz"),
                                                  }));
    bool malformed = true;
    const auto top = iter_chunks(file, 0, file.size(), &malformed);
    EXPECT_FALSE(malformed);
    // FORM header 12 bytes; INFO 8+3+pad; GUNS form 12+8+4; NAME 8+5+pad.
    expect_chunks(top, {{"FORM", 12, 4 + 12 + 24 + 14 - 4, "SHIP"}});
    const auto level1 = iter_chunks(file, top.front().data_offset, top.front().data_offset + top.front().data_size, &malformed);
    EXPECT_FALSE(malformed);
    expect_chunks(level1, {{"INFO", 20, 3, ""}, {"FORM", 36, 12, "GUNS"}, {"NAME", 56, 5, ""}});
    const Chunk guns = listed(level1)[1];
    const auto level2 = iter_chunks(file, guns.data_offset, guns.data_offset + guns.data_size);
    expect_chunks(level2, {{"DATA", 44, 4, ""}});
    EXPECT_EQ(file[44], 1);
    EXPECT_EQ(file[47], 4);
}

// The edge cases of the walk, each as bytes, range and the expected chunks and flag.
TEST(IffWalker, EdgeCases) {
    const Bytes odd_then_next = write_iff(std::vector<IffNode>{iff_chunk("AAAA", "xyz"), iff_chunk("BBBB", "")});
    Bytes odd_alone = write_iff(iff_chunk("AAAA", "xyz"));
    odd_alone.pop_back();  // no pad byte, no second chunk
    const Bytes overlong = ByteWriter().str("DATA").u32_be(100).fill(12, 7).take();
    const Bytes short_form = ByteWriter().str("FORM").u32_be(2).str("ABCD").take();
    const Bytes form_no_type = ByteWriter().str("FORM").u32_be(4).take();
    const Bytes list = write_iff(std::vector<IffNode>{iff_chunk("LIST", "abcd"), iff_chunk("CAT ", "ef")});
    const Bytes cut_tail = fixtures::concat({write_iff(iff_chunk("ONE ", "12")), Bytes(7, 0)});
    const Bytes nul_tag = write_iff(iff_chunk(std::string("\0X\xFFY", 4), "q"));
    const Bytes empty;

    const struct {
        const char* name;
        const Bytes& data;
        std::uint64_t begin, end;
        std::vector<Expect> chunks;
        bool malformed;
    } kCases[] = {
        {"odd size with pad and a second chunk", odd_then_next, 0, odd_then_next.size(),
         {{"AAAA", 8, 3, ""}, {"BBBB", 20, 0, ""}}, false},
        {"odd size without pad at the end", odd_alone, 0, odd_alone.size(), {{"AAAA", 8, 3, ""}}, false},
        {"size past the buffer", overlong, 0, overlong.size(), {{"DATA", 8, 12, ""}}, true},
        {"form declaring 2 bytes", short_form, 0, short_form.size(), {}, true},
        {"form without room for its type", form_no_type, 0, form_no_type.size(), {}, true},
        {"end one past the buffer", odd_then_next, 0, odd_then_next.size() + 1,
         {{"AAAA", 8, 3, ""}, {"BBBB", 20, 0, ""}}, true},
        {"begin past the buffer", odd_then_next, odd_then_next.size() + 1, odd_then_next.size() + 9, {}, true},
        {"range of 7 bytes", odd_then_next, 0, 7, {}, false},
        {"empty range", odd_then_next, 5, 5, {}, false},
        {"end before begin", odd_then_next, 8, 4, {}, true},
        {"LIST and CAT are plain chunks", list, 0, list.size(), {{"LIST", 8, 4, ""}, {"CAT ", 20, 2, ""}}, false},
        {"tail of 7 bytes ignored", cut_tail, 0, cut_tail.size(), {{"ONE ", 8, 2, ""}}, false},
        {"tag bytes kept as stored", nul_tag, 0, nul_tag.size(), {{std::string("\0X\xFFY", 4), 8, 1, ""}}, false},
        {"empty buffer", empty, 0, 0, {}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bool malformed = !c.malformed;
        expect_chunks(iter_chunks(c.data, c.begin, c.end, &malformed), c.chunks);
        EXPECT_EQ(malformed, c.malformed);
        expect_chunks(iter_chunks(c.data, c.begin, c.end), c.chunks);
    }
}

TEST(IffWalker, ChunkRunningPastTheRangeIsClampedToTheBufferNotTheRange) {
    // Inner range holds a chunk declaring more than the range; the buffer has more bytes after it.
    IffNode inner = iff_chunk("DATA", "abcdef");
    inner.declared_size = 10;
    const Bytes file = fixtures::concat({write_iff(inner), Bytes(20, 0xAA)});
    bool malformed = false;
    const auto chunks = iter_chunks(file, 0, 14, &malformed);
    EXPECT_TRUE(malformed);
    expect_chunks(chunks, {{"DATA", 8, 10, ""}});
}

TEST(IffWalker, WalkStopsAtAChunkOverrunningTheRange) {
    IffNode bad = iff_chunk("BAD ", "hello");
    bad.declared_size = 1000;
    const Bytes file = write_iff(std::vector<IffNode>{iff_chunk("HEAD", "x"), bad, iff_chunk("LOST", "y")});
    bool malformed = false;
    const auto chunks = iter_chunks(file, 0, file.size(), &malformed);
    EXPECT_TRUE(malformed);
    // BAD is clamped to what the buffer holds after its header, LOST swallowed by it.
    expect_chunks(chunks, {{"HEAD", 8, 1, ""}, {"BAD ", 18, file.size() - 18, ""}});
}

TEST(IffWalker, TruncatedFormIsListedAndFlagged) {
    const Bytes whole = write_iff(iff_form("ROOT", {iff_chunk("AAAA", "12345678"), iff_chunk("BBBB", "1234")}));
    const Bytes cut = fixtures::truncated(whole, 20);
    bool malformed = false;
    const auto top = iter_chunks(cut, 0, cut.size(), &malformed);
    EXPECT_TRUE(malformed);
    expect_chunks(top, {{"FORM", 12, 8, "ROOT"}});
    const auto inner = iter_chunks(cut, top.front().data_offset, top.front().data_offset + top.front().data_size, &malformed);
    EXPECT_TRUE(malformed);
    expect_chunks(inner, {{"AAAA", 20, 0, ""}});
}

TEST(IffWalker, PadByteOfAFormFollowsItsDeclaredSizeParity) {
    // A form with an odd-sized last child has an odd declared size when the child's pad is omitted.
    IffNode child = iff_chunk("ODD ", "abc");
    child.pad = false;
    const Bytes file = write_iff(std::vector<IffNode>{iff_form("WRAP", {child}), iff_chunk("NEXT", "zz")});
    bool malformed = true;
    const auto chunks = iter_chunks(file, 0, file.size(), &malformed);
    EXPECT_FALSE(malformed);
    expect_chunks(chunks, {{"FORM", 12, 11, "WRAP"}, {"NEXT", 32, 2, ""}});
}

TEST(IffWalker, SpanAndVectorFormsAgree) {
    const Bytes file = write_iff(std::vector<IffNode>{iff_chunk("AAAA", "1"), iff_form("BBBB", {})});
    const std::span<const std::uint8_t> view(file);
    const auto a = listed(iter_chunks(file, 0, file.size()));
    const auto b = listed(iter_chunks(view, 0, view.size()));
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[1].form_type, b[1].form_type);
    EXPECT_EQ(a[1].data_offset, b[1].data_offset);
    EXPECT_EQ(b[1].data_size, 0u);
}

// A megabyte of zeros is 131,072 empty chunks; the walk visits them all without storing any,
// where a list of them took 88 bytes a chunk (775 MB for 50 MB of zeros).
TEST(IffWalker, WalkingMillionsOfTinyChunksStoresNothing) {
    const Bytes zeros(1 << 20, 0);
    std::size_t visited = 0;
    bool malformed = true;
    {
        test::AllocationCounter counter;
        const ChunkList chunks = iter_chunks(zeros, 0, zeros.size(), &malformed);
        for (const Chunk& c : chunks) visited += c.data_size == 0 ? 1 : 0;
        EXPECT_EQ(counter.allocations(), 0u);
    }
    EXPECT_EQ(visited, zeros.size() / 8);
    EXPECT_FALSE(malformed);
}


// The one header reader shared by the walk, the lossless save tree and the save scans: what it
// gives, where it leaves the cursor, and that a header cut short reads nothing past the end.
TEST(IffChunkHeader, ReadsTagSizeAndAFormsTypeAndStopsWhereTheBytesEnd) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        std::string tag;
        std::uint32_t size;
        std::string form_type;  // empty for a plain chunk
        std::size_t position;   // where the cursor stands after a read that succeeds
    };
    const Case cases[] = {
        {"plain chunk", ByteWriter().str("INFO").u32_be(3).str("abc").take(), true, "INFO", 3, "", 8},
        {"form", ByteWriter().str("FORM").u32_be(4).str("REAL").take(), true, "FORM", 4, "REAL", 12},
        {"size not checked against the bytes", ByteWriter().str("DATA").u32_be(0xFFFFFFF0u).take(), true, "DATA",
         0xFFFFFFF0u, "", 8},
        {"form declaring less than its type", ByteWriter().str("FORM").u32_be(1).str("REAL").take(), true, "FORM", 1,
         "REAL", 12},
        {"form cut inside its type", ByteWriter().str("FORM").u32_be(4).str("RE").take(), false, "", 0, "", 0},
        {"header cut inside its size", ByteWriter().str("INFO").u16_be(0).take(), false, "", 0, "", 0},
        {"nothing", Bytes{}, false, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteCursor cur(c.bytes);
        ChunkHeader header;
        ASSERT_EQ(read_chunk_header(cur, header), c.ok);
        EXPECT_EQ(cur.failed(), !c.ok);
        if (!c.ok) continue;
        EXPECT_TRUE(header.tag_is(c.tag));
        EXPECT_EQ(header.size, c.size);
        EXPECT_EQ(header.is_form(), !c.form_type.empty());
        if (header.is_form()) {
            EXPECT_TRUE(header.form_type_is(c.form_type));
        }
        EXPECT_FALSE(header.form_type_is("XXXX"));
        EXPECT_EQ(cur.position(), c.position);
    }
}

}  // namespace
}  // namespace voidhaul::iff
