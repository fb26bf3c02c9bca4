#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/font_writer.h"
#include "formats/assets/shp.h"
#include "render/glyph_cache.h"
#include "render/gpu/fault_injection.h"
#include "render/upload_fixture.h"
#include "render/gpu_screen.h"
#include "render/quad_renderer.h"
#include "render/scene_fixture.h"

namespace voidhaul {
namespace {

using gpu::FaultPoint;

render::CpuDrawItem item_of(std::int32_t w, std::int32_t h, float dw = 0, float dh = 0) {
    render::CpuDrawItem item;
    item.image = render::blank_rgba(w, h);
    item.x = 5;
    item.y = 6;
    item.draw_width = dw;
    item.draw_height = dh;
    return item;
}

class GpuScreenTest : public test::UploadTest {
protected:
    void TearDown() override {
        screens::release_owned_textures(device, owner);
        UploadTest::TearDown();
    }
    screens::TextureOwnerList owner;
};

TEST_F(GpuScreenTest, ItemSizesAndHighResolutionCount) {
    std::vector<screens::GpuDrawItem> out;
    screens::upload_draw_items(device, {item_of(40, 20), item_of(40, 20, 20, 10)}, owner, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].width, 40);
    EXPECT_EQ(out[0].height, 20);
    EXPECT_EQ(out[0].x, 5);
    EXPECT_EQ(out[0].y, 6);
    EXPECT_EQ(out[1].width, 20);
    EXPECT_EQ(out[1].height, 10);
    EXPECT_EQ(screens::gpu_upload_totals().hd_textures, 1u);
    EXPECT_EQ(screens::gpu_upload_totals().hd_texture_bytes, 40u * 20u * 4u);
}

TEST_F(GpuScreenTest, ListStagingIsSizedToTheList) {
    const std::vector<render::CpuDrawItem> items = {item_of(100, 100), item_of(100, 100), item_of(100, 100)};
    EXPECT_EQ(screens::draw_items_staging_bytes(items), 120000u);
    std::vector<screens::GpuDrawItem> out;
    screens::upload_draw_items(device, items, owner, out);
    EXPECT_EQ(screens::gpu_upload_totals().staging_buffers, 1u);
    EXPECT_EQ(screens::gpu_upload_totals().staging_bytes, 120000u);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 1u);
}

TEST_F(GpuScreenTest, EmptyListBeginsNoBatch) {
    std::vector<screens::GpuDrawItem> out;
    screens::upload_draw_items(device, {}, owner, out);
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::AcquireCommandBuffer), 0u);
    EXPECT_EQ(screens::frame_gpu_upload_submission_count(), 0u);
    EXPECT_TRUE(owner.empty());
}

TEST_F(GpuScreenTest, FailedUploadKeepsANullEntry) {
    gpu::inject_fault(FaultPoint::CreateTexture, 2, 2, "refused");
    std::vector<screens::GpuDrawItem> out;
    screens::upload_draw_items(device, {item_of(4, 4), item_of(4, 4), item_of(4, 4)}, owner, out);
    ASSERT_EQ(owner.size(), 3u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NE(owner[0], nullptr);
    EXPECT_EQ(owner[1], nullptr);
    EXPECT_EQ(out[1].texture, nullptr);
    EXPECT_NE(owner[2], nullptr);
    EXPECT_EQ(out[2].texture, owner[2]);

    // A failed owned image leaves nothing behind.
    std::vector<screens::GpuDrawItem> images;
    gpu::inject_fault(FaultPoint::CreateTexture, 5, 2, "refused");
    screens::LazyGpuUploadBatch batch(device);
    render::PlacedImage placed{render::blank_rgba(3, 3), 7, 8};
    screens::append_owned_image(images, owner, device, batch, placed);
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(owner.size(), 3u);
    screens::append_owned_image(images, owner, device, batch, placed);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].x, 7);
    EXPECT_EQ(images[0].width, 3);
    EXPECT_EQ(owner.size(), 4u);
}

