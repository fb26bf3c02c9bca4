#include <gtest/gtest.h>

#include <vector>

#include "render/glyph_cache.h"
#include "render/gpu_fixture.h"
#include "render/upload_batch.h"
#include "screens/mfd/flight_slot.h"
#include "screens/mfd_page_scene.h"
#include "support/draw_recorder.h"

// MFD slots rebuilt on the software Vulkan device and drawn through the draw recorder.
namespace voidhaul::screens {
namespace {

class MfdPageDrawGpuTest : public voidhaul::test::GpuTest {
protected:
    void TearDown() override {
        release_owned_textures(device, slot.textures);
        release_cached_glyph_textures(device);
        GpuTest::TearDown();
    }

    void rebuild(test::PageScene& scene, MfdPage page) {
        scene.device = device;
        rebuild_flight_mfd_slot(page, scene.box, slot.items, slot.textures, scene.state, scene.player(),
                                scene.render(), 0);
        gpu::wait_for_idle(device);
    }

    std::vector<voidhaul::test::RecordedDraw> draw() const {
        SceneDraw scene;
        voidhaul::test::DrawRecorder recorder(scene);
        for (const GpuDrawItem& item : slot.items) draw_item(scene, item);
        return recorder.draws();
    }

    FlightMfdDrawSlot slot;
};

TEST_F(MfdPageDrawGpuTest, NoTargetIsCachedGlyphsOnlyAndARebuildUploadsNothingNew) {
    test::PageScene scene;
    rebuild(scene, MfdPage::kTarget);
    EXPECT_TRUE(slot.textures.empty());  // glyphs belong to the cache
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 8u);  // "NO TARGET" without the blank
    EXPECT_FLOAT_EQ(draws.front().x, 126.0f);
    for (const auto& d : draws) EXPECT_NE(d.texture, nullptr);

    const std::uint64_t glyphs = cached_glyph_texture_count();
    const std::uint64_t created = gpu_upload_totals().textures_created;
    rebuild(scene, MfdPage::kTarget);
    EXPECT_EQ(slot.items.size(), 8u);
    EXPECT_EQ(cached_glyph_texture_count(), glyphs);
    EXPECT_EQ(gpu_upload_totals().textures_created, created);
}

TEST_F(MfdPageDrawGpuTest, StaticIsOneOwnedPictureOverTheBox) {
    test::PageScene scene;
    scene.state.scanner_static = true;
    rebuild(scene, MfdPage::kTarget);
    ASSERT_EQ(slot.textures.size(), 1u);
    const auto draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, slot.textures[0]);
    EXPECT_FLOAT_EQ(draws[0].x, 100.0f);
    EXPECT_FLOAT_EQ(draws[0].y, 50.0f);
    EXPECT_FLOAT_EQ(draws[0].width, 81.0f);
    EXPECT_FLOAT_EQ(draws[0].height, 81.0f);

    // The next rebuild lets the old picture go: a text page owns nothing.
    scene.state.scanner_static = false;
    rebuild(scene, MfdPage::kTarget);
    EXPECT_TRUE(slot.textures.empty());
    EXPECT_EQ(slot.items.size(), 8u);
}

TEST_F(MfdPageDrawGpuTest, WeaponsPageBarAndReadoutLines) {
    test::PageScene scene;
    scene.guns = {{0, 1, 0}};
    scene.gun_types[0].heat.capacity = 10.0f;
    scene.state.fire_state.gun_mounts[0].heat = 5.0f;
    rebuild(scene, MfdPage::kWeapons);
    ASSERT_EQ(slot.textures.size(), 1u);  // the bar
    const auto draws = draw();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].texture, slot.textures[0]);
    EXPECT_FLOAT_EQ(draws[0].x, 102.0f);
    EXPECT_FLOAT_EQ(draws[0].y, 108.0f);
    EXPECT_FLOAT_EQ(draws[0].width, 76.0f);
    EXPECT_FLOAT_EQ(draws[0].height, 2.0f);
    // "G: Las" and "W: No Missiles" without their blanks.
    EXPECT_EQ(draws.size(), 1u + 5u + 12u);
}

}  // namespace
}  // namespace voidhaul::screens
