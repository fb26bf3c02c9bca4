#include "screens/cockpit/plaque_text.h"

#include <gtest/gtest.h>

#include "formats/texts/i18n.h"
#include "support/plaque_assets.h"
#include "support/temp_dir.h"

namespace voidhaul::screens {
namespace {

const pal::Palette kPalette{};

TEST(PlaqueText, NarrowestPlaqueTheTextFitsOnElseTheWidest) {
    struct Case {
        std::size_t letters;
        std::uint64_t index;
        float x;
    };
    for (const Case& c : std::vector<Case>{{15, 1, 80}, {23, 2, 50}, {10, 0, 110}, {16, 1, 80}, {30, 2, 50}}) {
        SCOPED_TRACE(c.letters);
        const PlaqueLayout l = layout_plaque_text(test::plaque_assets(), kPalette, 1, std::string(c.letters, 'a'));
        ASSERT_TRUE(l.built);
        EXPECT_EQ(l.plaque_index, c.index);
        EXPECT_FLOAT_EQ(l.x, c.x);
        EXPECT_FLOAT_EQ(l.y, 22.0f);
        EXPECT_EQ(l.glyphs.size(), c.letters);
    }
    PausePlaqueGpuAssets equal = test::plaque_assets();
    equal.plaque_widths = {220, 160, 160};
    EXPECT_EQ(layout_plaque_text(equal, kPalette, 1, std::string(15, 'a')).plaque_index, 1u);
}

TEST(PlaqueText, EmptyTextTakesTheNarrowestPlaqueOfTwiceTheMargin) {
    const PlaqueLayout l = layout_plaque_text(test::plaque_assets(60), kPalette, 0, "");
    ASSERT_TRUE(l.built);
    EXPECT_EQ(l.plaque_index, 1u);
    EXPECT_TRUE(l.glyphs.empty());
    EXPECT_FLOAT_EQ(l.y, 11.0f);
}

TEST(PlaqueText, UnbuiltWithoutWhatItNeeds) {
    EXPECT_FALSE(layout_plaque_text(test::plaque_assets(), kPalette, 3, "abc").built);
    PausePlaqueGpuAssets no_info = test::plaque_assets();
    no_info.layout_present = false;
    EXPECT_FALSE(layout_plaque_text(no_info, kPalette, 1, "abc").built);
    PausePlaqueGpuAssets no_plaques = test::plaque_assets();
    no_plaques.plaque_count = 0;
    EXPECT_FALSE(layout_plaque_text(no_plaques, kPalette, 1, "abc").built);
    PausePlaqueGpuAssets no_font = test::plaque_assets();
    no_font.tiny_font.clear();
    EXPECT_FALSE(layout_plaque_text(no_font, kPalette, 0, "abc").built);
    EXPECT_TRUE(layout_plaque_text(no_font, kPalette, 2, "abc").built);
    EXPECT_FALSE(build_plaque_text(nullptr, test::plaque_assets(), kPalette, 3, "abc").built);
}

TEST(PlaqueText, CaseAndFontFollowTheStyle) {
    struct Case {
        std::uint64_t style;
        std::int32_t glyph_width;
        float y;
    };
    for (const Case& c : std::vector<Case>{{0, 4, 11}, {1, 10, 22}, {2, 10, 33}}) {
        SCOPED_TRACE(c.style);
        const PlaqueLayout l = layout_plaque_text(test::plaque_assets(), kPalette, c.style, "MiXeD");
        ASSERT_EQ(l.glyphs.size(), 5u);
        for (const render::CpuDrawItem& g : l.glyphs) EXPECT_EQ(g.image.width, c.glyph_width);
        EXPECT_FLOAT_EQ(l.y, c.y);
    }
}

TEST(PlaqueText, GlyphRowAndAdvances) {
    // "ab c": advances 10, 10, blank 5, 10 -> 35 wide, starting at floor(285 / 2) = 142.
    const PlaqueLayout l = layout_plaque_text(test::plaque_assets(), kPalette, 1, "ab c");
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(l.glyphs[0].x, 142.0f);
    EXPECT_FLOAT_EQ(l.glyphs[1].x, 152.0f);
    EXPECT_FLOAT_EQ(l.glyphs[2].x, 167.0f);
    // Row: g = 20 (the first plaque's height) - 2 * 2 - 6 = 10; 10 / 2 + 2 + 22 + 6 = 35, where
    // the glyph's origin lands; its top extent of 6 puts its pixels at 29.
    EXPECT_FLOAT_EQ(l.glyphs[0].y, 29.0f);

    // A hyphen glyph sets the blank advance to its width + 1.
    PausePlaqueGpuAssets hyphen = test::plaque_assets();
    hyphen.wide_font[45] = test::plaque_glyph(4);
    const PlaqueLayout h = layout_plaque_text(hyphen, kPalette, 1, "a b");
    ASSERT_EQ(h.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(h.glyphs[1].x - h.glyphs[0].x, 14.0f);
    // An unknown character advances like a blank.
    const PlaqueLayout unknown = layout_plaque_text(test::plaque_assets(), kPalette, 1, "a~b");
    ASSERT_EQ(unknown.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(unknown.glyphs[1].x - unknown.glyphs[0].x, 15.0f);
}

TEST(PlaqueText, PauseTextFallsBackWhenTheWideFontCannotSetIt) {
    const PausePlaqueGpuAssets a = test::plaque_assets();
    EXPECT_EQ(pause_plaque_text(a), "Game Paused");
    test::TempDir dir;
    i18n::load(dir.write("catalog.txt", "pauseplaque_gamepaused=En Pausa\n").string());
    EXPECT_EQ(pause_plaque_text(a), "En Pausa");
    i18n::load(dir.write("catalog2.txt", "pauseplaque_gamepaused=En Pausa!\n").string());
    EXPECT_EQ(pause_plaque_text(a), "Game Paused");
    i18n::load((dir.path() / "none.txt").string());
    const PlaqueLayout l = layout_plaque_text(a, kPalette, 1, pause_plaque_text(a));
    EXPECT_EQ(l.glyphs.size(), 10u);
}

}  // namespace
}  // namespace voidhaul::screens
