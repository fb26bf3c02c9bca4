#include "util/byte_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace voidhaul {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
std::optional<std::int64_t> widen(std::optional<T> v) {
    if (!v) return std::nullopt;
    return static_cast<std::int64_t>(*v);
}

TEST(ByteCursor, IntegersInEachByteOrder) {
    const struct {
        const char* name;
        Bytes in;
        std::function<std::optional<std::int64_t>(ByteCursor&)> read;
        std::optional<std::int64_t> want;
        std::size_t position_after;
    } kCases[] = {
        {"u8", {0xAB, 0x01}, [](ByteCursor& c) { return widen(c.u8()); }, 0xAB, 1},
        {"i8 negative", {0xFE}, [](ByteCursor& c) { return widen(c.i8()); }, -2, 1},
        {"u16 le", {0x34, 0x12}, [](ByteCursor& c) { return widen(c.u16_le()); }, 0x1234, 2},
        {"u16 be", {0x34, 0x12}, [](ByteCursor& c) { return widen(c.u16_be()); }, 0x3412, 2},
        {"u16 le high bytes", {0x80, 0xFF}, [](ByteCursor& c) { return widen(c.u16_le()); }, 0xFF80, 2},
        {"i16 le", {0xFE, 0xFF}, [](ByteCursor& c) { return widen(c.i16_le()); }, -2, 2},
        {"i16 be", {0x80, 0x00}, [](ByteCursor& c) { return widen(c.i16_be()); }, -32768, 2},
        {"i16 le positive", {0xFF, 0x7F}, [](ByteCursor& c) { return widen(c.i16_le()); }, 32767, 2},
        {"u24 le", {0x01, 0x02, 0x83, 0x99}, [](ByteCursor& c) { return widen(c.u24_le()); }, 0x830201, 3},
        {"i24 le negative", {0xFE, 0xFF, 0xFF}, [](ByteCursor& c) { return widen(c.i24_le()); }, -2, 3},
        {"i24 le lowest", {0x00, 0x00, 0x80}, [](ByteCursor& c) { return widen(c.i24_le()); }, -8388608, 3},
        {"i24 le positive", {0xFF, 0xFF, 0x7F}, [](ByteCursor& c) { return widen(c.i24_le()); }, 8388607, 3},
        {"i24 of two bytes", {0x01, 0x02}, [](ByteCursor& c) { return widen(c.i24_le()); }, std::nullopt, 0},
        {"u32 le", {0x78, 0x56, 0x34, 0x12}, [](ByteCursor& c) { return widen(c.u32_le()); }, 0x12345678, 4},
        {"u32 be", {0x78, 0x56, 0x34, 0x12}, [](ByteCursor& c) { return widen(c.u32_be()); }, 0x78563412, 4},
        {"u32 le all ones", {0xFF, 0xFF, 0xFF, 0xFF}, [](ByteCursor& c) { return widen(c.u32_le()); },
         0xFFFFFFFFll, 4},
        {"i32 le", {0xFF, 0xFF, 0xFF, 0xFF}, [](ByteCursor& c) { return widen(c.i32_le()); }, -1, 4},
        {"i32 be", {0x80, 0x00, 0x00, 0x00}, [](ByteCursor& c) { return widen(c.i32_be()); },
         std::numeric_limits<std::int32_t>::min(), 4},
        {"u8 of nothing", {}, [](ByteCursor& c) { return widen(c.u8()); }, std::nullopt, 0},
        {"u16 of one byte", {0x01}, [](ByteCursor& c) { return widen(c.u16_be()); }, std::nullopt, 0},
        {"u24 of two bytes", {0x01, 0x02}, [](ByteCursor& c) { return widen(c.u24_le()); }, std::nullopt, 0},
        {"u32 of three bytes", {0x01, 0x02, 0x03}, [](ByteCursor& c) { return widen(c.u32_le()); }, std::nullopt, 0},
        {"i32 of three bytes", {0x01, 0x02, 0x03}, [](ByteCursor& c) { return widen(c.i32_be()); }, std::nullopt, 0},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        ByteCursor cur(k.in);
        EXPECT_EQ(k.read(cur), k.want);
        EXPECT_EQ(cur.position(), k.position_after);
        EXPECT_EQ(cur.failed(), !k.want.has_value());
        EXPECT_EQ(cur.remaining(), k.in.size() - k.position_after);
    }
}

