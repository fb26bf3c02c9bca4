#include "formats/archive/lzw.h"

#include "fixtures/byte_writer.h"
#include "fixtures/lzw_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::lzw {
namespace {

using fixtures::Bytes;
using fixtures::bytes_of;
using fixtures::lzw_encode;
using fixtures::LzwBitWriter;
using fixtures::LzwOptions;
using fixtures::LzwStats;

constexpr std::uint64_t kNoLimit = 1ull << 40;

Bytes decode_all(const Bytes& stream, std::uint64_t limit = kNoLimit) {
    return decode(stream.data(), stream.size(), limit);
}

// Codes of the given widths packed LSB first.
Bytes codes(std::initializer_list<std::pair<std::uint32_t, unsigned>> list) {
    LzwBitWriter w;
    for (const auto& [code, width] : list) w.put(code, width);
    return w.finish();
}

// Text with repeats of varying length, enough to fill the dictionary several times.
Bytes varied(std::size_t n) {
    Bytes out;
    std::uint32_t x = 12345;
    while (out.size() < n) {
        x = x * 1103515245u + 12345u;
        out.push_back(static_cast<std::uint8_t>('a' + (x >> 16) % 6));
        if ((x >> 8) % 17 == 0) {
            for (int i = 0; i < 5 && out.size() < n; ++i) out.push_back('z');
        }
    }
    return out;
}

TEST(LzwDecode, HandPackedStreams) {
    const struct {
        const char* name;
        Bytes stream;
        std::string out;
    } kCases[] = {
        {"nothing", {}, ""},
        {"one byte", {0x41}, ""},
        // 65 then 258 (9 bits each): 258 is the code being defined, so it is "A" + "A".
        {"KwKwK after the first literal", {0x41, 0x04, 0x02}, "AAA"},
        // 97, 98, 258: 258 was added as "ab" when 98 was read.
        {"dictionary reference", {0x61, 0xC4, 0x08, 0x04}, "abab"},
        // 256 then 257.
        {"clear then end of block", {0x00, 0x03, 0x02}, ""},
        {"first code 258", {0x02, 0x01}, ""},
        {"first code 257", codes({{257, 9}, {65, 9}}), ""},
        {"first code past the end of a clear", codes({{256, 9}}), ""},
        {"leading clear", codes({{256, 9}, {72, 9}, {105, 9}}), "Hi"},
        {"leading clear then a code above the literals", codes({{256, 9}, {300, 9}, {65, 9}}), ""},
        {"code above the next free code is skipped", codes({{97, 9}, {98, 9}, {400, 9}, {258, 9}}), "abab"},
        // After the clear, 300 outputs nothing and "b" stays the previous string: "bc" becomes 258.
        {"clear then an unresolvable code", codes({{97, 9}, {98, 9}, {256, 9}, {300, 9}, {99, 9}, {258, 9}}),
         "abcbc"},
        // After the clear, 258 is the code being defined again: "c" + "c".
        {"clear then a literal", codes({{97, 9}, {98, 9}, {256, 9}, {99, 9}, {258, 9}}), "abccc"},
        {"fewer bits left than a code", codes({{97, 9}}), "a"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes out = decode_all(c.stream);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out);
    }
}

TEST(LzwDecode, EndOfBlockSkipsToFortyOneBitsPastTheNextByteBoundary) {
    for (const bool filler : {false, true}) {
        SCOPED_TRACE(filler);
        LzwBitWriter w;
        w.put(97, 9);
        w.put(98, 9);
        w.put(257, 9);  // ends at bit 27; the block restarts at 32 + 41
        w.align_byte();
        w.filler(41, filler);
        ASSERT_EQ(w.bit_position(), 73u);
        w.put(99, 9);
        w.put(100, 9);
        w.put(258, 9);  // fresh dictionary: 258 is "cd"
        const Bytes out = decode_all(w.finish());
        EXPECT_EQ(std::string(out.begin(), out.end()), "abcdcd");
    }
}

Bytes repeated_end_of_blocks(unsigned repeats) {
    LzwBitWriter w;
    w.put(120, 9);
    w.put(257, 9);
    w.align_byte();
    w.filler(41, true);
    for (unsigned i = 0; i < repeats; ++i) {
        // A 257 where the restart expects a literal is skipped the same way.
        w.put(257, 9);
        w.align_byte();
        w.filler(41, true);
    }
    w.put(121, 9);
    w.put(122, 9);
    return w.finish();
}

TEST(LzwDecode, RepeatedEndOfBlockIsSkippedUpToTheBound) {
    const struct {
        unsigned repeats;
        std::string out;
    } kCases[] = {{1, "xyz"}, {3, "xyz"}, {1024, "xyz"}, {1025, "x"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.repeats);
        const Bytes out = decode_all(repeated_end_of_blocks(c.repeats));
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out);
    }
}

