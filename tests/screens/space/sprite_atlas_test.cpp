#include "screens/space/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace voidhaul::screens {
namespace {

render::RgbaImage solid(int w, int h, std::uint8_t tag) {
    render::RgbaImage image = render::blank_rgba(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = tag;
        image.pixels[i + 1] = static_cast<std::uint8_t>(i / 4);
        image.pixels[i + 3] = 255;
    }
    return image;
}

const std::uint8_t* pixel(const render::RgbaImage& page, int x, int y) {
    return page.pixels.data() + (std::size_t(y) * std::size_t(page.width) + std::size_t(x)) * 4;
}

TEST(SpriteAtlas, OnePictureStaysOnTheNarrowestCandidate) {
    const auto layout = pack_sprite_atlas({{100, 50}}, 2048, 1);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->page_sizes.size(), 1u);
    EXPECT_EQ(layout->page_sizes[0], std::make_pair(102, 52));
    EXPECT_EQ(layout->rects[0], (SpriteAtlasRect{0, 1, 1, 100, 50}));
}

TEST(SpriteAtlas, TwoPicturesThatFitNeitherBesideNorBelowTakeTwoPages) {
    const auto layout = pack_sprite_atlas({{64, 64}, {64, 64}}, 128, 1);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->page_sizes.size(), 2u);
    EXPECT_EQ(layout->page_sizes[0], std::make_pair(66, 66));
    EXPECT_EQ(layout->page_sizes[1], std::make_pair(66, 66));
    EXPECT_EQ(layout->rects[0], (SpriteAtlasRect{0, 1, 1, 64, 64}));
    EXPECT_EQ(layout->rects[1], (SpriteAtlasRect{1, 1, 1, 64, 64}));
}

TEST(SpriteAtlas, WidestFirstAmongEqualHeightsAndInputOrderAmongEqualSizes) {
    const auto layout = pack_sprite_atlas({{10, 20}, {30, 20}, {10, 20}, {5, 40}}, 2048, 0);
    ASSERT_TRUE(layout);
    // Tallest first (index 3), then 30 wide, then the two 10-wide in input order.
    EXPECT_EQ(layout->rects[3].x, 0);
    EXPECT_EQ(layout->rects[1].x, 5);
    EXPECT_EQ(layout->rects[0].x, 35);
    EXPECT_EQ(layout->rects[2].x, 45);
}

TEST(SpriteAtlas, RefusesWhatCannotBePacked) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        int page;
        int margin;
        bool packs;
    } kCases[] = {
        {"exactly the page minus margins", {{126, 10}}, 128, 1, true},
        {"one pixel too wide", {{127, 10}}, 128, 1, false},
        {"one pixel too tall", {{10, 127}}, 128, 1, false},
        {"no pictures", {}, 128, 1, false},
        {"negative margin", {{4, 4}}, 128, -1, false},
        {"page below 1", {{1, 1}}, 0, 0, false},
        {"empty picture", {{0, 4}}, 128, 1, false},
        {"huge margin", {{1, 1}}, 128, 0x40000000, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pack_sprite_atlas(c.sizes, c.page, c.margin).has_value(), c.packs);
    }
}

TEST(SpriteAtlas, CandidatesPreferFewerPagesThenLessArea) {
    // Forty 100 x 100 pictures: widths 128 and 256 need 4 and 2 pages; 512 (500 x 800) and
    // 1024 (1000 x 400) need one of equal area, and the narrower stays.
    std::vector<std::pair<int, int>> sizes(40, {100, 100});
    const auto layout = pack_sprite_atlas(sizes, 1024, 0);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->page_sizes.size(), 1u);
    EXPECT_EQ(layout->page_sizes[0], std::make_pair(500, 800));
    // 40 and 30 wide: stacked on a 64-wide page (40 x 120) they take more area than side by
    // side on a 128-wide one (70 x 60).
    const auto wider = pack_sprite_atlas({{40, 60}, {30, 60}}, 512, 0);
    ASSERT_TRUE(wider);
    EXPECT_EQ(wider->page_sizes[0], std::make_pair(70, 60));
}

TEST(SpriteAtlas, MarginRepeatsTheEdgePixels) {
    const render::RgbaImage one = solid(1, 1, 9);
    const auto atlas = build_sprite_atlas({&one}, 64, 2);
    ASSERT_TRUE(atlas);
    const render::RgbaImage& page = atlas->pages[0];
    ASSERT_EQ(page.width, 5);
    ASSERT_EQ(page.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(x * 10 + y);
            EXPECT_EQ(std::memcmp(pixel(page, x, y), one.pixels.data(), 4), 0);
        }
}

TEST(SpriteAtlas, PicturesComeBackOutAndUvsExcludeTheMargin) {
    const render::RgbaImage a = solid(3, 2, 1);
    const render::RgbaImage b = solid(2, 4, 2);
    const auto atlas = build_sprite_atlas({&a, &b}, 64, 1);
    ASSERT_TRUE(atlas);
    const render::RgbaImage back_a = sprite_atlas_image(*atlas, 0);
    const render::RgbaImage back_b = sprite_atlas_image(*atlas, 1);
    EXPECT_EQ(back_a.pixels, a.pixels);
    EXPECT_EQ(back_b.pixels, b.pixels);
    const SpriteAtlasRect& r = atlas->rects[0];
    const SpriteAtlasUv uv = sprite_atlas_uv(*atlas, 0);
    const auto& page = atlas->pages[static_cast<std::size_t>(r.page)];
    EXPECT_FLOAT_EQ(uv.left, float(r.x) / float(page.width));
    EXPECT_FLOAT_EQ(uv.bottom, float(r.y + r.height) / float(page.height));
    EXPECT_EQ(atlas->bytes(), page.pixels.size());
}

TEST(SpriteAtlas, BadPicturesGiveNothing) {
    render::RgbaImage short_pixels = solid(2, 2, 1);
    short_pixels.pixels.pop_back();
    EXPECT_FALSE(build_sprite_atlas({&short_pixels}, 64, 1));
    EXPECT_FALSE(build_sprite_atlas({nullptr}, 64, 1));
    EXPECT_FALSE(build_sprite_atlas({}, 64, 1));
}

TEST(SpriteAtlas, PageSideByDriver) {
    const struct {
        int mode;
        const char* driver;
        bool pack;
        int page;
    } kCases[] = {
        {2, "vulkan", false, 4096}, {0, "vulkan", true, 4096}, {1, "metal", true, 4096},
        {0, "direct3d12", true, 4096}, {0, "Vulkan", true, 2048}, {0, "", true, 2048}, {1, "gpu", true, 2048},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.driver);
        const HullAtlasDecision d = decide_hull_atlas(c.mode, c.driver);
        EXPECT_EQ(d.pack, c.pack);
        EXPECT_EQ(d.page, c.page);
    }
}

}  // namespace
}  // namespace voidhaul::screens