TEST(ByteCursor, ReadsFollowOneAnother) {
    const Bytes in = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    ByteCursor cur(in);
    EXPECT_EQ(cur.u8(), 0x01);
    EXPECT_EQ(cur.u16_be(), 0x0203);
    EXPECT_EQ(cur.u32_le(), 0x07060504u);
    EXPECT_TRUE(cur.at_end());
    EXPECT_FALSE(cur.failed());
    EXPECT_EQ(cur.u8(), std::nullopt);
    EXPECT_TRUE(cur.failed());
}

// A run of reads checked once at the end: after the first request that does not fit, a
// request that would fit reads nothing either, so no later value comes from the wrong place.
TEST(ByteCursor, FailureIsSticky) {
    const Bytes in = {0x01, 0x02, 0x03};
    ByteCursor cur(in);
    EXPECT_EQ(cur.u8(), 0x01);
    EXPECT_EQ(cur.u32_le(), std::nullopt);
    EXPECT_EQ(cur.position(), 1u);
    EXPECT_TRUE(cur.failed());
    EXPECT_EQ(cur.u8(), std::nullopt);
    EXPECT_EQ(cur.u16_le(), std::nullopt);
    EXPECT_FALSE(cur.skip(0));
    EXPECT_FALSE(cur.seek(0));
    EXPECT_EQ(cur.take(0), std::nullopt);
    EXPECT_EQ(cur.fixed_text(0), std::nullopt);
    EXPECT_EQ(cur.text_to_nul(), std::nullopt);
    EXPECT_FALSE(cur.starts_with(""));
    EXPECT_FALSE(cur.can_hold(0, 1));
    EXPECT_TRUE(cur.range(0, 1).failed());
    EXPECT_TRUE(cur.from(0).failed());
    EXPECT_TRUE(cur.sub(0).failed());
    EXPECT_EQ(cur.position(), 1u);
}

TEST(ByteCursor, EmptyCursor) {
    ByteCursor cur;
    EXPECT_EQ(cur.size(), 0u);
    EXPECT_TRUE(cur.at_end());
    EXPECT_FALSE(cur.failed());
    EXPECT_TRUE(cur.skip(0));
    EXPECT_EQ(cur.fixed_text(0), std::string());
    EXPECT_EQ(cur.u8(), std::nullopt);
    EXPECT_TRUE(cur.failed());
}

TEST(ByteCursor, SkipSeekAndTake) {
    const Bytes in = {0x10, 0x11, 0x12, 0x13, 0x14};
    const struct {
        const char* name;
        std::function<bool(ByteCursor&)> op;
        bool ok;
        std::size_t position_after;
    } kCases[] = {
        {"skip within", [](ByteCursor& c) { return c.skip(3); }, true, 3},
        {"skip to the end", [](ByteCursor& c) { return c.skip(5); }, true, 5},
        {"skip past the end", [](ByteCursor& c) { return c.skip(6); }, false, 0},
        {"skip the largest size", [](ByteCursor& c) { return c.skip(SIZE_MAX); }, false, 0},
        {"seek to the end", [](ByteCursor& c) { return c.seek(5); }, true, 5},
        {"seek past the end", [](ByteCursor& c) { return c.seek(6); }, false, 0},
        {"seek back", [](ByteCursor& c) { return c.skip(4) && c.seek(1); }, true, 1},
        {"take within", [](ByteCursor& c) { return c.take(2).has_value(); }, true, 2},
        {"take past the end", [](ByteCursor& c) { return c.take(6).has_value(); }, false, 0},
        {"take after a skip", [](ByteCursor& c) { return c.skip(4) && c.take(2).has_value(); }, false, 4},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        ByteCursor cur(in);
        EXPECT_EQ(k.op(cur), k.ok);
        EXPECT_EQ(cur.position(), k.position_after);
        EXPECT_EQ(cur.failed(), !k.ok);
    }
    ByteCursor cur(in);
    ASSERT_TRUE(cur.skip(1));
    const auto taken = cur.take(3);
    ASSERT_TRUE(taken);
    EXPECT_EQ(Bytes(taken->begin(), taken->end()), (Bytes{0x11, 0x12, 0x13}));
    EXPECT_EQ(cur.rest().size(), 1u);
    EXPECT_EQ(cur.rest()[0], 0x14);
}

