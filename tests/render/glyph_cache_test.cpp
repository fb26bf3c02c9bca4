#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/font_writer.h"
#include "formats/assets/shp.h"
#include "render/glyph_cache.h"
#include "render/gpu/fault_injection.h"
#include "render/upload_fixture.h"
#include "render/gpu_screen.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using gpu::FaultPoint;

// 'A' is 2 x 3 pixels of colour 1, 'B' 3 x 2 pixels of colour 2; ' ' has no ink.
screens::Font test_font() {
    std::vector<fixtures::FontGlyph> glyphs(128);
    glyphs['A'] = fixtures::font_glyph(2, 2, 3);
    glyphs['B'] = fixtures::font_glyph(3, 3, 2);
    glyphs['B'].colour = 2;
    return shp::parse_shp(fixtures::write_font_shp(glyphs));
}

pal::Palette palette_with(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    pal::Palette p{};
    p[1] = {r, g, b};
    p[2] = {b, r, g};
    return p;
}

class GlyphCacheTest : public test::UploadTest {
protected:
    void SetUp() override {
        UploadTest::SetUp();
        font = test_font();
    }
    void TearDown() override {
        screens::release_cached_glyph_textures(device);
        UploadTest::TearDown();
    }
    // Appends in a lazy batch of its own, finished before returning.
    float append(std::vector<screens::GpuDrawItem>& out, const std::string& text, const pal::Palette& palette,
                 float x = 0, float y = 0) {
        screens::LazyGpuUploadBatch batch(device);
        return screens::append_text_cached(out, device, batch, text, font, palette, x, y, 1, -1);
    }

    screens::Font font;
    test::LogCapture log;
};

TEST_F(GlyphCacheTest, UploadsEachKeyOnce) {
    const pal::Palette palette = palette_with(200, 10, 20);
    std::vector<screens::GpuDrawItem> first;
    EXPECT_FLOAT_EQ(append(first, "AB", palette, 10, 20), 10 + 4 + 5);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(screens::cached_glyph_texture_count(), 2u);
    EXPECT_EQ(screens::gpu_upload_totals().textures_created, 2u);
    EXPECT_EQ(first[0].x, 10);
    EXPECT_EQ(first[0].width, 2);
    EXPECT_EQ(first[0].height, 3);
    EXPECT_EQ(first[1].x, 14);

    const std::uint64_t acquired = gpu::fault_point_calls(FaultPoint::AcquireCommandBuffer);
    std::vector<screens::GpuDrawItem> second;
    append(second, "AB", palette, 10, 20);
    EXPECT_EQ(screens::cached_glyph_lookups(), 4u);
    EXPECT_EQ(screens::cached_glyph_texture_count(), 2u);
    EXPECT_EQ(screens::gpu_upload_totals().textures_created, 2u);
    // A rebuild that needs no new glyph begins no batch at all.
    EXPECT_EQ(gpu::fault_point_calls(FaultPoint::AcquireCommandBuffer), acquired);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].texture, first[0].texture);

    gpu::wait_for_idle(device);
    EXPECT_EQ(test::pixel(read(first[0].texture), 2, 1, 2), 0xC80A14FFu);
}

TEST_F(GlyphCacheTest, PalettesByContent) {
    const pal::Palette red = palette_with(255, 0, 0);
    const pal::Palette red_again = palette_with(255, 0, 0);
    const pal::Palette blue = palette_with(0, 0, 255);
    std::vector<screens::GpuDrawItem> items;
    append(items, "A", red);
    append(items, "A", red_again);
    EXPECT_EQ(screens::glyph_slot_table().palettes.size(), 1u);
    EXPECT_EQ(screens::cached_glyph_texture_count(), 1u);
    append(items, "A", blue);
    EXPECT_EQ(screens::glyph_slot_table().palettes.size(), 2u);
    EXPECT_EQ(screens::cached_glyph_texture_count(), 2u);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].texture, items[1].texture);
    EXPECT_NE(items[0].texture, items[2].texture);
}

TEST_F(GlyphCacheTest, SpacesAdvanceWithoutItemsOrSlots) {
    std::vector<screens::GpuDrawItem> items;
    const float pen = append(items, "  ", palette_with(1, 2, 3));
    EXPECT_GT(pen, 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(screens::cached_glyph_texture_count(), 0u);
    EXPECT_TRUE(screens::glyph_slot_table().palettes.empty());
}

TEST_F(GlyphCacheTest, ReleaseStartsAgainAtSlotZero) {
    std::vector<screens::GpuDrawItem> items;
    append(items, "AB", palette_with(1, 2, 3));
    const std::uint32_t textures = gpu::device_stats(device).textures;
    screens::release_cached_glyph_textures(device);
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, textures - 2);
    EXPECT_EQ(screens::cached_glyph_texture_count(), 0u);
    EXPECT_EQ(screens::cached_glyph_lookups(), 0u);
    items.clear();
    append(items, "B", palette_with(1, 2, 3));
    EXPECT_EQ(screens::cached_glyph_texture_count(), 1u);
    EXPECT_EQ(screens::glyph_slot_table().slots.begin()->second, 0u);
    EXPECT_EQ(screens::gpu_upload_totals().textures_created, 3u);
}

TEST_F(GlyphCacheTest, FailedGlyphIsReportedOnceAndRetried) {
    gpu::inject_fault_always(FaultPoint::CreateTexture, "refused");
    std::vector<screens::GpuDrawItem> items;
    append(items, "A", palette_with(1, 2, 3));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(log.contains("WARNING [glyphs      ] glyph texture upload failed: slot=0 char=65 (0x41) palette=0 "
                             "size=2x3 -- this glyph will not draw and will be retried on every MFD rebuild"));
    const std::uint64_t calls = gpu::fault_point_calls(FaultPoint::CreateTexture);
    append(items, "A", palette_with(1, 2, 3));
    EXPECT_GT(gpu::fault_point_calls(FaultPoint::CreateTexture), calls);
    std::size_t warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("glyph texture upload failed") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    gpu::reset_fault_injection();
    append(items, "A", palette_with(1, 2, 3));
    EXPECT_EQ(items.size(), 1u);
}

// A caller with a new palette every frame no longer grows the cache without bound, and no
// texture an earlier item names is ever freed.
TEST_F(GlyphCacheTest, AThousandPalettesStayBounded) {
    std::vector<gpu::Texture*> seen;
    const std::uint32_t textures_before = gpu::device_stats(device).textures;
    screens::GpuDrawItem last{};
    for (int i = 0; i < 1000; ++i) {
        std::vector<screens::GpuDrawItem> items;
        append(items, "AB", palette_with(std::uint8_t(i), std::uint8_t(i >> 8), 7));
        ASSERT_EQ(items.size(), 2u);
        last = items[0];
        for (const auto& item : items)
            if (std::find(seen.begin(), seen.end(), item.texture) == seen.end()) seen.push_back(item.texture);
    }
    EXPECT_EQ(screens::glyph_slot_table().palettes.size(), screens::kMaxGlyphPalettes);
    EXPECT_LE(screens::cached_glyph_texture_count(), 2 * screens::kMaxGlyphPalettes);
    EXPECT_EQ(seen.size(), screens::cached_glyph_texture_count());
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, textures_before + seen.size());
    // The reused texture shows the newest palette's colour.
    EXPECT_EQ(test::pixel(read(last.texture), 2, 0, 0), 0xE70307FFu);  // palette 999: (231, 3, 7)
}

}  // namespace
}  // namespace voidhaul
