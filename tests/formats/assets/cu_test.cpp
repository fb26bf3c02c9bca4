#include "formats/assets/cu.h"

#include "fixtures/byte_writer.h"
#include "fixtures/cu_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/pak_writer.h"
#include "fixtures/palette_writer.h"
#include "fixtures/shp_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace voidhaul::cu {
namespace {

using fixtures::Bytes;
using fixtures::cu_background;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::write_iff;
using fixtures::write_palette_patch;

pal::Palette grey_palette() {
    pal::Palette p;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        p[i] = {v, v, v};
    }
    return p;
}

TEST(CuCatalogue, ReadsBackgroundsWithTheirPalettes) {
    const Bytes patch = write_palette_patch(254, {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}});
    const Bytes file = write_iff(iff_form(
        "FILE", {cu_background("barone", 3, false, write_palette_patch(10, {{63, 63, 63}})),
                 cu_background("bartwo", 7, true, patch), cu_background("ABCDEFGH", 1, false, patch)}));
    const CuCatalogue cat = parse_cu_iff(file, grey_palette());
    ASSERT_EQ(cat.size(), 3u);
    const CuBackground& one = cat.at("barone");
    EXPECT_EQ(one.picture_index, 3);
    EXPECT_FALSE(one.from_second);
    EXPECT_EQ(one.palette[9], (pal::Color{9, 9, 9}));
    EXPECT_EQ(one.palette[10], (pal::Color{255, 255, 255}));
    EXPECT_EQ(one.palette[11], (pal::Color{11, 11, 11}));
    const CuBackground& two = cat.at("bartwo");
    EXPECT_TRUE(two.from_second);
    // The patch stops at index 255.
    EXPECT_EQ(two.palette[254], (pal::Color{255, 0, 0}));
    EXPECT_EQ(two.palette[255], (pal::Color{0, 255, 0}));
    EXPECT_EQ(two.palette[0], (pal::Color{0, 0, 0}));
    EXPECT_TRUE(cat.contains("ABCDEFGH"));
}

TEST(CuCatalogue, QualifyingRules) {
    const Bytes patch = write_palette_patch(0, {{1, 2, 3}});
    const Bytes file = write_iff(iff_form(
        "FILE", {
                    cu_background("nopalt", 1, false, std::nullopt),
                    cu_background("emptypal", 1, false, Bytes{}),
                    cu_background("", 1, false, patch),
                    iff_form("CUBG", {}),
                    cu_background("twice", 1, false, patch),
                    cu_background("twice", 2, true, patch),
                    iff_form("CUBG", {iff_chunk("SHAP", Bytes{'s', 'h', 'o', 'r', 't', 0, 0, 0, 1}),
                                      iff_chunk("PALT", patch)}),
                    iff_form("CUBG", {iff_chunk("SHAP", fixtures::cu_shap("first", 4)),
                                      iff_chunk("SHAP", fixtures::cu_shap("second", 5)), iff_chunk("PALT", patch)}),
                    iff_form("NOPE", {iff_chunk("SHAP", fixtures::cu_shap("other", 4)), iff_chunk("PALT", patch)}),
                    cu_background("highpal", 1, false, write_palette_patch(300, {{63, 63, 63}})),
                }));
    const CuCatalogue cat = parse_cu_iff(file, grey_palette());
    EXPECT_EQ(cat.size(), 3u);
    EXPECT_FALSE(cat.contains("nopalt"));
    EXPECT_FALSE(cat.contains("emptypal"));
    EXPECT_FALSE(cat.contains("short"));
    EXPECT_FALSE(cat.contains("first"));
    EXPECT_EQ(cat.at("twice").picture_index, 2);
    EXPECT_TRUE(cat.at("twice").from_second);
    EXPECT_EQ(cat.at("second").picture_index, 5);
    // A first index above 255 changes nothing.
    EXPECT_EQ(cat.at("highpal").palette, grey_palette());
}

