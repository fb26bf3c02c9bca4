#include "render/common.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/font_writer.h"
#include "fixtures/tre_writer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace voidhaul::screens {
namespace {

using Points = std::set<std::pair<int, int>>;

Points drawn(const render::RgbaImage& image, pal::Color colour) {
    Points points;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
            if (p[3] == 0) {
                EXPECT_EQ(p[0] + p[1] + p[2], 0) << "clear pixels are (0, 0, 0, 0)";
                continue;
            }
            EXPECT_EQ(p[3], 255);
            EXPECT_EQ(p[0], colour.r);
            EXPECT_EQ(p[1], colour.g);
            EXPECT_EQ(p[2], colour.b);
            points.insert({x, y});
        }
    }
    return points;
}

std::vector<fixtures::FontGlyph> word_font_glyphs() {
    // Every letter inks one pixel and advances by right extent 3 + 1 + spacing 1 = 5.
    std::vector<fixtures::FontGlyph> glyphs(128);
    for (int c = 'a'; c <= 'z'; ++c) glyphs[c] = fixtures::font_glyph(3, 1, 1);
    return glyphs;
}

TEST(LoadFont, ReadsTheShapeFileOfTheArchive) {
    fixtures::TreWriter tre;
    tre.add("..\\..\\DATA\\FONTS\\MFDFONT.SHP", fixtures::write_font_shp(word_font_glyphs()));
    const std::vector<unsigned char> archive = tre.build();
    const std::vector<tre::Entry> entries = tre::read_entries(archive);
    const Font font = load_font(archive, entries, "mfdfont.shp");
    ASSERT_EQ(font.size(), 128u);
    EXPECT_EQ(font['a'].right, 3);
    EXPECT_EQ(font['a'].pixels.size(), 1u);

    try {
        load_font(archive, entries, "OTHER.SHP");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "OTHER.SHP not found");
    }
}

TEST(WordWrap, BreaksBetweenWordsOnly) {
    const Font font = shp::parse_shp(fixtures::write_font_shp(word_font_glyphs()));
    const pal::Palette palette{};
    using Lines = std::vector<std::string>;
    // A space is the mean advance of the inked letters: 4 (spacing is not part of it).
    const struct {
        const char* name;
        std::string text;
        float width;
        Lines lines;
    } kCases[] = {
        {"two words, maximum below the first", "abc de", 10, {"abc", "de"}},
        {"fits on one line", "ab cd", 24, {"ab cd"}},
        {"one over", "ab cd", 23, {"ab", "cd"}},
        {"runs of white space are one break", "\t ab \n\r\v\f cd  ", 24, {"ab cd"}},
        {"a long word is never split", "a bcdefgh i", 12, {"a", "bcdefgh", "i"}},
        {"three spaces", "   ", 100, {}},
        {"empty", "", 100, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(word_wrap(c.text, font, palette, c.width), c.lines);
    }
}

TEST(ReadWholeFile, ReadsRawBytesOrThrows) {
    test::TempDir dir;
    const std::string bytes("a\r\nb\0c\x1a", 7);
    const std::string path = dir.write("raw.bin", bytes).string();
    EXPECT_EQ(read_whole_file(path), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::string empty = dir.write("empty.bin", std::string()).string();
    EXPECT_TRUE(read_whole_file(empty).empty());
    ASSERT_TRUE(try_read_whole_file(path));
    EXPECT_EQ(try_read_whole_file(path)->size(), 7u);

    const std::string missing = dir.dir() + "missing.bin";
    try {
        read_whole_file(missing);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "could not open " + missing);
    }
    EXPECT_FALSE(try_read_whole_file(missing));
    EXPECT_FALSE(try_read_whole_file(dir.dir())) << "a folder is not a file";
    EXPECT_THROW(read_whole_file(dir.dir()), std::runtime_error);
}

TEST(CodePictures, RectangleOutlines) {
    const pal::Color c{10, 20, 30};
    const struct {
        const char* name;
        std::int32_t w, h;
        Points points;
    } kCases[] = {
        {"1 by 1", 1, 1, {{0, 0}}},
        {"3 by 3 leaves the middle", 3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"2 by 1", 2, 1, {{0, 0}, {1, 0}}},
        {"3 by 0", 3, 0, {}},
        {"negative", -2, 4, {}},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        const render::RgbaImage image = make_rect_outline(k.w, k.h, c);
        EXPECT_EQ(image.width, std::max(0, k.w));
        EXPECT_EQ(image.height, std::max(0, k.h));
        EXPECT_EQ(drawn(image, c), k.points);
    }
}

TEST(CodePictures, CirclesRingsAndDiamonds) {
    const pal::Color c{200, 100, 50};
    Points ring7;
    for (const auto& [dx, dy] : kRing7Offsets) ring7.insert({3 + dx, 3 + dy});
    ASSERT_EQ(ring7.size(), 16u);
    Points thick_ring;  // distance rule with r 3.5, centre 3: 2 <= d <= 3.5
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const double d2 = (x - 3.0) * (x - 3.0) + (y - 3.0) * (y - 3.0);
            if (d2 >= 4.0 && d2 <= 12.25) thick_ring.insert({x, y});
        }
    }
    const struct {
        const char* name;
        render::RgbaImage image;
        Points points;
    } kCases[] = {
        {"filled circle 1", make_filled_circle(1, c), {{0, 0}}},
        {"filled circle 2", make_filled_circle(2, c), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"filled circle 3 is full", make_filled_circle(3, c),
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"filled circle 4 leaves the corners", make_filled_circle(4, c),
         {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}}},
        {"filled circle 0", make_filled_circle(0, c), {}},
        {"ring 7 of thickness 1", make_ring_circle(7, c, 1), ring7},
        {"ring 7 of thickness 1.5 uses the distance rule", make_ring_circle(7, c, 1.5f), thick_ring},
        {"diamond 5", make_diamond_outline(5, c), {{2, 0}, {1, 1}, {3, 1}, {0, 2}, {4, 2}, {1, 3}, {3, 3}, {2, 4}}},
        {"diamond 4 cuts the right and bottom corners", make_diamond_outline(4, c),
         {{2, 0}, {1, 1}, {3, 1}, {0, 2}, {1, 3}, {3, 3}}},
        {"diamond 1", make_diamond_outline(1, c), {{0, 0}}},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(drawn(k.image, c), k.points);
    }
    EXPECT_FALSE(ring7.count({3, 3}));
    EXPECT_FALSE(ring7.count({0, 0}));
    EXPECT_NE(thick_ring, ring7);
}

