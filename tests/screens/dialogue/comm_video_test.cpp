#include "screens/dialogue/comm_video.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

// A 3 x 3 face whose hotspot is its centre pixel.
shp::Image face(std::uint8_t index) {
    shp::Image image;
    image.left = image.right = image.top = image.bottom = 1;
    for (std::int16_t y = 0; y < 3; ++y)
        for (std::int16_t x = 0; x < 3; ++x) image.pixels.push_back({x, y, index});
    return image;
}

TEST(CommVideo, ClipOffPlacesBothFramesWhole) {
    const std::vector<shp::Image> frames{face(1), face(2)};
    const cockpit::GaugeBox box{10, 10, 11, 11};
    pal::Palette palette{};
    const auto images = comm_video_images(&frames, 1, box, palette, false);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].image.width, 3);
    EXPECT_EQ(images[0].x, 9.0f);  // centre (10, 10) less the hotspot
    EXPECT_EQ(comm_video_images(&frames, 0, box, palette, false).size(), 1u);
    EXPECT_EQ(comm_video_images(&frames, 5, box, palette, false).size(), 1u);
}

TEST(CommVideo, ClipOnBacksAndClipsToTheBox) {
    const std::vector<shp::Image> frames{face(1), face(2)};
    pal::Palette palette{};
    palette[0] = {7, 8, 9};
    const cockpit::GaugeBox box{10, 10, 11, 11};
    const auto images = comm_video_images(&frames, 1, box, palette, true);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].image.width, 2);
    EXPECT_EQ(images[0].image.pixels[0], 7);
    EXPECT_EQ(images[0].image.pixels[3], 255);
    // The centre (10, 10) and the pixels on the right and bottom edges stay: 2 x 2.
    EXPECT_EQ(images[1].image.width, 2);
    EXPECT_EQ(images[1].image.height, 2);

    const cockpit::GaugeBox inverted{20, 10, 10, 11};
    EXPECT_TRUE(comm_video_images(&frames, 1, inverted, palette, true).empty());
    EXPECT_TRUE(comm_video_images(nullptr, 1, box, palette, false).empty());
}

TEST(ClipImageToBox, KeepsExtentsAndOrder) {
    const shp::Image clipped = clip_image_to_box(face(3), 0, 0, {0, 0, 1, 0});
    EXPECT_EQ(clipped.left, 1);
    ASSERT_EQ(clipped.pixels.size(), 2u);
    EXPECT_EQ(clipped.pixels[0].x, 1);
    EXPECT_EQ(clipped.pixels[0].y, 1);
    EXPECT_EQ(clipped.pixels[1].x, 2);
}

}  // namespace
}  // namespace voidhaul::screens