TEST(LzwDecode, WidthGrowsToTenBitsAfter254Additions) {
    LzwBitWriter w;
    Bytes expected;
    // 255 literals: every one after the first adds an entry, bringing the next free code to 512.
    for (std::uint32_t i = 0; i < 255; ++i) {
        w.put(i, 9);
        expected.push_back(static_cast<std::uint8_t>(i));
    }
    w.put(65, 10);
    expected.push_back(65);
    w.put(258, 10);  // entry 258 is bytes 0, 1
    expected.push_back(0);
    expected.push_back(1);
    EXPECT_EQ(decode_all(w.finish()), expected);

    // The same stream with a 9-bit code where the 10-bit one belongs decodes differently.
    LzwBitWriter wrong;
    for (std::uint32_t i = 0; i < 255; ++i) wrong.put(i, 9);
    wrong.put(65, 9);
    wrong.put(258, 9);
    EXPECT_NE(decode_all(wrong.finish()), expected);
}

TEST(LzwDecode, DecodesWhatTheEncoderWrote) {
    const Bytes text = bytes_of("TOBEORNOTTOBEORTOBEORNOT#the rain in spain stays mainly in the plain");
    const Bytes big = varied(60000);
    const Bytes zeros(50000, 0);
    Bytes all_bytes;
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<std::uint8_t>(i));
    }
    const struct {
        const char* name;
        const Bytes& plain;
        LzwOptions options;
    } kCases[] = {
        {"short text", text, {}},
        {"leading clear", text, {.leading_clear = true}},
        {"clear every 7 codes", text, {.clear_every = 7}},
        {"end of block every 9 codes", text, {.end_of_block_every = 9}},
        {"end of block with zero filler", text, {.end_of_block_every = 5, .filler_bit = false}},
        {"every byte value", all_bytes, {}},
        {"fills and clears the dictionary", big, {}},
        {"full dictionary kept", big, {.clear_when_full = false}},
        {"long runs", zeros, {}},
        {"blocks across width changes", big, {.end_of_block_every = 700}},
        {"clears across width changes", big, {.leading_clear = true, .clear_every = 1500}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LzwStats stats;
        const Bytes stream = lzw_encode(c.plain, c.options, &stats);
        EXPECT_EQ(decode_all(stream), c.plain);
    }
}

TEST(LzwDecode, EncoderStreamsExerciseEveryFeature) {
    const Bytes big = varied(60000);
    LzwStats full;
    lzw_encode(big, {}, &full);
    EXPECT_TRUE(full.dictionary_filled);
    EXPECT_GT(full.clears, 0u);
    EXPECT_EQ(full.max_width, 12u);
    EXPECT_GE(full.width_changes, 6u);  // 9 to 12 at least twice

    LzwStats runs;
    lzw_encode(Bytes(100, 'q'), {}, &runs);
    EXPECT_GT(runs.kwkwk, 0u);

    LzwStats blocks;
    lzw_encode(big, {.end_of_block_every = 100}, &blocks);
    EXPECT_GT(blocks.end_of_blocks, 100u);
}

TEST(LzwDecode, StopsOncePastTheLimitByAtMostOneString) {
    const Bytes plain = varied(40000);
    const Bytes stream = lzw_encode(plain);
    for (const std::uint64_t limit : {0ull, 1ull, 100ull, 5000ull, 39999ull}) {
        SCOPED_TRACE(limit);
        const Bytes out = decode_all(stream, limit);
        EXPECT_GT(out.size(), limit);
        EXPECT_LE(out.size(), limit + kMaxDictionary);
        EXPECT_TRUE(std::equal(out.begin(), out.end(), plain.begin()));
    }
    EXPECT_EQ(decode_all(stream, plain.size()), plain);
}

TEST(LzwDecode, TruncatedStreamYieldsAPrefix) {
    const Bytes plain = varied(5000);
    const Bytes stream = lzw_encode(plain, {.end_of_block_every = 50});
    for (const std::size_t cut : {2u, 3u, 10u, 100u, 1000u}) {
        SCOPED_TRACE(cut);
        const Bytes out = decode(stream.data(), std::min(cut, stream.size()), kNoLimit);
        EXPECT_LT(out.size(), plain.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), plain.begin()));
    }
}

}  // namespace
}  // namespace voidhaul::lzw
