#include "screens/space/hull_art_cpu.h"

#include "fixtures/appearance_writer.h"
#include "fixtures/iff_writer.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using fixtures::Bytes;
using fixtures::iff_chunk;

// A stock appearance of `views` frames, `flames` afterburner frames and one target picture.
Bytes appearance_file(std::size_t views, std::size_t flames) {
    std::vector<fixtures::IffNode> bm3d{iff_chunk("VSHP", fixtures::vshp_frames(views, 10)),
                                        fixtures::bm3d_info(30, 45, 1, 60, 40)};
    if (flames > 0) bm3d.push_back(iff_chunk("BURN", fixtures::vshp_frames(flames, 100)));
    return fixtures::write_iff(fixtures::appr_form(
        {fixtures::bm3d_form(std::move(bm3d)),
         fixtures::mfds_holder({iff_chunk("TARG", fixtures::shp_blob({{0, 0, {7, 8}}}))})}));
}

shp::Image frame(std::int16_t left, std::int16_t top, std::vector<shp::Pixel> pixels) {
    shp::Image image;
    image.left = left;
    image.right = 3;
    image.top = top;
    image.bottom = 2;
    image.pixels = std::move(pixels);
    return image;
}

std::array<pal::Color, 256> grey_palette() {
    std::array<pal::Color, 256> palette{};
    for (int i = 0; i < 256; ++i) palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    palette[200] = {250, 20, 10};
    return palette;
}

HullArtRequest stock_request(std::size_t views, std::size_t flames) {
    HullArtRequest request;
    request.appearance = appearance_file(views, flames);
    request.palette = grey_palette();
    return request;
}

std::shared_ptr<const ship_mods::ShipFrameSet> frame_set(std::string name, std::vector<shp::Image> frames,
                                                         std::vector<std::string> warnings = {},
                                                         int* decodes = nullptr) {
    return std::make_shared<const ship_mods::ShipFrameSet>(
        std::move(name), [frames = std::move(frames), warnings = std::move(warnings), decodes](auto& out) {
            if (decodes) ++*decodes;
            out.insert(out.end(), warnings.begin(), warnings.end());
            return frames;
        });
}

TEST(HullArtCpu, StockViewsAndFlamesCountBeforeAndAfterPacking) {
    HullArtCpu art = build_hull_art_cpu(stock_request(37, 37), {});
    ASSERT_TRUE(art.has_sprites);
    EXPECT_EQ(art.sprites.frames.size(), 37u);
    EXPECT_EQ(art.sprites.burn_frames.size(), 37u);
    EXPECT_EQ(hull_sprite_set_image_count(art.sprites), 150u);
    EXPECT_EQ(hull_sprite_set_images(art.sprites).size(), 150u);
    EXPECT_EQ(art.mfd_target.size(), 1u);
    EXPECT_FALSE(art.stock_geometry);
    const std::size_t unpacked = art.sprites.bytes();

    ASSERT_TRUE(pack_hull_sprite_set(art.sprites, 4096));
    EXPECT_EQ(hull_sprite_set_image_count(art.sprites), 150u);
    EXPECT_TRUE(hull_sprite_set_images(art.sprites).empty());
    EXPECT_TRUE(art.sprites.frames.empty());
    EXPECT_FALSE(art.sprites.flipped);
    ASSERT_TRUE(art.sprites.atlas);
    EXPECT_EQ(art.sprites.atlas->rects.size(), 150u);
    EXPECT_EQ(art.sprites.centres.size(), 37u);
    EXPECT_GT(art.sprites.bytes(), unpacked);  // the margins
    EXPECT_FALSE(pack_hull_sprite_set(art.sprites, 4096));
}

TEST(HullArtCpu, PackedOnRequestAndPicturesKeepTheirIndex) {
    HullArtRequest request = stock_request(37, 37);
    HullArtCpu plain = build_hull_art_cpu(request, {});
    request.pack_atlas = true;
    HullArtCpu packed = build_hull_art_cpu(request, {});
    ASSERT_TRUE(packed.sprites.atlas);
    const auto images = hull_sprite_set_images(plain.sprites);
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{74}, std::size_t{75}, std::size_t{149}}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(sprite_atlas_image(*packed.sprites.atlas, k).pixels, images[k]->pixels);
    }
}

TEST(HullArtCpu, AStockAppearanceOfAnotherViewCountHasNoSprites) {
    HullArtRequest request = stock_request(36, 36);
    request.mfd_target = frame_set("ship/target", {});
    const HullArtCpu art = build_hull_art_cpu(request, {});
    EXPECT_FALSE(art.has_sprites);
    EXPECT_EQ(hull_sprite_set_image_count(art.sprites), 0u);
    EXPECT_EQ(art.mfd_target.size(), 1u);  // the stock target frames stand in for the empty set
    EXPECT_EQ(art.frame_sets.size(), 1u);
}

TEST(HullArtCpu, FlameFramesOfAnotherCountAreDropped) {
    const HullArtCpu art = build_hull_art_cpu(stock_request(37, 12), {});
    ASSERT_TRUE(art.has_sprites);
    EXPECT_TRUE(art.sprites.burn_frames.empty());
    EXPECT_TRUE(art.sprites.burn_centres.empty());
    EXPECT_EQ(art.sprites.burn_ramp, 0);
    EXPECT_EQ(hull_sprite_set_image_count(art.sprites), 75u);

    const HullSpriteSetCpu two = make_hull_sprite_set({frame(0, 0, {{0, 0, 1}}), frame(0, 0, {{0, 0, 2}})},
                                                      {frame(0, 0, {{0, 0, 3}})}, grey_palette());
    EXPECT_EQ(hull_sprite_set_image_count(two), 5u);
}

