#include "screens/front/title_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/interior_scene_art.h"
#include "fixtures/pak_writer.h"
#include "fixtures/palette_writer.h"

namespace voidhaul::screens {
namespace {

std::vector<pak::Leaf> palettes_of(std::size_t count) {
    std::vector<fixtures::PakEntry> entries;
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(fixtures::pak_stored(fixtures::write_palette_patch(0, {{1, 2, 3}})));
    return pak::walk(fixtures::write_pak(entries));
}

TEST(TitleScreen, ThePictureWhereItsOriginPutsItAndTheFourButtons) {
    const std::vector<pak::Leaf> shapes = pak::walk(fixtures::synthetic_option_shapes());
    const std::vector<pak::Leaf> palettes = pak::walk(fixtures::synthetic_option_palettes());
    const CpuScreen screen = build_title_screen(shapes, palettes, 3, 12);
    ASSERT_EQ(screen.items.size(), 1u);
    EXPECT_EQ(screen.items[0].x, 0.0f);
    EXPECT_EQ(screen.items[0].y, 0.0f);
    EXPECT_EQ(screen.items[0].image.width, 320);
    EXPECT_EQ(screen.items[0].image.height, 200);
    const struct {
        std::int32_t x, width, value, action;
    } kButtons[] = {{10, 75, 3, kMenuNewGame}, {84, 76, 11, kMenuNavigate}, {160, 76, 12, kMenuNavigate},
                    {236, 74, 0, kMenuQuit}};
    ASSERT_EQ(screen.regions.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ClickRegion& r = screen.regions[i];
        EXPECT_EQ(r.x, kButtons[i].x);
        EXPECT_EQ(r.width, kButtons[i].width);
        EXPECT_EQ(r.y, 182);
        EXPECT_EQ(r.height, 12);
        EXPECT_EQ(r.parameter, kButtons[i].value);
        EXPECT_EQ(r.action, kButtons[i].action);
    }
}

TEST(TitleScreen, AMissingPictureOrPaletteIsAnErrorNamingIt) {
    const std::vector<pak::Leaf> shapes = pak::walk(fixtures::synthetic_option_shapes());
    const std::vector<pak::Leaf> few_shapes = pak::walk(fixtures::write_pak(
            {fixtures::pak_stored(std::vector<std::uint8_t>(shapes[0].bytes.begin(), shapes[0].bytes.end()))}));
    const struct {
        const char* name;
        const std::vector<pak::Leaf>& shapes;
        std::size_t palettes;
        const char* error;
    } kCases[] = {
        {"no entry 181", few_shapes, 40, "OPTSHPS.PAK entry 181 not found"},
        {"39 palettes", shapes, 39, "OPTPALS.PAK index 39 out of range"},
        {"40 palettes", shapes, 40, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        try {
            const CpuScreen screen = build_title_screen(c.shapes, palettes_of(c.palettes), 1, -1);
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(screen.regions.size(), 4u);
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace voidhaul::screens
