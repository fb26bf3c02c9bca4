#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/font_writer.h"

namespace voidhaul::screens {
namespace {

using fixtures::font_glyph;
using fixtures::FontGlyph;

// 128 glyphs without ink and right extent 0, with the given ones set; written as a shape file
// and read back as the client reads its fonts.
Font make_font(const std::vector<std::pair<unsigned char, FontGlyph>>& set, std::size_t size = 128) {
    std::vector<FontGlyph> glyphs(size);
    for (const auto& [code, glyph] : set) glyphs[code] = glyph;
    Font font = shp::parse_shp(fixtures::write_font_shp(glyphs));
    EXPECT_EQ(font.size(), size);
    return font;
}

FontGlyph glyph_at(std::int16_t right, std::int16_t left, std::int16_t top, std::int16_t ink_x, std::int16_t ink_y,
                   std::uint16_t w, std::uint16_t h) {
    FontGlyph g = font_glyph(right, w, h);
    g.left = left;
    g.top = top;
    g.ink_x = ink_x;
    g.ink_y = ink_y;
    return g;
}

TEST(TextLayout, DefaultSpaceWidthIsTheMeanInkedAdvance) {
    const struct {
        const char* name;
        Font font;
        float width;
    } kCases[] = {
        {"extents 3 and 5", make_font({{'A', font_glyph(3, 2, 2)}, {'B', font_glyph(5, 1, 1)}}), 5},
        {"uninked glyphs do not count", make_font({{'A', font_glyph(3, 2, 2)}, {'B', font_glyph(9, 0, 0)}}), 4},
        {"codes outside 33 to 126 do not count",
         make_font({{'A', font_glyph(3, 2, 2)}, {'~' + 1, font_glyph(9, 1, 1)}, {' ', font_glyph(9, 1, 1)}}), 4},
        {"no ink", make_font({}), 6},
        {"no glyph 33", make_font({{'!' - 1, font_glyph(3, 1, 1)}}, 33), 6},
        {"empty font", Font{}, 6},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A code beyond every font advances by the space width.
        EXPECT_FLOAT_EQ(measure_text("\xFF", c.font, 0, 1, -1), c.width);
    }
}

TEST(TextLayout, MeasuresAndPlacesInkedGlyphs) {
    // 'a' inks a 2 x 3 block at the hotspot; 'b' a 1 x 1 pixel one column right of and two rows
    // above its hotspot. Both advance by right extent 4 + 1 + spacing 1.
    const Font font = make_font({{'a', glyph_at(4, 2, 3, 0, 0, 2, 3)}, {'b', glyph_at(4, 0, 5, 1, -2, 1, 1)}});
    EXPECT_FLOAT_EQ(measure_text("ab", font, 0, 1, 3), 12);
    EXPECT_FLOAT_EQ(measure_text("a b", font, 10, 1, 3), 25);
    EXPECT_FLOAT_EQ(measure_text("a\xE9", font, 0, 1, 3), 9) << "codes beyond the font take the space width";

    std::vector<GlyphPlacement> placed;
    EXPECT_FLOAT_EQ(layout_text(placed, "ab", font, 0, 0, 1, 3), 12);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].glyph, 'a');
    EXPECT_EQ(placed[0].x, 0);
    EXPECT_EQ(placed[0].y, 0);
    EXPECT_EQ(placed[0].width, 2);
    EXPECT_EQ(placed[0].height, 3);
    EXPECT_EQ(placed[1].glyph, 'b');
    EXPECT_EQ(placed[1].x, 7);
    EXPECT_EQ(placed[1].y, -2);

    const struct {
        const char* name;
        float x, y, placed_x, placed_y;
    } kPens[] = {
        {"10.7 counts as 10", 10.7f, 3.9f, 10, 3},
        {"-0.5 counts as 0", -0.5f, -0.5f, 0, 0},
        {"-1.5 counts as -1", -1.5f, 0, -1, 0},
    };
    for (const auto& c : kPens) {
        SCOPED_TRACE(c.name);
        placed.clear();
        layout_text(placed, "a", font, c.x, c.y, 1, 3);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].x, c.placed_x);
        EXPECT_EQ(placed[0].y, c.placed_y);
    }

    SCOPED_TRACE("spaces advance without a placement");
    placed.clear();
    EXPECT_FLOAT_EQ(layout_text(placed, "  ", font, 1, 0, 1, -1), 1 + 2 * 5.0f);  // mean of two advances of 5
    EXPECT_TRUE(placed.empty());
}