TEST(PakLeaves, FoundByTheirTopIndex) {
    std::vector<pak::Leaf> leaves(6);
    leaves[0].path = {4, 2};
    leaves[1].path = {4};
    leaves[2].path = {5, 1};
    leaves[3].path = {4, 1};
    leaves[4].path = {};
    leaves[5].path = {3, 4};
    EXPECT_EQ(find_leaf_by_top_index(leaves, 4), &leaves[0]);
    EXPECT_EQ(find_leaf_by_top_index(leaves, 5), &leaves[2]);
    EXPECT_EQ(find_leaf_by_top_index(leaves, 2), nullptr);
    EXPECT_EQ(find_leaves_by_top_index(leaves, 4), (std::vector<const pak::Leaf*>{&leaves[1], &leaves[3], &leaves[0]}));
    EXPECT_TRUE(find_leaves_by_top_index(leaves, 9).empty());
}

TEST(NumberTemplates, FillPlaceholdersInOrder) {
    const struct {
        const char* name;
        std::string text;
        std::string one;  // format_one_int with -7
        std::string two;  // format_two_ints with 3 and 12
    } kCases[] = {
        {"two placeholders", "%d of %d", "-7 of %d", "3 of 12"},
        {"a third stays", "%d/%d/%d", "-7/%d/%d", "3/12/%d"},
        {"one placeholder", "day %d", "day -7", "day 3"},
        {"none", "no number", "no number", "no number"},
        {"a lone percent", "100% %d", "100% -7", "100% 3"},
        {"a placeholder in the number is not filled again", "%dd", "-7d", "3d"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format_one_int(c.text, -7), c.one);
        EXPECT_EQ(format_two_ints(c.text, 3, 12), c.two);
    }
}

TEST(OpenFileDescriptors, LogsTheCountUnderItsLabel) {
    test::LogCapture log;
    log_open_file_descriptors("after the test batch");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("[engine      ] open file descriptors after the test batch: "));
}

}  // namespace
}  // namespace voidhaul::screens