TEST(ByteCursor, SubCursorCoversItsBytesOnly) {
    const Bytes in = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    ByteCursor cur(in);
    ASSERT_TRUE(cur.skip(1));
    ByteCursor sub = cur.sub(3);
    EXPECT_FALSE(sub.failed());
    EXPECT_EQ(cur.position(), 4u);
    EXPECT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub.position(), 0u);
    EXPECT_EQ(sub.u16_be(), 0x0203);
    // The sub-cursor ends at its own end, not at its parent's.
    EXPECT_EQ(sub.u16_be(), std::nullopt);
    EXPECT_TRUE(sub.failed());
    EXPECT_FALSE(cur.failed());
    EXPECT_EQ(cur.u16_be(), 0x0506);

    ByteCursor whole(in);
    EXPECT_EQ(whole.sub(6).size(), 6u);
    EXPECT_TRUE(whole.at_end());

    ByteCursor over(in);
    ASSERT_TRUE(over.skip(2));
    const ByteCursor none = over.sub(5);
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(over.failed());
    EXPECT_EQ(over.position(), 2u);
}

TEST(ByteCursor, RangesOfTheWholeBytes) {
    const Bytes in = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    const struct {
        const char* name;
        std::size_t offset;
        std::size_t n;
        bool ok;
    } kCases[] = {
        {"inside", 1, 3, true},
        {"the whole", 0, 6, true},
        {"empty at the end", 6, 0, true},
        {"one past the end", 4, 3, false},
        {"offset past the end", 7, 0, false},
        {"length that would wrap", 2, SIZE_MAX, false},
        {"offset that would wrap", SIZE_MAX, 2, false},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        ByteCursor cur(in);
        ASSERT_TRUE(cur.skip(5));
        ByteCursor r = cur.range(k.offset, k.n);
        EXPECT_EQ(r.failed(), !k.ok);
        EXPECT_EQ(r.size(), k.ok ? k.n : 0u);
        if (k.ok && k.n > 0) {
            EXPECT_EQ(r.u8(), in[k.offset]);
        }
        // Taking a range neither moves nor fails the cursor it came from.
        EXPECT_EQ(cur.position(), 5u);
        EXPECT_FALSE(cur.failed());
    }
}

TEST(ByteCursor, FieldsAtFixedOffsets) {
    const Bytes in = {0x22, 0x00, 0x10, 0x00, 0x00, 0x00, 0x02};
    ByteCursor cur(in);
    ASSERT_TRUE(cur.skip(6));
    EXPECT_EQ(cur.from(2).u32_le(), 0x10u);
    EXPECT_EQ(cur.from(6).u8(), 0x02);
    EXPECT_EQ(cur.from(7).size(), 0u);
    EXPECT_FALSE(cur.from(7).failed());
    EXPECT_TRUE(cur.from(8).failed());
    EXPECT_TRUE(cur.from(SIZE_MAX).failed());
    // A field cut short by the end of the bytes reads nothing.
    EXPECT_EQ(cur.from(4).u32_le(), std::nullopt);
    EXPECT_EQ(cur.position(), 6u);
    EXPECT_FALSE(cur.failed());
}

TEST(ByteCursor, FixedTexts) {
    const struct {
        const char* name;
        std::string in;
        std::size_t width;
        std::optional<std::string> want;
        std::size_t position_after;
    } kCases[] = {
        {"text then NUL padding", std::string("AB\0\0", 4), 4, "AB", 4},
        {"bytes after the NUL are skipped", std::string("AB\0C", 4), 4, "AB", 4},
        {"no NUL: the whole field", "ABCD", 4, "ABCD", 4},
        {"field shorter than the bytes", "ABCDEF", 3, "ABC", 3},
        {"NUL first", std::string("\0BC", 3), 3, "", 3},
        {"zero width", "ABC", 0, "", 0},
        {"field past the end", "ABC", 4, std::nullopt, 0},
        {"bytes kept as stored", "\x80\xFFZ", 3, "\x80\xFFZ", 3},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        const Bytes in(k.in.begin(), k.in.end());
        ByteCursor cur(in);
        EXPECT_EQ(cur.fixed_text(k.width), k.want);
        EXPECT_EQ(cur.position(), k.position_after);
        EXPECT_EQ(cur.failed(), !k.want.has_value());
    }
}

