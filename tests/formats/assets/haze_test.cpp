#include "formats/assets/haze.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/palette_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace voidhaul::haze {
namespace {

using fixtures::beam_line_form;
using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::haze_row_form;
using fixtures::haze_table_form;
using fixtures::identity_remap_row;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

// `count` rows, row i filled with the byte 10 * (i + 1).
Bytes filled_rows(std::size_t count, std::size_t size = 256) {
    Bytes rows(count * size);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(10 * (i / size + 1));
    return rows;
}

RemapRow to_row(const Bytes& b) {
    RemapRow row{};
    std::copy_n(b.begin(), row.size(), row.begin());
    return row;
}

RemapRow identity() { return to_row(identity_remap_row()); }

pal::Palette grey_ramp() {
    pal::Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        p[i] = {v, v, v};
    }
    return p;
}

pal::Palette varied() {
    pal::Palette p{};
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(37 * i % 256),
                static_cast<std::uint8_t>(255 - i)};
    }
    return p;  // entry 0 stays black
}

TEST(HazeTableRead, FindsTheFirstMatchingFormDepthFirst) {
    const Bytes iff = write_iff(iff_form("JUMP", {
        iff_chunk("INFO", Bytes{1, 2, 3, 4}),
        iff_form("MISC", {iff_chunk("DATA", Bytes{0})}),
        iff_form("OUTR", {haze_table_form("HAZE", 16, 2, filled_rows(2))}),
        haze_table_form("HAZE", 0, 1, filled_rows(1)),
    }));
    const HazeTable table = parse_haze(iff, "HAZE");
    EXPECT_EQ(table.first_index, 16);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.rows, filled_rows(2));
}

