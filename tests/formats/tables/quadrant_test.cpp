#include "formats/tables/quadrant.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/quadrant_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace voidhaul::quadrant {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;
using fixtures::write_iff;

std::vector<Quadrant> parse(std::vector<IffNode> quads) { return iter_quadrants(write_iff(iff_form("UNIV", std::move(quads)))); }

TEST(Quadrants, ReadsQuadrantsSystemsAndBases) {
    const auto quads = parse({
        fixtures::quad_form(-5, 300, "Inner Rim", {{7, 12, -14, "Kessane", {1, 2}}, {9, 1, 2, "Brask", {}}}),
        iff_chunk("JUNK", Bytes{1, 2}),
        iff_form("OTHR", {iff_chunk("INFO", Bytes(8))}),
        fixtures::quad_form(0, 0, "Empty", {}),
    });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, -5);
    EXPECT_EQ(quads[0].y, 300);
    EXPECT_EQ(quads[0].name, "Inner Rim");
    ASSERT_EQ(quads[0].systems.size(), 2u);
    EXPECT_EQ(quads[0].systems[0], (System{7, 12, -14, "Kessane", {1, 2}}));
    EXPECT_EQ(quads[0].systems[1], (System{9, 1, 2, "Brask", {}}));
    EXPECT_TRUE(quads[1].systems.empty());
}

TEST(Quadrants, ShortAndRepeatedChunks) {
    const auto quads = parse({iff_form(
        "QUAD", {iff_chunk("INFO", fixtures::quad_info(1, 2, "First")), iff_chunk("INFO", Bytes{3, 0, 4, 0}),
                 iff_chunk("INFO", Bytes{9, 9, 9}),
                 iff_form("SYST", {iff_chunk("INFO", Bytes{5, 1, 0, 2, 0}), iff_chunk("INFO", Bytes{6, 6, 6, 6}),
                                   iff_chunk("BASE", Bytes{1, 2, 3}), iff_chunk("BASE", Bytes{4})}),
                 iff_form("SYST", {iff_chunk("INFO", fixtures::ByteWriter().u8(8).i16_le(1).i16_le(1).str("Unterminated").take()),
                                   iff_chunk("BASE", Bytes{})})})});
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 3);  // the last INFO of at least 4 bytes
    EXPECT_EQ(quads[0].y, 4);
    EXPECT_EQ(quads[0].name, "");
    ASSERT_EQ(quads[0].systems.size(), 2u);
    EXPECT_EQ(quads[0].systems[0], (System{5, 1, 2, "", {4}}));
    EXPECT_EQ(quads[0].systems[1].name, "Unterminated");
    EXPECT_TRUE(quads[0].systems[1].bases.empty());
}

TEST(Quadrants, StructuralFailuresThrowTheirMessages) {
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } kCases[] = {
        {"empty", {}, "QUADRANT.IFF: no top-level FORM UNIV"},
        {"other form", write_iff(iff_form("QUAD", {})), "QUADRANT.IFF: no top-level FORM UNIV"},
        {"plain chunk", write_iff(iff_chunk("UNIV", Bytes{})), "QUADRANT.IFF: no top-level FORM UNIV"},
        {"quad without children", write_iff(iff_form("UNIV", {iff_form("QUAD", {})})),
         "QUADRANT.IFF: FORM QUAD with no INFO chunk"},
        {"quad with only BASE", write_iff(iff_form("UNIV", {iff_form("QUAD", {iff_chunk("BASE", Bytes{1})})})),
         "QUADRANT.IFF: FORM QUAD with no INFO chunk"},
        {"quad INFO too short",
         write_iff(iff_form("UNIV", {iff_form("QUAD", {iff_chunk("INFO", Bytes{1, 2, 3})})})),
         "QUADRANT.IFF: FORM QUAD with no INFO chunk"},
        {"system INFO too short",
         write_iff(iff_form("UNIV", {iff_form("QUAD", {iff_chunk("INFO", Bytes(4)),
                                                       iff_form("SYST", {iff_chunk("INFO", Bytes(4))})})})),
         "QUADRANT.IFF: FORM SYST with no INFO chunk"},
        {"system empty",
         write_iff(iff_form("UNIV", {iff_form("QUAD", {iff_chunk("INFO", Bytes(4)), iff_form("SYST", {})})})),
         "QUADRANT.IFF: FORM SYST with no INFO chunk"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            iter_quadrants(c.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Quadrants, Lookups) {
    const auto quads = parse({
        fixtures::quad_form(0, 0, "A", {{4, 0, 0, "Four", {10, 11}}}),
        fixtures::quad_form(0, 0, "B", {{9, 0, 0, "Nine", {11}}, {4, 0, 0, "Four again", {}}}),
    });
    const auto index = build_base_to_sector_index(quads);
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.at(10), 4);
    EXPECT_EQ(index.at(11), 9);
    EXPECT_TRUE(build_base_to_sector_index({}).empty());
    EXPECT_EQ(find_quadrant_index_for_sector(quads, 4), 0);
    EXPECT_EQ(find_quadrant_index_for_sector(quads, 9), 1);
    EXPECT_EQ(find_quadrant_index_for_sector(quads, 5), -1);
    ASSERT_NE(find_system_for_sector(quads, 4), nullptr);
    EXPECT_EQ(find_system_for_sector(quads, 4)->name, "Four");
    EXPECT_EQ(find_system_for_sector(quads, 5), nullptr);
}

TEST(Quadrants, ReadCstr) {
    const Bytes data = fixtures::bytes_of(std::string("ab\0cd", 5));
    EXPECT_EQ(read_cstr(data, 0, 5), "ab");
    EXPECT_EQ(read_cstr(data, 3, 5), "cd");
    EXPECT_EQ(read_cstr(data, 3, 4), "c");
    EXPECT_EQ(read_cstr(data, 5, 5), "");
    EXPECT_EQ(read_cstr(data, 9, 4), "");
    EXPECT_EQ(read_cstr(data, 3, 99), "cd");
}

TEST(Quadrants, TruncatedFilesGiveAResultOrTheError) {
    const Bytes file = write_iff(iff_form(
        "UNIV", {fixtures::quad_form(1, 2, "North", {{1, 2, 3, "One", {4, 5}}, {2, 3, 4, "Two", {6}}})}));
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            iter_quadrants(fixtures::truncated(file, n));
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("QUADRANT.IFF: ", 0), 0u);
        }
    }
}

}  // namespace
}  // namespace voidhaul::quadrant
