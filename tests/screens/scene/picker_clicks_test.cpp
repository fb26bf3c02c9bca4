#include <gtest/gtest.h>

#include "input/graphics_settings.h"
#include "platform/os/stand_in_journal.h"
#include "screens/scene_click_fixture.h"
#include "support/experience_mode.h"

namespace voidhaul::screens {
namespace {

using test::mouse_press;
using test::rect_region;

using test::ExperienceMode;

void open_picker(test::SceneClicks& s) {
    s.current_screen = s.vendor_screen;
    s.vendor.hardpoint_picker_open = true;
    s.vendor.hardpoint_picker_pending = true;
    s.vendor.hardpoint_picker_target = 4;
    s.vendor.hardpoint_picker_hotspots = {{2, 100, 150, 40, 40}, {5, 120, 160, 40, 40}, {7, 300, 100, 20, 99}};
    s.vendor.hardpoint_picker_labels = {"Left", "Right", "Tail"};
    s.vendor.hover_text = "Left wing";
}

TEST(HardpointPicker, BottomStripCancelsAndHotspotsPlace) {
    const ExperienceMode mode(1);
    const struct {
        const char* name;
        float x, y;
        std::uint8_t button;
        bool cancelled;
        bool placed;
    } kCases[] = {
        {"top of the strip", 130, 175, 1, true, false},
        {"bottom of the strip", 10, 199, 1, true, false},
        {"just above the strip, on a hotspot", 130, 174.9f, 1, false, true},
        {"the last column is no cancel", 320, 180, 1, false, true},
        {"a miss leaves the picker open", 10, 10, 1, false, false},
        {"right button outside Classic, even off the picture", 1000, 1000, 3, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        open_picker(s);
        stand_ins::clear();
        handle_hardpoint_picker_click_event(s.context(), mouse_press(c.x, c.y, c.button));
        EXPECT_EQ(!s.vendor.hardpoint_picker_open, c.cancelled);
        EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::vendor_commit_placement", &s.vendor)),
                  c.placed ? 1u : 0u);
        EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::vendor_rebuild", &s.vendor)),
                  c.cancelled ? 1u : 0u);
        if (c.cancelled) {
            EXPECT_FALSE(s.vendor.hardpoint_picker_pending);
            EXPECT_EQ(s.vendor.hardpoint_picker_target, -1);
            EXPECT_TRUE(s.vendor.hardpoint_picker_hotspots.empty());
            EXPECT_TRUE(s.vendor.hardpoint_picker_labels.empty());
            EXPECT_TRUE(s.vendor.hover_text.empty());
            EXPECT_TRUE(s.vendor.hover_label_items.empty());
            EXPECT_EQ(s.vendor.message_line, "TRANSACTION ABORTED");
        } else {
            EXPECT_EQ(s.vendor.message_line, "");
        }
    }
}

TEST(HardpointPicker, InClassicTheRightButtonPlacesLikeTheLeft) {
    const ExperienceMode mode(0);
    test::SceneClicks s;
    open_picker(s);
    stand_ins::clear();
    handle_hardpoint_picker_click_event(s.context(), mouse_press(140, 170, 3));  // on the hotspot's corner
    EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::vendor_commit_placement", &s.vendor)), 1u);
    EXPECT_TRUE(s.vendor.hardpoint_picker_open);
}

TEST(CommodityRightClick, OnlyBulkRegionsTakeThePressActiveOrNot) {
    const struct {
        const char* name;
        bool pending;
        std::int32_t action;
        bool picked;
    } kCases[] = {
        {"an inactive bulk region", false, 13, true},
        {"another action", false, 12, false},
        {"a sprite click pending", true, 13, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        s.current_screen = s.commodity_screen;
        s.pending.pending = c.pending;
        s.screens[2].regions = {rect_region(0, 0, 50, 50, c.action, "row", false)};
        stand_ins::clear();
        handle_commodity_right_click_event(s.context(), mouse_press(10, 10, 3));
        EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::commodity_select_item_bulk", &s.commodity)),
                  c.picked ? 1u : 0u);
    }
}

TEST(NavmapRightClick, ZoomsOutOnlyOnTheMapRectangleBorderIncluded) {
    const struct {
        const char* name;
        float x, y;
        bool zoom;
    } kCases[] = {
        {"inside", 100, 100, true},
        {"on the border", 200, 180, true},
        {"beside the map", 201, 100, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::SceneClicks s;
        s.current_screen = s.navmap_screen;
        s.navmap_data.main_window = {10, 20, 200, 180};
        stand_ins::clear();
        handle_navmap_right_click_event(s.context(), mouse_press(c.x, c.y, 3));
        EXPECT_EQ(stand_ins::count(stand_ins::with_subject("screens::navmap_handle_shift_click", &s.navmap)),
                  c.zoom ? 1u : 0u);
    }
}

}  // namespace
}  // namespace voidhaul::screens
