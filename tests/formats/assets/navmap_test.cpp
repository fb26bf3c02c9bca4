#include "formats/assets/navmap.h"

#include "fixtures/byte_writer.h"
#include "fixtures/iff_writer.h"
#include "fixtures/shp_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace voidhaul::navmap {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::iff_chunk;
using fixtures::iff_form;
using fixtures::IffNode;

NavMap parse(std::vector<IffNode> children) { return parse_navmap(fixtures::write_iff(iff_form("NMAP", std::move(children)))); }

Bytes shp_of(std::uint32_t pixels, std::size_t images = 1) {
    std::vector<fixtures::ShpImage> list(images, fixtures::shp_solid_image(pixels, 5, 4));
    return fixtures::write_shp(list);
}

Bytes rects(std::initializer_list<std::uint16_t> v) {
    ByteWriter w;
    for (const auto x : v) w.u16_le(x);
    return w.take();
}

IffNode templates(const char* form_type, std::vector<IffNode> strg_forms) { return iff_form(form_type, std::move(strg_forms)); }

TEST(NavMapFile, EmptyFormGivesTheDefaults) {
    const NavMap map = parse({});
    EXPECT_EQ(map.scale, 70000);
    EXPECT_EQ(map.layout, (std::array<std::int16_t, 6>{6, 3, 3, 1, 4, 4}));
    EXPECT_EQ(map.colours, (std::array<std::uint8_t, 8>{107, 103, 34, 9, 6, 40, 43, 64}));
    EXPECT_EQ(map.main_window, Rect{});
    EXPECT_EQ(map.info_window, Rect{});
    EXPECT_EQ(map.button_rects, (std::array<Rect, 3>{}));
    EXPECT_TRUE(map.shapes.empty());
    EXPECT_TRUE(map.grid.empty());
    EXPECT_TRUE(map.mouse.empty());
    EXPECT_TRUE(map.quad_button.empty());
    EXPECT_TRUE(map.obje_texts.empty());
    EXPECT_TRUE(map.basn_texts.empty());
    EXPECT_TRUE(map.bass_texts.empty());
}

TEST(NavMapFile, ReadsArtRectanglesNumbersAndTexts) {
    const NavMap map = parse({
        iff_chunk("SHAP", shp_of(3)),
        iff_chunk("SHAP", shp_of(5, 2)),
        iff_chunk("GRID", shp_of(4)),
        iff_chunk("MOUS", shp_of(2, 3)),
        iff_chunk("VARS", ByteWriter().i32_le(-1234).i16_le(1).i16_le(-2).i16_le(3).i16_le(4).i16_le(5).i16_le(6).take()),
        iff_chunk("COLR", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}),
        iff_form("BTTN", {iff_chunk("QUAD", shp_of(1)), iff_chunk("NAVI", shp_of(2)), iff_chunk("NEXT", shp_of(3)),
                          iff_chunk("OTHR", shp_of(4))}),
        iff_form("WNDW", {iff_chunk("MAIN", rects({1, 2, 300, 200})), iff_chunk("INFO", rects({5, 6, 7, 8, 9})),
                          iff_chunk("BTTN", rects({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}))}),
        templates("OBJE", {iff_form("STRG", {iff_chunk("INFO", Bytes{1})}),
                           iff_form("STRG", {iff_chunk("DATA", fixtures::bytes_of(std::string("Nav %d\0Jump\0", 12)))})}),
        templates("BASN", {iff_form("STRG", {iff_chunk("DATA", fixtures::bytes_of(std::string("A\0\0B\0C", 6)))})}),
        templates("BASS", {iff_form("STRG", {iff_chunk("DATA", fixtures::bytes_of(std::string("\0Base %s\0", 9)))}),
                           iff_form("STRG", {iff_chunk("DATA", fixtures::bytes_of(std::string("Later\0", 6)))})}),
    });
    EXPECT_EQ(map.shapes.size(), 2u);  // the second SHAP replaces the first
    EXPECT_EQ(map.shapes[0].pixels.size(), 5u);
    EXPECT_EQ(map.grid.size(), 1u);
    EXPECT_EQ(map.mouse.size(), 3u);
    ASSERT_EQ(map.quad_button.size(), 1u);
    EXPECT_EQ(map.quad_button[0].pixels.size(), 1u);
    EXPECT_EQ(map.navi_button.at(0).pixels.size(), 2u);
    EXPECT_EQ(map.next_button.at(0).pixels.size(), 3u);
    EXPECT_EQ(map.scale, -1234);
    EXPECT_EQ(map.layout, (std::array<std::int16_t, 6>{1, -2, 3, 4, 5, 6}));
    EXPECT_EQ(map.colours, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(map.main_window, (Rect{1, 2, 300, 200}));
    EXPECT_EQ(map.info_window, (Rect{5, 6, 7, 8}));
    EXPECT_EQ(map.button_rects, (std::array<Rect, 3>{Rect{1, 1, 2, 2}, Rect{3, 3, 4, 4}, Rect{5, 5, 6, 6}}));
    EXPECT_EQ(map.obje_texts, (std::vector<std::string>{"Nav %d", "Jump"}));
    EXPECT_EQ(map.basn_texts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(map.bass_texts, (std::vector<std::string>{"Base %s"}));
}

TEST(NavMapFile, ShortChunksAreIgnored) {
    const NavMap map = parse({
        iff_chunk("VARS", Bytes(15, 1)),
        iff_chunk("COLR", Bytes(7, 1)),
        iff_form("WNDW", {iff_chunk("MAIN", Bytes(7, 1)), iff_chunk("INFO", Bytes(6, 1)), iff_chunk("BTTN", Bytes(23, 1))}),
        iff_chunk("SHAP", Bytes{1, 2, 3}),
    });
    EXPECT_EQ(map.scale, 70000);
    EXPECT_EQ(map.colours[0], 107);
    EXPECT_EQ(map.main_window, Rect{});
    EXPECT_EQ(map.info_window, Rect{});
    EXPECT_EQ(map.button_rects[0], Rect{});
    EXPECT_TRUE(map.shapes.empty());
}

TEST(NavMapFile, NoLeadingNmapFormThrows) {
    const struct {
        const char* name;
        Bytes file;
    } kCases[] = {
        {"empty", {}},
        {"other form", fixtures::write_iff(iff_form("NAVM", {}))},
        {"plain chunk", fixtures::write_iff(iff_chunk("NMAP", Bytes(4)))},
        {"chunk before the form", fixtures::concat({fixtures::write_iff(iff_chunk("JUNK", Bytes{})),
                                                    fixtures::write_iff(iff_form("NMAP", {}))})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            parse_navmap(c.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "NAVMAP.IFF: no top-level FORM NMAP");
        }
    }
}

TEST(NavMapFile, TruncatedFilesNeverThrowPastTheHeader) {
    const Bytes file = fixtures::write_iff(iff_form(
        "NMAP", {iff_chunk("SHAP", shp_of(3)), iff_chunk("VARS", Bytes(16, 1)),
                 iff_form("WNDW", {iff_chunk("BTTN", Bytes(24, 2))}),
                 templates("OBJE", {iff_form("STRG", {iff_chunk("DATA", fixtures::bytes_of("abc"))})})}));
    for (std::size_t n = 12; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NO_THROW(parse_navmap(fixtures::truncated(file, n)));
    }
}

}  // namespace
}  // namespace voidhaul::navmap