TEST(ByteCursor, TextsEndedByNul) {
    const struct {
        const char* name;
        std::string in;
        std::size_t skip;
        std::optional<std::string> want;
        std::size_t position_after;
    } kCases[] = {
        {"first text", std::string("AB\0CD\0", 6), 0, "AB", 3},
        {"second text", std::string("AB\0CD\0", 6), 3, "CD", 6},
        {"empty text", std::string("\0X", 2), 0, "", 1},
        {"no NUL left", "ABC", 0, std::nullopt, 0},
        {"NUL before the position only", std::string("A\0BC", 4), 2, std::nullopt, 2},
        {"at the end", std::string("A\0", 2), 2, std::nullopt, 2},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        const Bytes in(k.in.begin(), k.in.end());
        ByteCursor cur(in);
        ASSERT_TRUE(cur.skip(k.skip));
        EXPECT_EQ(cur.text_to_nul(), k.want);
        EXPECT_EQ(cur.position(), k.position_after);
        EXPECT_EQ(cur.failed(), !k.want.has_value());
    }
}

TEST(ByteCursor, StartsWithConsumesNothing) {
    const Bytes in = {'F', 'O', 'R', 'M', 0x00};
    ByteCursor cur(in);
    EXPECT_TRUE(cur.starts_with("FORM"));
    EXPECT_TRUE(cur.starts_with(""));
    EXPECT_FALSE(cur.starts_with("FORX"));
    EXPECT_TRUE(cur.starts_with(std::string_view("FORM\0", 5)));
    EXPECT_FALSE(cur.starts_with(std::string_view("FORM\0\0", 6)));
    EXPECT_EQ(cur.position(), 0u);
    EXPECT_FALSE(cur.failed());
}

// Counts read from a file are checked against the bytes left before they size anything.
TEST(ByteCursor, CountsAgainstTheBytesLeft) {
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
    const struct {
        const char* name;
        std::uint64_t count;
        std::uint64_t record_bytes;
        std::uint64_t bytes_left;
        bool fits;
    } kCases[] = {
        {"exact fit", 4, 74, 296, true},
        {"one byte short", 4, 74, 295, false},
        {"no records", 0, 74, 0, true},
        {"empty records", kHuge, 0, 0, true},
        {"product would wrap", kHuge, 8, 64, false},
        {"largest count", UINT64_MAX, 1, UINT64_MAX, true},
        {"largest count of pairs", UINT64_MAX, 2, UINT64_MAX, false},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(count_fits(k.count, k.record_bytes, k.bytes_left), k.fits);
    }
    const Bytes in(10, 0);
    ByteCursor cur(in);
    ASSERT_TRUE(cur.skip(2));
    EXPECT_TRUE(cur.can_hold(4, 2));
    EXPECT_FALSE(cur.can_hold(3, 3));
    EXPECT_FALSE(cur.can_hold(kHuge, 8));
    EXPECT_FALSE(cur.failed());  // a question, not a request
}

TEST(ByteCursor, RangeFits) {
    const struct {
        const char* name;
        std::uint64_t size;
        std::uint64_t offset;
        std::uint64_t length;
        bool fits;
    } kCases[] = {
        {"inside", 10, 2, 8, true},
        {"one past", 10, 3, 8, false},
        {"empty at the end", 10, 10, 0, true},
        {"offset past the end", 10, 11, 0, false},
        {"sum would wrap", 10, 2, UINT64_MAX - 1, false},
        {"offset at the top", UINT64_MAX, UINT64_MAX, 1, false},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(range_fits(k.size, k.offset, k.length), k.fits);
    }
}

// A record of the kind the stock readers meet: u8 flag, char name[8], u32 offset (LE).
TEST(ByteCursor, ReadsARecordAndChecksOnce) {
    const Bytes whole = {0x07, 'N', 'A', 'M', 'E', 0, 0, 0, 0, 0x10, 0x20, 0x00, 0x00};
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes in(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ByteCursor cur(in);
        const auto flag = cur.u8();
        const auto name = cur.fixed_text(8);
        const auto offset = cur.u32_le();
        EXPECT_EQ(cur.failed(), cut < whole.size());
        if (cut == whole.size()) {
            EXPECT_EQ(flag, 7);
            EXPECT_EQ(name, "NAME");
            EXPECT_EQ(offset, 0x2010u);
        } else {
            EXPECT_FALSE(offset.has_value());
        }
    }
}

}  // namespace
}  // namespace voidhaul
