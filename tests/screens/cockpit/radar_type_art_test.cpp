#include "screens/cockpit/radar_type_art.h"

#include "fixtures/targetng_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace voidhaul::screens {
namespace {

using fixtures::Bytes;
using fixtures::RadarTypeSpec;

int colour_of(const std::optional<shp::Image>& image) {
    return image && image->pixels.size() == 1 ? image->pixels[0].index : -1;
}

// Type t has code t + 59.
RadarTypeSpec radar(int type, Bytes icon_colours, std::vector<std::uint16_t> radr) {
    RadarTypeSpec s;
    s.name = Bytes{std::uint8_t(type + 59), 'x'};
    s.icon_colours = std::move(icon_colours);
    s.radr_info = fixtures::u16_list_bytes(radr);
    return s;
}

pal::Palette test_palette() {
    pal::Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
    return p;
}

TEST(RadarTypeArt, FilesRecordsByTypeNumber) {
    RadarTypeSpec full = radar(3, Bytes{20, 21}, {1, 2, 3, 4, 100, 101, 102, 103, 104, 105, 300});
    full.info = fixtures::radar_info_bytes(true, true, 3, 7000);
    full.damg = {fixtures::u16_list_bytes({400, 100, 200})};
    const struct {
        const char* name;
        std::vector<RadarTypeSpec> records;
        std::size_t slot;
        int display;
        int second;
        float figure_0;
        float figure_3;
    } cases[] = {
        {"one record", {full}, 2, 20, 21, 1, 4},
        {"a later duplicate wins", {full, radar(3, Bytes{30, 31}, {9, 8, 7, 6})}, 2, 30, 31, 9, 6},
        {"a later duplicate without a second picture keeps the earlier one", {full, radar(3, Bytes{30}, {5, 5, 5, 5})},
         2, 30, 21, 5, 5},
        {"type 1 is slot 0", {radar(1, Bytes{40}, {7, 0, 0, 8})}, 0, 40, -1, 7, 8},
        {"type 9 is slot 8", {radar(9, Bytes{41}, {0, 0, 0, 2})}, 8, 41, -1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RadarTypeCpuAssets got = build_radar_type_cpu(fixtures::write_targeting(c.records));
        EXPECT_EQ(colour_of(got.display[c.slot]), c.display);
        EXPECT_EQ(colour_of(got.second[c.slot]), c.second);
        EXPECT_EQ(got.figure_0[c.slot], c.figure_0);
        EXPECT_EQ(got.figure_3[c.slot], c.figure_3);
        for (std::size_t t = 0; t < kRadarTypeCount; ++t) {
            if (t != c.slot) {
                EXPECT_FALSE(got.display[t]) << t;
            }
        }
    }
    const RadarTypeCpuAssets got = build_radar_type_cpu(fixtures::write_targeting({full}));
    EXPECT_EQ(got.figure_1[2], 2);
    EXPECT_EQ(got.figure_2[2], 3);
    EXPECT_EQ(got.contact_colours[2], (std::array<std::uint16_t, 7>{100, 101, 102, 103, 104, 105, 300}));
    EXPECT_TRUE(got.can_lock[2]);
    EXPECT_TRUE(got.itts[2]);
    EXPECT_EQ(got.identify_rate[2], 3);
    EXPECT_EQ(got.lock_range[2], 7000u);
    EXPECT_EQ(got.damage_capacity[2], 400);
    EXPECT_EQ(got.damage_steps[2], (std::vector<std::uint16_t>{100, 200}));
}

TEST(RadarTypeArt, TypeNumbersOutsideOneToNineAreIgnored) {
    for (const int type : {0, 10, 11}) {
        SCOPED_TRACE(type);
        const RadarTypeCpuAssets got = build_radar_type_cpu(fixtures::write_targeting({radar(type, Bytes{20}, {1, 2, 3, 4})}));
        for (std::size_t t = 0; t < kRadarTypeCount; ++t) {
            EXPECT_FALSE(got.display[t]);
            EXPECT_EQ(got.figure_0[t], 0);
        }
    }
}

TEST(RadarTypeArt, DotIsOpaqueAndPlusHasTransparentCorners) {
    const pal::Color c{10, 20, 30};
    const render::RgbaImage dot = radar_dot_picture(c);
    EXPECT_EQ(dot.width, 1);
    EXPECT_EQ(dot.height, 1);
    EXPECT_EQ(dot.pixels, (std::vector<std::uint8_t>{10, 20, 30, 255}));
    const render::RgbaImage plus = radar_plus_picture(c);
    ASSERT_EQ(plus.width, 3);
    ASSERT_EQ(plus.height, 3);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const bool corner = i == 0 || i == 2 || i == 6 || i == 8;
        const std::vector<std::uint8_t> want = corner ? std::vector<std::uint8_t>{0, 0, 0, 0}
                                                      : std::vector<std::uint8_t>{10, 20, 30, 255};
        EXPECT_EQ(std::vector<std::uint8_t>(plus.pixels.begin() + long(i * 4), plus.pixels.begin() + long(i * 4 + 4)),
                  want);
    }
}

TEST(RadarTypeArt, RecolouredMaskDrawsEveryPixelInOneColour) {
    shp::Image pip;
    pip.left = 1;
    pip.right = 1;
    pip.top = 0;
    pip.bottom = 0;
    pip.pixels = {{0, 0, 5}, {1, 0, 6}, {2, 0, 7}};
    const pal::Palette palette = test_palette();
    const render::CpuDrawItem item = place_recoloured_mask(pip, 200, palette, 0, 0);
    ASSERT_EQ(item.image.width, 3);
    ASSERT_EQ(item.image.height, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item.image.pixels[i * 4 + 0], palette[200].r);
        EXPECT_EQ(item.image.pixels[i * 4 + 1], palette[200].g);
        EXPECT_EQ(item.image.pixels[i * 4 + 2], palette[200].b);
        EXPECT_EQ(item.image.pixels[i * 4 + 3], 255);
    }
    EXPECT_EQ(item.x, -1);  // one column left of the hotspot at (0, 0)
    EXPECT_EQ(item.y, 0);
}

}  // namespace
}  // namespace voidhaul::screens