TEST(HazeTableRead, MismatchesAreSkippedOrSearchedInside) {
    IffNode zero_info_first = haze_table_form("SPHR", 3, 1, filled_rows(1));
    zero_info_first.children.insert(zero_info_first.children.begin(), iff_chunk("INFO", Bytes{}));
    IffNode long_haze = haze_table_form("SPHR", 0, 1, filled_rows(2));
    IffNode failing_outer = haze_table_form("SPHR", 250, 7, filled_rows(7));
    failing_outer.children.push_back(haze_table_form("SPHR", 4, 1, filled_rows(1)));

    const struct {
        const char* name;
        Bytes iff;
        const char* form_type;
        std::int32_t first_index;
        std::int32_t count;
    } kCases[] = {
        {"other type", write_iff(haze_table_form("HAZE", 0, 1, filled_rows(1))), "SPHR", 0, 0},
        {"empty type name", write_iff(haze_table_form("SPHR", 0, 1, filled_rows(1))), "", 0, 0},
        {"count 0", write_iff(haze_table_form("SPHR", 0, 0, filled_rows(1))), "SPHR", 0, 0},
        {"rows short of the count", write_iff(haze_table_form("SPHR", 0, 2, filled_rows(1))), "SPHR", 0, 0},
        {"first index + count 257", write_iff(haze_table_form("SPHR", 250, 7, filled_rows(7))), "SPHR", 0, 0},
        {"first index + count 256", write_iff(haze_table_form("SPHR", 250, 6, filled_rows(6))), "SPHR", 250, 6},
        {"INFO of 3 bytes",
         write_iff(iff_form("SPHR", {iff_chunk("INFO", Bytes{0, 0, 1}), iff_chunk("HAZE", filled_rows(1))})), "SPHR",
         0, 0},
        {"no HAZE", write_iff(iff_form("SPHR", {iff_chunk("INFO", Bytes{0, 0, 1, 0})})), "SPHR", 0, 0},
        {"an empty INFO before the real one", write_iff(zero_info_first), "SPHR", 3, 1},
        {"a HAZE longer than the rows", write_iff(long_haze), "SPHR", 0, 1},
        {"a failing FORM of the type holds a good one", write_iff(failing_outer), "SPHR", 4, 1},
        {"11 bytes", fixtures::truncated(write_iff(haze_table_form("SPHR", 0, 1, filled_rows(1))), 11), "SPHR", 0,
         0},
        {"rows cut by the end of the file",
         fixtures::truncated(write_iff(haze_table_form("SPHR", 0, 1, filled_rows(1))), 100), "SPHR", 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const HazeTable table = parse_haze(c.iff, c.form_type);
        EXPECT_EQ(table.first_index, c.first_index);
        EXPECT_EQ(table.count, c.count);
        EXPECT_EQ(table.rows.size(), static_cast<std::size_t>(c.count) * 256);
    }
}

TEST(HazeRowRead, FirstLongEnoughHazeChild) {
    IffNode skip_short = iff_form("BEAM", {iff_chunk("HAZE", filled_rows(1, 255)), iff_chunk("HAZE", filled_rows(1, 300))});
    const struct {
        const char* name;
        Bytes iff;
        bool found;
        std::uint8_t first_byte;
    } kCases[] = {
        {"one row", write_iff(iff_form("TOP ", {haze_row_form("BEAM", filled_rows(1))})), true, 10},
        {"a short HAZE is skipped, a long one cut to 256", write_iff(skip_short), true, 10},
        {"a row of 255 bytes", write_iff(haze_row_form("BEAM", filled_rows(1, 255))), false, 0},
        {"searched inside a FORM of the type",
         write_iff(iff_form("BEAM", {iff_chunk("INFO", Bytes{1}), haze_row_form("BEAM", filled_rows(2))})), true, 10},
        {"other type", write_iff(haze_row_form("LINR", filled_rows(1))), false, 0},
        {"cut by the end of the file", fixtures::truncated(write_iff(haze_row_form("BEAM", filled_rows(1))), 200),
         false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RemapRow row{};
        EXPECT_EQ(parse_haze_row(c.iff, "BEAM", row), c.found);
        EXPECT_EQ(row[0], c.first_byte);
        EXPECT_EQ(row[255], c.first_byte);
    }
}

TEST(BeamLineRead, Fields) {
    const Bytes iff = write_iff(iff_form("TYPE", {beam_line_form("LINR", {1, 640, 0xFFFF}, {0x3F800000, 0xDEADBEEF})}));
    const BeamLineInfo info = parse_beam_line_info(iff, "LINR");
    EXPECT_TRUE(info.present);
    EXPECT_EQ(info.words, (std::array<std::uint32_t, 3>{1, 640, 0xFFFF}));
    EXPECT_EQ(info.values, (std::array<std::uint32_t, 2>{0x3F800000, 0xDEADBEEF}));
}

TEST(BeamLineRead, Search) {
    IffNode thirteen = beam_line_form("LINR", {1, 2, 3}, {4, 5});
    thirteen.children[0].data.resize(13);
    IffNode thirteen_outer = thirteen;
    thirteen_outer.children.push_back(beam_line_form("LINR", {6, 7, 8}, {0, 0}));

    const struct {
        const char* name;
        Bytes iff;
        std::array<std::uint32_t, 3> words;
        bool present;
    } kCases[] = {
        {"INFO of 13 bytes is not read", write_iff(thirteen), {0, 0, 0}, false},
        {"INFO of 13 bytes: the FORM is searched inside", write_iff(thirteen_outer), {6, 7, 8}, true},
        {"a zero second word is kept when nothing follows",
         write_iff(iff_form("ROOT", {beam_line_form("LINR", {1, 0, 3}, {0, 0})})), {1, 0, 3}, false},
        // The zero record ends the walk of its own level, so the second LINR beside it is never
        // seen; the level above goes on and its later LINR overwrites the record.
        {"a zero second word ends its level only",
         write_iff(iff_form("ROOT", {
             iff_form("A   ", {beam_line_form("LINR", {1, 0, 3}, {0, 0}), beam_line_form("LINR", {1, 5, 3}, {0, 0})}),
             beam_line_form("LINR", {7, 8, 9}, {0, 0}),
         })),
         {7, 8, 9}, true},
        {"the first present record ends the search",
         write_iff(iff_form("ROOT", {beam_line_form("LINR", {1, 2, 3}, {0, 0}),
                                     beam_line_form("LINR", {4, 5, 6}, {0, 0})})),
         {1, 2, 3}, true},
        {"INFO longer than 14 bytes", write_iff(beam_line_form("LINR", {1, 2, 3}, {0, 0}, Bytes{9, 9})), {1, 2, 3},
         true},
        {"no FORM of the type", write_iff(beam_line_form("BEAM", {1, 2, 3}, {0, 0})), {0, 0, 0}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const BeamLineInfo info = parse_beam_line_info(c.iff, "LINR");
        EXPECT_EQ(info.words, c.words);
        EXPECT_EQ(info.present, c.present);
    }
}

TEST(HazeSearch, HostileNestingEndsQuickly) {
    // Every FORM declares more than it holds, so each child reaches to the end of the file and
    // the levels overlap; the search must neither recurse without end nor blow up.
    ByteWriter w;
    for (int i = 0; i < 20000; ++i) w.str("FORM").u32_be(0xFFFFFFF0u).str("NEST");
    const Bytes iff = w.take();
    RemapRow row{};
    EXPECT_EQ(parse_haze(iff, "HAZE").count, 0);
    EXPECT_FALSE(parse_haze_row(iff, "HAZE", row));
    EXPECT_FALSE(parse_beam_line_info(iff, "LINR").present);
}

TEST(HazeBlendSolve, IdentityAndDegenerateRowsGiveNoBlend) {
    EXPECT_EQ(solve_haze_row_blend(identity(), varied()), HazeBlend{});
    EXPECT_EQ(solve_haze_row_blend(identity(), pal::Palette{}), HazeBlend{});
    RemapRow zero{};
    EXPECT_EQ(solve_haze_row_blend(zero, pal::Palette{}), HazeBlend{});
}

TEST(HazeBlendSolve, FitsColourAndStrength) {
    // Everything turns into the black entry 0: a full-strength black haze.
    RemapRow to_black{};
    const HazeBlend black = solve_haze_row_blend(to_black, varied());
    EXPECT_GE(black.strength, 250);
    EXPECT_LE(black.r, 5);
    EXPECT_LE(black.g, 5);
    EXPECT_LE(black.b, 5);

    // Over a grey ramp, halfway towards grey 200.
    RemapRow half{};
    for (int i = 0; i < 256; ++i) half[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround((i + 200) / 2.0));
    const HazeBlend grey = solve_haze_row_blend(half, grey_ramp());
    EXPECT_NEAR(grey.strength, 128, 1);
    EXPECT_NEAR(grey.r, 200, 1);
    EXPECT_EQ(grey.g, grey.r);
    EXPECT_EQ(grey.b, grey.r);
}

TEST(HazeBlendSolve, Tables) {
    HazeTable good{.first_index = 10, .count = 2, .rows = Bytes(512, 0)};
    std::copy_n(identity_remap_row().begin(), 256, good.rows.begin());
    const auto blends = solve_haze_blend(good, varied());
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0], HazeBlend{});
    EXPECT_EQ(blends[1], solve_haze_row_blend(RemapRow{}, varied()));

    const struct {
        const char* name;
        HazeTable table;
    } kEmpty[] = {
        {"first index + count 257", {.first_index = 250, .count = 7, .rows = Bytes(7 * 256)}},
        {"count 0", {.first_index = 0, .count = 0, .rows = {}}},
        {"negative count", {.first_index = 0, .count = -1, .rows = {}}},
        {"negative first index", {.first_index = -1, .count = 1, .rows = Bytes(256)}},
        {"rows one byte short", {.first_index = 0, .count = 1, .rows = Bytes(255)}},
        {"rows one byte long", {.first_index = 0, .count = 1, .rows = Bytes(257)}},
        {"huge first index", {.first_index = INT_MAX, .count = 1, .rows = Bytes(256)}},
    };
    for (const auto& c : kEmpty) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(solve_haze_blend(c.table, varied()).empty());
    }
}

TEST(HazeCompose, AppliesTheRowNTimes) {
    RemapRow swap = identity();
    std::swap(swap[1], swap[2]);
    RemapRow shift{};
    for (std::size_t i = 0; i < shift.size(); ++i) shift[i] = static_cast<std::uint8_t>(i + 1);
    RemapRow shift44{};
    for (std::size_t i = 0; i < shift44.size(); ++i) shift44[i] = static_cast<std::uint8_t>(i + 44);
    RemapRow shift255{};
    for (std::size_t i = 0; i < shift255.size(); ++i) shift255[i] = static_cast<std::uint8_t>(i + 255);

    const struct {
        const char* name;
        RemapRow row;
        int n;
        RemapRow want;
    } kCases[] = {
        {"swap twice", swap, 2, identity()},
        {"swap once", swap, 1, swap},
        {"n 0", swap, 0, identity()},
        {"negative n", shift, -5, identity()},
        {"shift 300 times", shift, 300, shift44},
        {"shift INT_MAX times", shift, INT_MAX, shift255},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compose_haze_row(c.row, c.n), c.want);
    }
}

}  // namespace
}  // namespace voidhaul::haze
