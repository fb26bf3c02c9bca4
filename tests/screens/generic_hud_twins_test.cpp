#include "screens/generic_hud_twins.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

TEST(IttsCrosshair, HostileColourOrDefaultAtTheCrosshairsPlace) {
    pal::Palette palette{};
    palette[7] = {200, 0, 0};
    palette[kDefaultIttsColour] = {0, 90, 0};
    render::CpuDrawItem crosshair;
    crosshair.image = render::blank_rgba(2, 1);
    crosshair.image.pixels = {1, 2, 3, 255, 4, 5, 6, 0};
    crosshair.x = 158;
    crosshair.y = 87;
    cockpit::TargetBoxGauge box;
    box.color_hostile_ship = 7;
    box.color_default = 9;

    struct Case {
        const char* name;
        bool crosshair;
        std::optional<cockpit::TargetBoxGauge> target_box;
        std::optional<std::vector<std::uint8_t>> pixels;  // none: no ITTS crosshair
    };
    const Case cases[] = {
        {"hostile colour of the target box", true, box, std::vector<std::uint8_t>{200, 0, 0, 255, 4, 5, 6, 0}},
        {"no target box: colour 41", true, std::nullopt, std::vector<std::uint8_t>{0, 90, 0, 255, 4, 5, 6, 0}},
        {"no crosshair: an earlier one is dropped", false, box, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CockpitHullAssets assets;
        if (c.crosshair) assets.crosshair = crosshair;
        assets.target_box = c.target_box;
        assets.itts_crosshair = render::CpuDrawItem{};
        add_itts_crosshair(assets, palette);
        if (!c.pixels) {
            EXPECT_FALSE(assets.itts_crosshair);
            continue;
        }
        ASSERT_TRUE(assets.itts_crosshair);
        EXPECT_EQ(assets.itts_crosshair->image.pixels, *c.pixels);
        EXPECT_EQ(assets.itts_crosshair->x, 158.0f);
        EXPECT_EQ(assets.itts_crosshair->y, 87.0f);
        EXPECT_EQ(assets.crosshair->image.pixels, crosshair.image.pixels);  // the crosshair itself is kept
    }
}

}  // namespace
}  // namespace voidhaul::screens
