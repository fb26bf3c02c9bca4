#include "mods/hud_style.h"

#include <gtest/gtest.h>

namespace voidhaul::hud_style {
namespace {

TEST(HudStyleMerge, SetFieldsOfTheOverridingStyleWin) {
    HudStyle base;
    base.opacity = 40;
    base.fuel.segments = 5;
    base.fuel.show = false;
    base.crosshair = CrosshairStyle{3, std::nullopt, 7};
    base.anchors[2] = 1;
    auto base_chase = std::make_shared<ChaseStyle>();
    base_chase->compact_shields.scale = 60;
    base_chase->offscreen_arrow.colour = 4;
    base.chase = base_chase;

    HudStyle over;
    over.fuel.show = true;
    over.crosshair = CrosshairStyle{std::nullopt, 2, std::nullopt};
    over.anchors[3] = 2;
    over.left_mfd.pages = std::vector<Page>{Page::kCargo};
    auto over_chase = std::make_shared<ChaseStyle>();
    over_chase->offscreen_arrow.colour = 9;
    over.chase = over_chase;

    const HudStyle m = merge(base, over);
    EXPECT_EQ(m.opacity, 40);
    EXPECT_EQ(m.fuel.segments, 5);
    EXPECT_EQ(m.fuel.show, true);
    EXPECT_EQ(m.crosshair, (CrosshairStyle{3, 2, 7}));
    EXPECT_EQ(m.anchors[2], 1);
    EXPECT_EQ(m.anchors[3], 2);
    EXPECT_EQ(m.left_mfd.pages, std::vector<Page>{Page::kCargo});
    ASSERT_TRUE(m.chase);
    EXPECT_EQ(m.chase->compact_shields.scale, 60);
    EXPECT_EQ(m.chase->offscreen_arrow.colour, 9);
    // The inputs stay as they were.
    EXPECT_EQ(base.chase->offscreen_arrow.colour, 4);

    const HudStyle only_over_chase = merge(HudStyle{}, over);
    ASSERT_TRUE(only_over_chase.chase);
    EXPECT_EQ(only_over_chase.chase->offscreen_arrow.colour, 9);
    EXPECT_EQ(merge(base, HudStyle{}).chase, base.chase);
}

TEST(HudStyleMerge, PageListsMoveAsAPairAndChaseRecordsAreShared) {
    HudStyle base;
    base.left_mfd.pages = std::vector<Page>{Page::kTarget};
    base.right_mfd.pages = std::vector<Page>{Page::kWeapons};
    HudStyle over;
    over.right_mfd.pages = std::vector<Page>{Page::kCargo};
    over.chase = std::make_shared<ChaseStyle>();
    const struct {
        const char* name;
        HudStyle merged;
        std::optional<std::vector<Page>> left, right;
    } cases[] = {
        {"an overlay naming one list names both", merge(base, over), std::nullopt, std::vector<Page>{Page::kCargo}},
        {"an overlay naming none keeps the base's", merge(base, HudStyle{}), std::vector<Page>{Page::kTarget},
         std::vector<Page>{Page::kWeapons}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.merged.left_mfd.pages, c.left);
        EXPECT_EQ(c.merged.right_mfd.pages, c.right);
    }
    EXPECT_EQ(merge(base, over).chase, over.chase);
}

}  // namespace
}  // namespace voidhaul::hud_style
