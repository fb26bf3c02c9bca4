#include "render/cpu_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/png_file_writer.h"
#include "support/temp_dir.h"
#include "render/rgba_test_pictures.h"

namespace voidhaul::render {
namespace {

using test::solid;
using test::Px;

namespace fs = std::filesystem;
using Size = std::pair<std::int32_t, std::int32_t>;

std::vector<Size> mip_sizes(const CpuDrawItem& item) {
    std::vector<Size> sizes;
    for (const RgbaImage& mip : item.mips) sizes.push_back({mip.width, mip.height});
    return sizes;
}

TEST(HdDrawItem, FactorOneIsThePictureAsItIs) {
    RgbaImage image = solid(4, 2, {9, 9, 9, 0});
    image.pixels[3] = 255;
    const CpuDrawItem item = hd_draw_item(image, 1, 5, 6);
    EXPECT_EQ(item.image.pixels, image.pixels);
    EXPECT_TRUE(item.mips.empty());
    EXPECT_EQ(item.draw_width, 0);
    EXPECT_EQ(item.draw_height, 0);
    EXPECT_EQ(item.x, 5);
    EXPECT_EQ(item.y, 6);
}

TEST(HdDrawItem, AboveOneItIsDrawnSmallerWithBledMips) {
    const CpuDrawItem item = hd_draw_item(solid(100, 50, {1, 2, 3, 255}), 3, 0, 0);
    EXPECT_EQ(item.draw_width, 33);
    EXPECT_EQ(item.draw_height, 16);
    EXPECT_EQ(mip_sizes(item),
              (std::vector<Size>{{50, 25}, {25, 12}, {12, 6}, {6, 3}, {3, 1}, {1, 1}}));

    // An opaque pixel in the corner of a transparent black picture: two passes reach two
    // steps, and the mips are bled as well.
    RgbaImage corner = solid(8, 8, {0, 0, 0, 0});
    corner.pixels[0] = 200;
    corner.pixels[3] = 255;
    const CpuDrawItem bled = hd_draw_item(corner, 2, 0, 0);
    EXPECT_EQ(bled.image.pixels[(2 * 8 + 2) * 4], 200);
    EXPECT_EQ(bled.image.pixels[(2 * 8 + 2) * 4 + 3], 0);
    EXPECT_EQ(bled.image.pixels[(3 * 8 + 3) * 4], 0);
    ASSERT_FALSE(bled.mips.empty());
    const RgbaImage& first = bled.mips[0];
    ASSERT_EQ(first.width, 4);
    EXPECT_EQ(first.pixels[(2 * 4 + 2) * 4], 200);
}

TEST(HdPictureFromPixels, SizeMustBeWholeMultiplesOfTheFactor) {
    mod_media::RgbaPixels pixels;
    pixels.width = 30;
    pixels.height = 31;
    pixels.rgba.assign(30 * 31 * 4, 255);
    std::string error;
    EXPECT_FALSE(hd_picture_from_pixels(pixels, 2, &error));
    EXPECT_EQ(error, "is 30x31: an @2x picture's width and height are whole multiples of 2");

    pixels.height = 30;
    pixels.rgba.resize(30 * 30 * 4);
    const auto item = hd_picture_from_pixels(pixels, 2, &error);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->draw_width, 15);
    EXPECT_EQ(item->image.origin_x, 0);
    EXPECT_EQ(item->x, 0);
}

TEST(LoadHdPicture, ReadsAndChecksAPngFile) {
    test::TempDir dir;
    const std::string good = dir.write("a@2x.png", fixtures::solid_png(8, 4, 1, 2, 3)).string();
    const std::string odd = dir.write("b@2x.png", fixtures::solid_png(7, 4, 1, 2, 3)).string();
    std::string error;
    const auto item = load_hd_picture(good, 2, &error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(item->draw_width, 4);
    EXPECT_EQ(item->draw_height, 2);
    EXPECT_EQ(item->image.width, 8);
    EXPECT_FALSE(load_hd_picture(odd, 2, &error));
    EXPECT_EQ(error, "is 7x4: an @2x picture's width and height are whole multiples of 2");
    EXPECT_FALSE(load_hd_picture(dir.dir() + "none.png", 2, &error));
    EXPECT_EQ(error, "cannot be read");
}

class NumberedHdPictures : public ::testing::Test {
protected:
    void png(const std::string& name, std::int32_t w = 4, std::int32_t h = 4) {
        dir.write("hd/" + name, fixtures::solid_png(w, h, 10, 20, 30));
    }
    std::vector<std::optional<CpuDrawItem>> load(std::uint64_t count) {
        return load_numbered_hd_pictures(folder(), count, "commodity icons", warnings);
    }
    std::string folder() const { return dir.dir() + "hd"; }
    std::string warning(const std::string& name, const std::string& reason) const {
        return "commodity icons/" + name + ": " + reason + "; not used";
    }

    test::TempDir dir;
    std::vector<std::string> warnings;
};

TEST_F(NumberedHdPictures, FillsRecordSlotsAndReportsTheRest) {
    png("00@2x.png", 64, 32);
    png("ab@2x.png");
    dir.write("hd/readme.txt", std::string("hello"));
    png("05@2x.png");
    const auto slots = load(3);
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(slots[0]);
    EXPECT_EQ(slots[0]->draw_width, 32);
    EXPECT_EQ(slots[0]->draw_height, 16);
    EXPECT_EQ(mip_sizes(*slots[0]), (std::vector<Size>{{32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}));
    EXPECT_FALSE(slots[1]);
    EXPECT_FALSE(slots[2]);
    EXPECT_EQ(warnings, std::vector<std::string>{warning("05@2x.png", "there is no record 05 (00 to 2)")});
}

TEST(NumberedHdPicturesOfARecord, FirstLoadableFileWins) {
    const struct {
        const char* name;
        std::vector<std::string> pngs;    // each 2 x its factor on a side
        std::vector<std::string> broken;  // files named like PNGs that are not
        std::int32_t width;               // of the picture slot 7 takes
        std::vector<std::string> warnings;
    } kCases[] = {
        {"@2x before @3x", {"07@2x.png", "07@3x.png"}, {}, 4, {"07@3x.png: record 07 already has an HD picture"}},
        {"a broken @2x leaves the slot to @3x", {"07@3x.png"}, {"07@2x.png"}, 6, {"07@2x.png: not a PNG file"}},
        {"odd names", {"07@02x.png", "07@x.png", "07@2x.png"}, {}, 4, {}},
        {"a number other than 2 to 4", {"07@7x.png", "07@4X.PNG"}, {}, 8,
         {"07@7x.png: an HD picture's name ends in @2x, @3x or @4x (this one in @7x)"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        for (const std::string& name : c.pngs) {
            const std::int32_t side = name[3] == '3' ? 6 : (name[3] == '4' ? 8 : 4);
            dir.write(name, fixtures::solid_png(side, side, 1, 2, 3));
        }
        for (const std::string& name : c.broken) dir.write(name, std::string("not a picture"));
        std::vector<std::string> warnings;
        const auto slots = load_numbered_hd_pictures(dir.dir(), 10, "icons", warnings);
        ASSERT_TRUE(slots[7]);
        EXPECT_EQ(slots[7]->image.width, c.width);
        std::vector<std::string> expected;
        for (const std::string& w : c.warnings) expected.push_back("icons/" + w + "; not used");
        EXPECT_EQ(warnings, expected);
    }
}

TEST_F(NumberedHdPictures, MissingFoldersGiveEmptySlotsQuietly) {
    const std::string file = dir.write("plain.txt", std::string("x")).string();
    for (const std::string& path : {std::string(), file, dir.dir() + "none"}) {
        SCOPED_TRACE(path);
        const auto slots = load_numbered_hd_pictures(path, 4, "label", warnings);
        EXPECT_EQ(slots.size(), 4u);
        for (const auto& slot : slots) EXPECT_FALSE(slot);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NumberedHdPictures, WithoutRecordsTheMessageNamesNoRange) {
    // Once printed "(00 to 18446744073709551615)".
    png("05@2x.png");
    EXPECT_TRUE(load(0).empty());
    EXPECT_EQ(warnings, std::vector<std::string>{warning("05@2x.png", "there is no record 05 (the table has no records)")});
}

TEST_F(NumberedHdPictures, SizesThatDoNotDivideAreReported) {
    png("01@2x.png", 30, 31);
    const auto slots = load(2);
    EXPECT_FALSE(slots[1]);
    EXPECT_EQ(warnings, std::vector<std::string>{warning(
                            "01@2x.png", "is 30x31: an @2x picture's width and height are whole multiples of 2")});
}

TEST_F(NumberedHdPictures, LinksLeadingOutOfTheFolderAreNotRead) {
    const fs::path outside = dir.write("elsewhere/secret.png", fixtures::solid_png(4, 4, 1, 1, 1));
    png("02@2x.png");
    fs::create_symlink(outside, dir.path() / "hd" / "01@2x.png");
    fs::create_symlink(dir.path() / "hd" / "02@2x.png", dir.path() / "hd" / "03@2x.png");
    const auto slots = load(4);
    EXPECT_FALSE(slots[1]);
    EXPECT_TRUE(slots[2]);
    EXPECT_TRUE(slots[3]) << "a link within the folder is fine";
    EXPECT_EQ(warnings, std::vector<std::string>{warning("01@2x.png", "leads outside its folder")});
}

}  // namespace
}  // namespace voidhaul::render