TEST(CuCatalogue, WrongLeadingChunkGivesEmptyCatalogue) {
    const Bytes patch = write_palette_patch(0, {{1, 2, 3}});
    for (const Bytes& file : {Bytes{}, write_iff(iff_form("FILX", {cu_background("a", 1, false, patch)})),
                              write_iff({iff_chunk("FILE", Bytes{1}), iff_form("FILE", {cu_background("a", 1, false, patch)})}),
                              Bytes(7, 0)}) {
        EXPECT_TRUE(parse_cu_iff(file, grey_palette()).empty());
    }
}

Bytes one_image_blob(std::uint8_t colour) {
    fixtures::ShpImage image;
    image.right = 1;
    image.rows = {fixtures::shp_raw_row(0, 0, {colour, colour})};
    return fixtures::write_shp({image});
}

TEST(CuPictures, DecodesFromEitherContainer) {
    const Bytes first = fixtures::write_pak({fixtures::pak_stored(one_image_blob(5)), fixtures::pak_stored(Bytes(8, 1)),
                                             fixtures::pak_lzw(one_image_blob(6))});
    const Bytes second = fixtures::write_pak({fixtures::pak_stored(one_image_blob(9))});
    const CuImageSource source = make_cu_image_source(first, second);
    EXPECT_EQ(source.first_entries.size(), 3u);
    EXPECT_EQ(source.second_entries.size(), 1u);

    const struct {
        const char* name;
        std::int32_t index;
        bool second;
        std::optional<std::uint8_t> colour;
    } kCases[] = {
        {"first", 0, false, 5},        {"compressed", 2, false, 6},  {"second", 0, true, 9},
        {"8-byte entry", 1, false, {}}, {"index = table size", 3, false, {}}, {"negative", -1, false, {}},
        {"past second", 1, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CuBackground bg;
        bg.picture_index = c.index;
        bg.from_second = c.second;
        const auto image = decode_cu_background(bg, source);
        ASSERT_EQ(image.has_value(), c.colour.has_value());
        if (image) {
            ASSERT_EQ(image->pixels.size(), 2u);
            EXPECT_EQ(image->pixels[0].index, *c.colour);
        }
    }
}

TEST(CuPictures, EmptySecondContainerHasNoPictures) {
    const CuImageSource source = make_cu_image_source(fixtures::write_pak({fixtures::pak_stored(one_image_blob(5))}), {});
    EXPECT_TRUE(source.second_entries.empty());
    CuBackground bg;
    bg.from_second = true;
    EXPECT_FALSE(decode_cu_background(bg, source).has_value());
    bg.from_second = false;
    EXPECT_TRUE(decode_cu_background(bg, source).has_value());
}

TEST(CuPictures, BadContainersThrowThePakErrors) {
    EXPECT_THROW(make_cu_image_source(Bytes{1, 2, 3}, {}), std::out_of_range);
    EXPECT_THROW(make_cu_image_source({}, Bytes{1, 2, 3}), std::out_of_range);
    const Bytes pkware = fixtures::write_pak({fixtures::pak_pkware(Bytes(20, 1))});
    const CuImageSource source = make_cu_image_source(pkware, {});
    CuBackground bg;
    EXPECT_THROW(decode_cu_background(bg, source), std::runtime_error);
}

TEST(CuBarPrefix, ByBaseCodeThenType) {
    const struct {
        std::uint8_t code;
        bool expansion;
        const char* prefix;
    } kCases[] = {
        {31, false, "dmbarcu"}, {32, false, "drbarcu"}, {39, true, "kbarcu"},  {41, false, "dbbarcu"},
        {12, false, "pbarcu"},  {1, false, "dbbarcu"},  {5, false, "dbbarcu"}, {0, false, "dzbarcu"},
        {8, false, "dzbarcu"},  {59, true, "dbbarcu"},  {59, false, nullptr},  {60, false, nullptr},
        {255, true, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const auto prefix = resolve_bar_background_prefix(c.code, c.expansion);
        if (c.prefix) {
            EXPECT_EQ(prefix, std::optional<std::string>(c.prefix));
        } else {
            EXPECT_FALSE(prefix.has_value());
        }
    }
}

}  // namespace
}  // namespace voidhaul::cu
