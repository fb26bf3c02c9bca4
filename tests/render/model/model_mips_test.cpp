#include <gtest/gtest.h>

#include "render/model/model_mips.h"

namespace voidhaul {
namespace {

render::ModelImage picture(std::int32_t w, std::int32_t h, std::vector<std::uint8_t> rgba) {
    render::ModelImage img;
    img.width = w;
    img.height = h;
    img.rgba = std::move(rgba);
    return img;
}

render::ModelImage filled(std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> rgba;
    for (std::int32_t i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 10), 20, 30, 255});
    return picture(w, h, rgba);
}

TEST(ModelMips, ChainSizes) {
    const struct {
        std::int32_t w, h;
        std::vector<std::pair<int, int>> levels;
        std::uint64_t bytes;
    } kCases[] = {
        {1, 1, {{1, 1}}, 4},
        {3, 3, {{3, 3}, {1, 1}}, 40},
        {8, 2, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}, 92},
        {4, 4, {{4, 4}, {2, 2}, {1, 1}}, 84},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<render::ModelImage> chain = render::build_mip_chain(filled(c.w, c.h));
        ASSERT_EQ(chain.size(), c.levels.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].width, c.levels[i].first);
            EXPECT_EQ(chain[i].height, c.levels[i].second);
            EXPECT_EQ(chain[i].rgba.size(), std::size_t(chain[i].width * chain[i].height * 4));
        }
        EXPECT_EQ(render::mip_level_count(c.w, c.h), std::int32_t(c.levels.size()));
        EXPECT_EQ(render::mip_chain_bytes(c.w, c.h), c.bytes);
    }
    EXPECT_EQ(render::mip_level_count(0, 10), 0);
    EXPECT_EQ(render::mip_level_count(1000, 1), 10);
    EXPECT_EQ(render::mip_chain_bytes(-1, 4), 0u);
}

TEST(ModelMips, Averages) {
    // 3 x 3 to 1 x 1 averages all nine texels.
    const std::vector<render::ModelImage> three = render::build_mip_chain(filled(3, 3));
    EXPECT_EQ(three[1].rgba, (std::vector<std::uint8_t>{40, 20, 30, 255}));
    EXPECT_EQ(three[0].rgba, filled(3, 3).rgba);  // level 0 is a copy
    // One opaque red texel among three transparent blue ones: red, alpha 255 / 4 rounded.
    const std::vector<render::ModelImage> mixed =
        render::build_mip_chain(picture(2, 2, {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0}));
    EXPECT_EQ(mixed[1].rgba, (std::vector<std::uint8_t>{255, 0, 0, 64}));
    // All transparent: the plain average colour is kept.
    const std::vector<render::ModelImage> clear =
        render::build_mip_chain(picture(2, 1, {100, 0, 0, 0, 201, 0, 0, 0}));
    EXPECT_EQ(clear[1].rgba, (std::vector<std::uint8_t>{151, 0, 0, 0}));
    // Odd width: the last column takes three.
    const std::vector<render::ModelImage> odd =
        render::build_mip_chain(picture(5, 1, {0, 0, 0, 255, 10, 0, 0, 255, 20, 0, 0, 255, 30, 0, 0, 255, 50, 0, 0, 255}));
    EXPECT_EQ(odd[1].rgba, (std::vector<std::uint8_t>{5, 0, 0, 255, 33, 0, 0, 255}));
}

TEST(ModelMips, UnusablePictures) {
    render::ModelImage short_one = filled(2, 2);
    short_one.rgba.pop_back();
    EXPECT_TRUE(render::build_mip_chain(short_one).empty());
    EXPECT_TRUE(render::build_mip_chain(picture(0, 1, {})).empty());
}

TEST(ModelMips, PaletteLookUp) {
    std::uint8_t palette[256][3] = {};
    for (int i = 0; i < 256; ++i) palette[i][0] = palette[i][1] = palette[i][2] = 250;  // far from black
    palette[3][0] = 255;  // red
    // Entries 5 and 9 lie at the same distance from black: the lower one wins.
    palette[5][0] = 0, palette[5][1] = 0, palette[5][2] = 10;
    palette[9][0] = 10, palette[9][1] = 0, palette[9][2] = 0;
    palette[3][1] = palette[3][2] = 0;
    const render::ModelImage lut = render::build_palette_lut(palette);
    ASSERT_EQ(lut.width, 1024);
    ASSERT_EQ(lut.height, 32);
    const auto texel = [&](int r, int g, int b) {
        const std::uint8_t* p = &lut.rgba[std::size_t((g * 1024 + 32 * b + r) * 4)];
        return std::vector<std::uint8_t>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(texel(0, 0, 0), (std::vector<std::uint8_t>{0, 0, 10, 255}));
    EXPECT_EQ(texel(31, 0, 0), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(texel(31, 31, 31), (std::vector<std::uint8_t>{250, 250, 250, 255}));
}

}  // namespace
}  // namespace voidhaul