TEST(HullArtCpu, ModViewsTakeTheModFlameButNeverTheStockOne) {
    HullArtRequest request = stock_request(37, 37);
    request.views = frame_set("m/views", {frame(2, 1, {{0, 0, 200}}), frame(1, 1, {{1, 0, 5}, {3, 2, 6}})});
    HullArtCpu art = build_hull_art_cpu(request, {});
    ASSERT_TRUE(art.has_sprites);
    EXPECT_EQ(art.sprites.frames.size(), 2u);
    EXPECT_TRUE(art.sprites.burn_frames.empty());
    EXPECT_EQ(art.sprites.burn_ramp, 0);
    EXPECT_FALSE(art.stock_geometry);
    EXPECT_EQ(art.sprites.max_width, 6);   // left 2 + right 3 + 1
    EXPECT_EQ(art.sprites.max_height, 4);  // top 1 + bottom 2 + 1
    EXPECT_FLOAT_EQ(art.sprites.centres[1].x, 0.0f);  // left 1 - origin 1
    EXPECT_FLOAT_EQ(art.sprites.centres[0].x, 2.0f);

    request.burn = frame_set("m/burn", {frame(0, 0, {{0, 0, 200}}), frame(0, 0, {{0, 0, 200}})});
    art = build_hull_art_cpu(request, {});
    EXPECT_EQ(art.sprites.burn_frames.size(), 2u);
    EXPECT_EQ(art.sprites.burn_ramp, 1);  // red flame pixels
    EXPECT_EQ(art.frame_sets.size(), 2u);
}

TEST(HullArtCpu, EmptyModViewsFallBackToTheStockViewsWithTheirGeometry) {
    int burn_decodes = 0;
    HullArtRequest request = stock_request(37, 37);
    request.views = frame_set("m/views", {}, {"bad.png: not a PNG"});
    request.burn = frame_set("m/burn", {frame(0, 0, {{0, 0, 1}})}, {}, &burn_decodes);
    const HullArtCpu art = build_hull_art_cpu(request, {});
    ASSERT_TRUE(art.has_sprites);
    EXPECT_EQ(art.sprites.frames.size(), 37u);
    EXPECT_EQ(art.sprites.burn_frames.size(), 37u);  // the stock flame goes with the stock views
    ASSERT_TRUE(art.stock_geometry);
    EXPECT_EQ(art.stock_geometry->frame_count, 37);
    EXPECT_EQ(art.stock_geometry->yaw_step, 45);
    EXPECT_EQ(burn_decodes, 0);
    ASSERT_EQ(art.frame_sets.size(), 1u);
    EXPECT_EQ(take_hull_art_warnings(art), std::vector<std::string>{"m/views: bad.png: not a PNG"});
    EXPECT_TRUE(take_hull_art_warnings(art).empty());
}

TEST(HullArtCpu, NoAppearanceBytesNoArtEvenWithModFrames) {
    HullArtRequest request;
    request.views = frame_set("m/views", {frame(0, 0, {{0, 0, 1}})});
    const HullArtCpu art = build_hull_art_cpu(request, {});
    EXPECT_FALSE(art.has_sprites);
    EXPECT_TRUE(art.mfd_target.empty());
    EXPECT_TRUE(art.frame_sets.empty());
}

TEST(HullArtCpu, CancelledAtAnyCheckGivesADefaultResult) {
    HullArtRequest request = stock_request(37, 37);
    request.views = frame_set("m/views", {frame(0, 0, {{0, 0, 1}})});
    request.mfd_target = frame_set("m/target", {});
    request.pack_atlas = true;
    // Checks: views, target, before the target frames, before packing.
    for (int answer_at = 1; answer_at <= 4; ++answer_at) {
        SCOPED_TRACE(answer_at);
        int calls = 0;
        const HullArtCpu art = build_hull_art_cpu(request, [&] { return ++calls == answer_at; });
        EXPECT_EQ(calls, answer_at);
        EXPECT_FALSE(art.has_sprites);
        EXPECT_EQ(hull_sprite_set_image_count(art.sprites), 0u);
        EXPECT_FALSE(art.sprites.atlas);
        EXPECT_TRUE(art.frame_sets.empty());
        EXPECT_TRUE(art.mfd_target.empty());
    }
}

TEST(HullArtCpu, MirrorsKeepTheOrigin) {
    render::RgbaImage image = render::blank_rgba(3, 2);
    image.origin_x = 5;
    image.origin_y = -2;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i);
    const render::RgbaImage h = mirror_horizontally(image);
    const render::RgbaImage v = mirror_vertically(image);
    EXPECT_EQ(h.origin_x, 5);
    EXPECT_EQ(v.origin_y, -2);
    EXPECT_EQ(h.pixels[0], image.pixels[8]);   // (0, 0) from (2, 0)
    EXPECT_EQ(v.pixels[0], image.pixels[12]);  // row 0 from row 1
    const render::RgbaImage one = render::blank_rgba(1, 1);
    EXPECT_EQ(mirror_horizontally(one).pixels, one.pixels);
    EXPECT_EQ(mirror_vertically(one).pixels, one.pixels);
}

TEST(HullArtCpu, TheChargeCountsTargetFrames) {
    const HullArtCpu art = build_hull_art_cpu(stock_request(37, 0), {});
    EXPECT_EQ(art.bytes(), art.sprites.bytes() + 2 * sizeof(shp::Pixel));
}

}  // namespace
}  // namespace voidhaul::screens
