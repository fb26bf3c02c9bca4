#include "formats/assets/plaques.h"

#include "fixtures/iff_writer.h"
#include "fixtures/shap_chunk_writer.h"
#include "fixtures/targetng_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::plaques {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;
using fixtures::plaque_font_form;
using fixtures::shap_chunk;

std::vector<int> colours_of(const std::vector<shp::Image>& images) {
    std::vector<int> out;
    for (const shp::Image& i : images) out.push_back(i.pixels.size() == 1 ? i.pixels[0].index : -1);
    return out;
}

TEST(Plaques, FontsPicturesAndInfo) {
    const Plaques p = parse_plaques(fixtures::write_plaques({
        plaque_font_form({"WIDE"}, Bytes{1, 2}),
        plaque_font_form({"TINY"}, Bytes{3}),
        shap_chunk({7, 8, 9}),
        iff_chunk("INFO", fixtures::u16_list_bytes({10, 20, 30, 40, 50, 60})),
    }));
    EXPECT_EQ(colours_of(p.wide_font), (std::vector<int>{1, 2}));
    EXPECT_EQ(colours_of(p.tiny_font), (std::vector<int>{3}));
    EXPECT_EQ(colours_of(p.plaques), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(p.info_words, (std::array<std::uint16_t, 4>{10, 20, 30, 40}));
    EXPECT_EQ(p.info_extra, std::optional<std::uint16_t>(50));
}

TEST(Plaques, FontFormsAndRepeats) {
    const struct {
        const char* name;
        std::vector<fixtures::IffNode> children;
        std::vector<int> wide, tiny, plaques;
    } cases[] = {
        {"both markers fill both fonts", {plaque_font_form({"WIDE", "TINY"}, Bytes{4, 5})}, {4, 5}, {4, 5}, {}},
        {"a marker without SHAP empties its font",
         {plaque_font_form({"WIDE"}, Bytes{1}), plaque_font_form({"WIDE"}, std::nullopt)}, {}, {}, {}},
        {"a FONT without children changes nothing",
         {plaque_font_form({"TINY"}, Bytes{1}), plaque_font_form({}, std::nullopt)}, {}, {1}, {}},
        {"a FONT without markers changes nothing",
         {plaque_font_form({"TINY"}, Bytes{1}), plaque_font_form({}, Bytes{2})}, {}, {1}, {}},
        {"the later SHAP is the plaques", {shap_chunk({1}), shap_chunk({2, 3})}, {}, {}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plaques p = parse_plaques(fixtures::write_plaques(c.children));
        EXPECT_EQ(colours_of(p.wide_font), c.wide);
        EXPECT_EQ(colours_of(p.tiny_font), c.tiny);
        EXPECT_EQ(colours_of(p.plaques), c.plaques);
    }
}

TEST(Plaques, ShortInfoAndWrongFilesLeaveTheRecordEmpty) {
    const Plaques short_info = parse_plaques(fixtures::write_plaques({iff_chunk("INFO", Bytes(9, 1))}));
    EXPECT_FALSE(short_info.info_extra);
    EXPECT_EQ(short_info.info_words, (std::array<std::uint16_t, 4>{}));

    const Bytes good = fixtures::write_plaques({shap_chunk({1}), iff_chunk("INFO", Bytes(10, 1))});
    for (const Bytes& bad : {fixtures::write_plaques({shap_chunk({1})}, "PLAX"),
                             fixtures::concat({fixtures::write_iff(iff_chunk("PLAQ", "")), good}), Bytes{}}) {
        const Plaques p = parse_plaques(bad);
        EXPECT_TRUE(p.plaques.empty());
        EXPECT_FALSE(p.info_extra);
    }
    for (std::size_t n = 0; n < good.size(); ++n) (void)parse_plaques(fixtures::truncated(good, n));
}

}  // namespace
}  // namespace voidhaul::plaques