TEST_F(GpuScreenTest, ScreenUploadKeepsOrderRegionsAndSpriteStartFrames) {
    screens::CpuScreen cpu;
    cpu.items = {item_of(2, 2), item_of(3, 3)};
    cpu.regions = {{1, 2, 3, 4, 99}};
    const struct {
        std::uint8_t kind;
        std::uint16_t frames;
        std::uint16_t start;
    } kSprites[] = {{5, 4, 1}, {4, 2, 1}, {5, 1, 0}, {2, 4, 0}};
    for (const auto& s : kSprites) {
        screens::AnimatedSprite sprite;
        sprite.name = "s" + std::to_string(s.kind);
        sprite.kind = s.kind;
        sprite.values = {s.frames, 7, 8, 9};
        sprite.sequence = {0, 1, 0};
        sprite.flags = {1, 0, 1};
        sprite.frames = {item_of(1, 1), item_of(1, 1)};
        cpu.sprites.push_back(sprite);
    }
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    const screens::GpuScreen gpu_screen = screens::upload_screen(device, batch, cpu, owner);
    screens::end_gpu_upload_batch(device, batch);
    EXPECT_EQ(gpu_screen.side_extent, 0);
    ASSERT_EQ(gpu_screen.items.size(), 2u);
    EXPECT_EQ(gpu_screen.items[1].width, 3);
    ASSERT_EQ(gpu_screen.regions.size(), 1u);
    EXPECT_EQ(gpu_screen.regions[0].action, 99);
    ASSERT_EQ(gpu_screen.sprites.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gpu_screen.sprites[i].current_frame, kSprites[i].start);
        EXPECT_EQ(gpu_screen.sprites[i].frames.size(), 2u);
        EXPECT_EQ(gpu_screen.sprites[i].values[3], 9);
        EXPECT_EQ(gpu_screen.sprites[i].sequence.size(), 3u);
    }
    EXPECT_EQ(owner.size(), 2u + 4u * 2u);
    EXPECT_EQ(owner[2], gpu_screen.sprites[0].frames[0].texture);

    // Dropping the screen's textures goes through the deferred release.
    const std::uint32_t before = gpu::device_stats(device).textures;
    screens::release_owned_textures(device, owner);
    EXPECT_TRUE(owner.empty());
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, before - 10);
}

screens::Font wide_font() {
    std::vector<fixtures::FontGlyph> glyphs(128);
    glyphs['A'] = fixtures::font_glyph(48, 3, 4);  // advance 48 + 1 + 1 = 50
    return shp::parse_shp(fixtures::write_font_shp(glyphs));
}

TEST_F(GpuScreenTest, HoverLabelPlacement) {
    const screens::Font font = wide_font();
    pal::Palette palette{};
    palette[1] = {255, 255, 255};
    std::vector<screens::GpuDrawItem> items;
    screens::rebuild_hover_label(device, items, owner, "AA", font, palette, false, 12);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].x, 110);
    EXPECT_EQ(items[0].y, 12);
    EXPECT_EQ(owner.size(), 2u);
    screens::rebuild_hover_label(device, items, owner, "AA", font, palette, true, 12);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].x, 212);
    EXPECT_EQ(owner.size(), 2u);  // the old label's textures were released first
    screens::rebuild_hover_label(device, items, owner, "", font, palette, true, 12);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(owner.empty());
}

// Text composed on the CPU, uploaded with its screen and drawn 1:1 into a 320 x 200 target.
TEST_F(GpuScreenTest, CpuScreenWithTextDrawsExactPixels) {
    std::vector<fixtures::FontGlyph> glyphs(128);
    glyphs['H'] = fixtures::font_glyph(3, 3, 5);
    glyphs['i'] = fixtures::font_glyph(1, 1, 5);
    glyphs['i'].colour = 2;
    const screens::Font font = shp::parse_shp(fixtures::write_font_shp(glyphs));
    pal::Palette palette{};
    palette[1] = {250, 200, 10};
    palette[2] = {20, 240, 90};
    screens::CpuScreen cpu;
    EXPECT_FLOAT_EQ(screens::append_text(cpu, "Hi H", font, palette, 100, 50, 1, 4), 100 + 5 + 3 + 4 + 5);
    ASSERT_EQ(cpu.items.size(), 3u);
    screens::GpuUploadBatch batch = screens::begin_gpu_upload_batch(device);
    const screens::GpuScreen gpu_screen = screens::upload_screen(device, batch, cpu, owner);
    screens::end_gpu_upload_batch(device, batch);

    render::QuadRenderer* quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
    ASSERT_NE(quads, nullptr);
    gpu::Sampler* sampler = nearest_sampler();
    gpu::Texture* target = make_texture(320, 200, gpu::kTextureUsageColorTarget);
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    screens::SceneDraw scene = test::begin_classic_scene(cb, target, quads, nullptr, sampler);
    for (const screens::GpuDrawItem& item : gpu_screen.items) screens::draw_item(scene, item);
    gpu::end_render_pass(scene.pass);
    finish(cb);
    const auto pixels = read(target);
    for (std::uint32_t y = 40; y < 60; ++y) {
        for (std::uint32_t x = 90; x < 130; ++x) {
            std::uint32_t expected = 0x000000FFu;
            if (y >= 50 && y < 55) {
                if ((x >= 100 && x < 103) || (x >= 112 && x < 115)) expected = 0xFAC80AFFu;
                if (x == 105) expected = 0x14F05AFFu;
            }
            ASSERT_EQ(test::pixel(pixels, 320, x, y), expected) << x << "," << y;
        }
    }
    gpu::release_texture(device, target);
    gpu::release_sampler(device, sampler);
    render::quad_renderer_destroy(quads);
}

}  // namespace
}  // namespace voidhaul
