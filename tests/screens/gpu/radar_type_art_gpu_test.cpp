#include "screens/cockpit/radar_type_art.h"

#include <gtest/gtest.h>

#include "render/gpu_fixture.h"

// The radar art and the lead pips uploaded on the software Vulkan device.
namespace voidhaul::screens {
namespace {

class RadarTypeArtGpuTest : public test::GpuTest {
protected:
    void release_all(std::vector<gpu::Texture*>& textures) {
        gpu::wait_for_idle(device);
        for (gpu::Texture* t : textures) gpu::release_texture(device, t);
        textures.clear();
    }
};

pal::Palette test_palette() {
    pal::Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    return p;
}

shp::Image two_pixel_picture() {
    shp::Image image;
    image.left = 0;
    image.right = 1;
    image.top = 0;
    image.bottom = 0;
    image.pixels = {{0, 0, 0}, {1, 0, 9}};
    return image;
}

TEST_F(RadarTypeArtGpuTest, UploadsPicturesDotsAndPlusesIntoTheReleaseList) {
    RadarTypeCpuAssets cpu;
    cpu.display[1] = two_pixel_picture();
    cpu.second[4] = two_pixel_picture();
    const pal::Palette palette = test_palette();
    std::vector<gpu::Texture*> kept;
    GpuUploadBatch batch = begin_gpu_upload_batch(device);
    const RadarTypeGpuAssets art = upload_radar_type_assets(device, batch, cpu, palette, kept);
    end_gpu_upload_batch(device, batch);
    gpu::wait_for_idle(device);

    EXPECT_EQ(kept.size(), 2u + 1u + 512u);
    for (std::size_t t = 0; t < kRadarTypeCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(art.scopes[t].texture != nullptr, t == 1);
        EXPECT_EQ(art.scopes[t].texture_without_zero != nullptr, t == 1);
        EXPECT_EQ(art.seconds[t].texture != nullptr, t == 4);
    }
    EXPECT_EQ(art.scopes[1].width, 2);
    EXPECT_EQ(art.scopes[1].height, 1);
    EXPECT_EQ(art.scopes[1].origin_x, 1);  // the right extent, stored first
    EXPECT_EQ(art.seconds[4].width, 2);
    EXPECT_EQ(art.scopes[0].width, 0);

    EXPECT_EQ(read(art.scopes[1].texture), (std::vector<std::uint8_t>{0, 255, 7, 255, 9, 246, 7, 255}));
    EXPECT_EQ(read(art.scopes[1].texture_without_zero), (std::vector<std::uint8_t>{0, 0, 0, 0, 9, 246, 7, 255}));
    for (const std::size_t i : {0u, 77u, 255u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read(art.dots[i]), (std::vector<std::uint8_t>{std::uint8_t(i), std::uint8_t(255 - i), 7, 255}));
        const std::vector<std::uint8_t> plus = read(art.marks[i]);
        ASSERT_EQ(plus.size(), 36u);
        for (const std::size_t corner : {0u, 2u, 6u, 8u}) EXPECT_EQ(plus[corner * 4 + 3], 0) << corner;
        for (const std::size_t arm : {1u, 3u, 4u, 5u, 7u}) {
            EXPECT_EQ(plus[arm * 4 + 0], std::uint8_t(i)) << arm;
            EXPECT_EQ(plus[arm * 4 + 3], 255) << arm;
        }
    }
    release_all(kept);
}

TEST_F(RadarTypeArtGpuTest, OnePipPerColourSlotOrNoneWithoutPipOrColours) {
    const pal::Palette palette = test_palette();
    const std::vector<std::uint8_t> three = {10, 20, 30};
    const struct {
        const char* name;
        std::optional<shp::Image> pip;
        std::vector<std::uint8_t> colours;
        std::size_t pips;
    } cases[] = {
        {"pip and three colours", two_pixel_picture(), three, 3},
        {"no pip", std::nullopt, three, 0},
        {"no colours", two_pixel_picture(), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<gpu::Texture*> kept;
        GpuUploadBatch batch = begin_gpu_upload_batch(device);
        const IttsGpuAssets itts = upload_itts_assets(device, batch, c.pip, c.colours, palette, kept);
        end_gpu_upload_batch(device, batch);
        gpu::wait_for_idle(device);
        ASSERT_EQ(itts.pips.size(), c.pips);
        EXPECT_EQ(kept.size(), c.pips);
        for (std::size_t k = 0; k < itts.pips.size(); ++k) {
            const GpuDrawItem& pip = itts.pips[k];
            EXPECT_EQ(pip.x, 0);
            EXPECT_EQ(pip.y, 0);
            EXPECT_EQ(pip.width, 2);
            EXPECT_EQ(pip.height, 1);
            const std::uint8_t colour = c.colours[k];
            EXPECT_EQ(read(pip.texture), (std::vector<std::uint8_t>{colour, std::uint8_t(255 - colour), 7, 255, colour,
                                                                    std::uint8_t(255 - colour), 7, 255}));
        }
        release_all(kept);
    }
}

}  // namespace
}  // namespace voidhaul::screens
