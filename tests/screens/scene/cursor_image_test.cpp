#include "screens/scene/cursor_image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "fixtures/game_data_writer.h"
#include "fixtures/palette_writer.h"
#include "fixtures/shp_writer.h"
#include "fixtures/tre_writer.h"

namespace voidhaul::screens {
namespace {

struct Archive {
    std::vector<unsigned char> bytes;
    std::vector<tre::Entry> entries;
};

Archive archive_of(const std::vector<std::uint8_t>& image) {
    Archive a;
    a.bytes.assign(image.begin(), image.end());
    a.entries = tre::read_entries(a.bytes);
    return a;
}

TEST(CursorImage, TheSyntheticArchivesPointerLoadsWithItsHotSpotAtTheCentre) {
    const Archive a = archive_of(fixtures::synthetic_archive());
    const CursorAsset cursor = load_cursor_image(a.bytes, a.entries);
    ASSERT_TRUE(cursor.loaded);
    EXPECT_EQ(cursor.normal.width, 8);
    EXPECT_EQ(cursor.normal.height, 8);
    EXPECT_EQ(cursor.hotspot_x, 4);
    EXPECT_EQ(cursor.hotspot_y, 4);
    EXPECT_TRUE(cursor.hover.pixels.empty());
    // The tip is a black edge pixel; inside the arrow is white from the pointer's palette.
    const auto pixel = [&](int x, int y) { return &cursor.normal.pixels[std::size_t(4 * (y * 8 + x))]; };
    EXPECT_EQ(pixel(0, 0)[0], 0);
    EXPECT_EQ(pixel(0, 0)[3], 255);
    EXPECT_EQ(pixel(1, 5)[0], 255);
    EXPECT_EQ(pixel(1, 5)[3], 255);
}

TEST(CursorImage, ASecondPictureIsTheHoverPointer) {
    fixtures::TreWriter tre;
    tre.add("..\\..\\DATA\\MOUSE\\PNT.SHP", fixtures::write_shp({fixtures::shp_solid_image(4, 15, 2),
                                                                   fixtures::shp_solid_image(9, 15, 3)}));
    std::vector<fixtures::Rgb6> colours(16, fixtures::Rgb6{0, 0, 0});
    colours[15] = {63, 0, 0};
    tre.add("..\\..\\DATA\\PALETTE\\PCMAIN.PAL", fixtures::write_palette_patch(0, colours));
    const Archive a = archive_of(tre.build());
    const CursorAsset cursor = load_cursor_image(a.bytes, a.entries);
    ASSERT_TRUE(cursor.loaded);
    EXPECT_EQ(cursor.normal.width, 2);
    EXPECT_EQ(cursor.hotspot_x, 1);
    EXPECT_EQ(cursor.hover.width, 3);
    EXPECT_EQ(cursor.hover.height, 3);
    ASSERT_FALSE(cursor.hover.pixels.empty());
    EXPECT_EQ(cursor.hover.pixels[0], 255);
}

TEST(CursorImage, AMissingFileLeavesTheCursorEmptyAndADamagedOneThrows) {
    fixtures::TreWriter only_shape;
    only_shape.add("..\\..\\DATA\\MOUSE\\PNT.SHP", std::string_view("\x10\x00\x00\x00", 4));
    const Archive missing = archive_of(only_shape.build());
    EXPECT_FALSE(load_cursor_image(missing.bytes, missing.entries).loaded);

    fixtures::TreWriter damaged;
    damaged.add("..\\..\\DATA\\MOUSE\\PNT.SHP", std::string_view("\xFF\xFF", 2));
    damaged.add("..\\..\\DATA\\PALETTE\\PCMAIN.PAL", std::string_view("\x00\x00\x00\x00", 4));
    const Archive bad = archive_of(damaged.build());
    EXPECT_ANY_THROW(load_cursor_image(bad.bytes, bad.entries));
}

}  // namespace
}  // namespace voidhaul::screens
