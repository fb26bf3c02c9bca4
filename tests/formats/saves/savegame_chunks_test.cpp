#include "formats/saves/savegame_layout.h"

#include "fixtures/byte_writer.h"
#include "fixtures/mission_writer.h"
#include "fixtures/save_builder.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace voidhaul::savegame {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;

std::vector<Bytes> sized(std::initializer_list<std::size_t> sizes) {
    std::vector<Bytes> chunks;
    std::uint8_t fill = 1;
    for (std::size_t n : sizes) chunks.push_back(Bytes(n, fill++));
    return chunks;
}

TEST(SaveChunks, SplitThenJoinGivesTheSameFile) {
    fixtures::SaveSpec spec;
    spec.missions.push_back({"CARRY", fixtures::write_mission({})});
    spec.missions.push_back({"OTHER", fixtures::stored_form(fixtures::mission_tree(fixtures::mission_with_save_markers()))});
    const Bytes file = fixtures::build_save(spec);
    const auto chunks = split_save_chunks(file);
    ASSERT_TRUE(chunks);
    EXPECT_EQ(*chunks, fixtures::save_chunks(spec));
    EXPECT_EQ(join_save_chunks(*chunks), file);
    EXPECT_EQ(save_chunk_layout(*chunks), 2u);
}

TEST(SaveChunks, JoinLaysOutTheTable) {
    const auto joined = join_save_chunks({Bytes{1, 2, 3}, Bytes{}, Bytes{4}});
    const Bytes expected = ByteWriter()
                               .u32_le(20)
                               .u16_le(16).u8(0).u8(0xE0)
                               .u16_le(19).u8(0).u8(0xE0)
                               .u16_le(19).u8(0).u8(0xE0)
                               .u8(1).u8(2).u8(3).u8(4)
                               .take();
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(join_save_chunks({}), (Bytes{4, 0, 0, 0}));
}

TEST(SaveChunks, SplitEdgeCases) {
    const Bytes one_empty = {8, 0, 0, 0, 8, 0, 0x00, 0xE0};
    const auto split = split_save_chunks(one_empty);
    ASSERT_TRUE(split);
    EXPECT_EQ(*split, std::vector<Bytes>{Bytes{}});

    const Bytes file = *join_save_chunks(sized({3, 4, 5}));
    Bytes wrong_size = file;
    wrong_size[0] = 99;
    EXPECT_TRUE(split_save_chunks(wrong_size));

    Bytes backwards = file;
    backwards[8] = 15;  // chunk 1 before chunk 0's start
    Bytes past_end = file;
    past_end[12] = 200;
    Bytes high_third_byte = file;
    high_third_byte[10] = 1;  // chunk 1 at 65,536 or more: its entry ends the table
    const struct {
        const char* name;
        Bytes bytes;
    } bad[] = {
        {"seven bytes", Bytes(7, 0)},
        {"no entry", Bytes(12, 0)},
        {"first offset not after the table", ByteWriter().u32_le(12).u16_le(12).u16_le(0xE000).fill(4).take()},
        {"offsets going backwards", backwards},
        {"offset past the end", past_end},
        {"entry with a third byte", high_third_byte},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(split_save_chunks(c.bytes));
    }
}

TEST(SaveChunks, JoinRefusesChunksStartingPastTheTableRange) {
    test::LogCapture log;
    // Chunk 2 would start at 16 + 65,519 + 1 = 65,536.
    EXPECT_FALSE(join_save_chunks({Bytes(65'519, 1), Bytes{1}, Bytes{2}}));
    EXPECT_TRUE(log.contains("WARNING"));
    EXPECT_TRUE(log.contains("chunk 2 of 3"));
    // One byte less and every chunk starts at 65,535 or before; the last one may run past.
    const auto fits = join_save_chunks({Bytes(65'519, 1), Bytes{}, Bytes(100, 2)});
    ASSERT_TRUE(fits);
    const auto again = split_save_chunks(*fits);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[2], Bytes(100, 2));
}

TEST(SaveChunks, LayoutCheck) {
    EXPECT_EQ(save_chunk_layout(sized({9, 10, 0, 5, 268, 7, 7, 18, 15})), 0u);
    EXPECT_EQ(save_chunk_layout(sized({9, 10, 2, 9, 30, 5, 268, 7, 7, 18, 15})), 1u);
    const struct {
        const char* name;
        std::vector<Bytes> chunks;
    } bad[] = {
        {"ten chunks", sized({9, 10, 2, 9, 5, 268, 7, 7, 18, 15})},
        {"seven chunks", sized({9, 10, 2, 268, 7, 18, 15})},
        {"status of 8 bytes", sized({8, 10, 0, 5, 268, 7, 7, 18, 15})},
        {"plot mission of 9 bytes", sized({9, 9, 0, 5, 268, 7, 7, 18, 15})},
        {"story of 267 bytes", sized({9, 10, 0, 5, 267, 7, 7, 18, 15})},
        {"name of 17 bytes", sized({9, 10, 0, 5, 268, 7, 7, 17, 15})},
        {"callsign of 16 bytes", sized({9, 10, 0, 5, 268, 7, 7, 18, 16})},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(save_chunk_layout(c.chunks));
    }
}

TEST(SaveChunks, TemplateFromNewGameLeaves) {
    const auto leaves = sized({9, 10, 2, 40, 268, 20, 60, 18, 15});
    const auto made = save_template_from_init_leaves(leaves);
    ASSERT_TRUE(made);
    EXPECT_EQ(made, join_save_chunks(leaves));
    EXPECT_EQ(split_save_chunks(*made), leaves);

    auto fifth_short = leaves;
    fifth_short[4].pop_back();
    auto ten = leaves;
    ten.push_back(Bytes{1});
    EXPECT_FALSE(save_template_from_init_leaves(sized({9, 10, 2, 40, 268, 20, 60, 18})));
    EXPECT_FALSE(save_template_from_init_leaves(ten));
    EXPECT_FALSE(save_template_from_init_leaves(fifth_short));
}

}  // namespace
}  // namespace voidhaul::savegame