TEST(TextLayout, CentresInkOnAPoint) {
    // "ab" inks columns 0 to 10 ('b' starts at pen 6 and is 5 wide) and rows 0 to 3.
    const Font font = make_font({{'a', glyph_at(4, 0, 0, 0, 0, 2, 4)}, {'b', glyph_at(4, 0, 0, 0, 1, 5, 3)}});
    const TextInkBox box = centre_text("ab", font, 100, 50, 1);
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.x, 95);  // 100 - 5.5 = 94.5, rounded away from zero
    EXPECT_EQ(box.y, 48);
    EXPECT_EQ(box.left, 95);
    EXPECT_EQ(box.right, 106);
    EXPECT_EQ(box.top, 48);
    EXPECT_EQ(box.bottom, 52);

    const TextInkBox blank = centre_text("   ", font, 100, 50, 1);
    EXPECT_TRUE(blank.empty);
    EXPECT_EQ(blank.x, 0);
    EXPECT_EQ(blank.y, 0);
    EXPECT_EQ(blank.right, 0);
}

TEST(TextLayout, MfdWidthsTreatSpacesAsHyphens) {
    const Font font = make_font({{'a', font_glyph(3, 0, 0)}, {'b', font_glyph(4, 1, 1)}, {'-', font_glyph(6, 1, 1)}});
    const struct {
        const char* name;
        Font font;
        std::string text;
        std::int32_t width;
    } kCases[] = {
        {"two characters", font, "ab", 10},
        {"empty", font, "", 0},
        {"a space is the hyphen", font, "a b", 4 + 7 + 5 + 2},
        {"beyond the font", font, "\xE9", 1},
        {"no hyphen in the font", make_font({}, 40), " ", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_text_width(c.text, c.font), c.width);
    }
}

// Letters and the hyphen are 3 wide (advance 4 in the wrap); glyph 0 is 1 wide (advance 2).
Font mfd_font() {
    std::vector<std::pair<unsigned char, FontGlyph>> set;
    for (unsigned char c = 'a'; c <= 'z'; ++c) set.push_back({c, font_glyph(2, 1, 1)});
    set.push_back({'-', font_glyph(2, 1, 1)});
    return make_font(set);
}

TEST(TextLayout, MfdWrapBreaksAtSpacesOrWithHyphens) {
    const Font font = mfd_font();
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        std::string text;
        std::int32_t width, first, next, look_back;
        Lines lines;
    } kCases[] = {
        {"fits with room for the end", "abcd", 18, 0, 8, 20, {"abcd"}},
        {"filling the width exactly does not fit", "abcd", 16, 0, 8, 20, {"abc-", "d"}},
        {"one long word", "abcdefghij", 20, 0, 8, 20, {"abcd-", "ef-", "gh-", "ij"}},
        {"a space within the look-back", "ab cdefgh", 20, 0, 8, 20, {"ab", "cd-", "ef-", "gh"}},
        {"no look-back", "ab cdefgh", 20, 0, 8, 0, {"ab c-", "de-", "fg-", "h"}},
        {"first line indented", "abcd", 18, 5, 0, 4, {"ab-", "cd"}},
        {"empty text", "", 18, 0, 8, 20, {""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_wrap_text(c.text, font, c.width, c.first, c.next, c.look_back), c.lines);
    }
}

TEST(TextLayout, MfdWrapEndsAtWidthsTooSmallForACharacter) {
    // Once emitted lone hyphens passing over characters and walked past the end of the text.
    const Font font = mfd_font();
    const std::string text = "ab cd";
    for (const std::int32_t width : {-10, 0, 1, 3, 5}) {
        for (const std::int32_t look_back : {0, 1, 4}) {
            SCOPED_TRACE(width * 100 + look_back);
            const std::vector<std::string> lines = mfd_wrap_text(text, font, width, 0, 8, look_back);
            std::string kept;
            for (const std::string& line : lines) {
                ASSERT_LE(line.size(), 2u);
                if (!line.empty() && line.back() == '-') {
                    ASSERT_EQ(line.size(), 2u) << "each line places a character";
                    kept += line[0];
                } else {
                    kept += line;
                }
            }
            const bool spaces_dropped = kept == "abcd";
            EXPECT_TRUE(kept == text || spaces_dropped) << kept;
        }
    }
}

TEST(TextLayout, MfdLineHeightFromTheTopOfA) {
    FontGlyph a = font_glyph(3, 3, 5);
    a.top = 6;
    FontGlyph negative = a;
    negative.top = -8;
    const struct {
        const char* name;
        Font font;
        std::int32_t height;
    } kCases[] = {
        {"top 6", make_font({{'A', a}}), 7},
        {"negative top counts by its size", make_font({{'A', negative}}), 9},
        {"A without ink", make_font({{'A', font_glyph(3, 0, 0)}}), 4},
        {"font too short for A", make_font({}, 65), 4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mfd_font_line_height(c.font), c.height);
    }
}

}  // namespace
}  // namespace voidhaul::screens
