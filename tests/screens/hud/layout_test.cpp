#include "screens/hud/layout.h"

#include "screens/cockpit/hull_assets.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using cockpit::GaugeBox;

TEST(GenericHudLayout, DefaultsMatchTheTable) {
    const GenericHudLayout l = default_generic_hud_layout(std::nullopt);
    EXPECT_EQ(l.left_mfd, (GaugeBox{6, 133, 84, 197}));
    EXPECT_EQ(l.right_mfd, (GaugeBox{235, 133, 313, 197}));
    EXPECT_EQ(l.fuel_box, (GaugeBox{110, 162, 115, 192}));
    EXPECT_EQ(l.energy_box, (GaugeBox{205, 162, 210, 192}));
    EXPECT_EQ(l.fuel_segments, 8);
    EXPECT_EQ(l.energy_segments, 16);
    EXPECT_EQ(l.fuel_top_colour, 34);
    EXPECT_EQ(l.fuel_bottom_colour, 31);
    EXPECT_EQ(l.energy_top_colour, 117);
    EXPECT_EQ(l.energy_bottom_colour, 31);
    EXPECT_TRUE(l.fuel_colour_run.empty());
    EXPECT_EQ(l.radar_centre, (HudXY{160, 177}));
    EXPECT_EQ(l.radar_colour, 106);
    EXPECT_EQ(l.spoke_colour, 109);
    EXPECT_EQ(l.autopilot_point, (HudXY{92, 18}));
    EXPECT_EQ(l.lock_point, (HudXY{208, 18}));
    EXPECT_EQ(l.autopilot_colour, 103);
    EXPECT_EQ(l.lock_colour, 31);
    EXPECT_EQ(l.unlit_colour, 43);
    EXPECT_EQ(l.unlit_opacity, 60);
    EXPECT_EQ(l.set_speed_point, (HudXY{124, 21}));
    EXPECT_EQ(l.kps_speed_point, (HudXY{166, 21}));
    EXPECT_EQ(l.crosshair_arm, 7);
    EXPECT_EQ(l.crosshair_gap, 3);
    EXPECT_EQ(l.crosshair_colour, 102);
    EXPECT_EQ(l.nav_marker_colour, 102);
    EXPECT_EQ(l.shield_colour, 34);
    EXPECT_EQ(l.armour_colour, 37);
    EXPECT_EQ(l.tick_colour, 34);
    EXPECT_TRUE(l.brackets);
    EXPECT_EQ(l.bracket_arm, 5);
    EXPECT_EQ(l.bracket_colour, 106);
    EXPECT_TRUE(l.show_fuel && l.show_energy && l.show_radar && l.show_autopilot && l.show_lock &&
                l.show_speed_labels && l.show_nav_marker && l.speed_label_words);
    EXPECT_FALSE(l.generated_crosshair);
    EXPECT_EQ(l.page_lists, MfdPageLists{});
    EXPECT_EQ(l.opacity, 100);
    EXPECT_FALSE(l.chase);
    EXPECT_EQ(l.weapons_readout_point, (HudXY{236, 77}));
    EXPECT_FALSE(l.compact_shields_box);
    EXPECT_FLOAT_EQ(l.compact_shields_scale, 0.7f);
    EXPECT_EQ(l.target_label_offset, (HudXY{4, 5}));
    EXPECT_TRUE(l.show_compact_shields && l.show_target_label && l.show_weapons_readout && l.show_offscreen_arrow);
    EXPECT_EQ(l.offscreen_arrow_colour, 102);
    EXPECT_EQ(l.page_opacity, 100);
    EXPECT_FALSE(l.text_shadow);
    EXPECT_EQ(l.anchors, (std::array<std::uint8_t, 10>{1, 2, 1, 2, 0, 1, 2, 0, 2, 2}));
}

TEST(GenericHudLayout, ReferenceBoxSizesThePanelsKeepingTheirOuterBottomCorners) {
    const GenericHudLayout l = default_generic_hud_layout(GaugeBox{10, 10, 100, 80});
    EXPECT_EQ(l.left_mfd, (GaugeBox{6, 127, 96, 197}));
    EXPECT_EQ(l.right_mfd, (GaugeBox{223, 127, 313, 197}));
}

TEST(GenericHudLayout, ChaseLayoutMatchesTheTable) {
    GenericHudLayout g = default_generic_hud_layout(std::nullopt);
    g.crosshair_colour = 77;
    g.fuel_segments = 5;
    const GenericHudLayout c = chase_hud_layout(g);
    EXPECT_EQ(c.left_mfd, (GaugeBox{6, 3, 84, 67}));
    EXPECT_EQ(c.right_mfd, (GaugeBox{235, 3, 313, 67}));
    EXPECT_EQ(c.fuel_box, (GaugeBox{300, 157, 305, 197}));
    EXPECT_EQ(c.energy_box, (GaugeBox{308, 157, 313, 197}));
    EXPECT_EQ(c.radar_centre, (HudXY{22, 181}));
    EXPECT_EQ(c.compact_shields_box, (GaugeBox{251, 156, 296, 197}));
    EXPECT_EQ(c.set_speed_point, (HudXY{70, 76}));
    EXPECT_EQ(c.kps_speed_point, (HudXY{70, 91}));
    EXPECT_EQ(c.autopilot_point, (HudXY{70, 80}));
    EXPECT_EQ(c.lock_point, (HudXY{70, 95}));
    EXPECT_EQ(c.weapons_readout_point, (HudXY{236, 76}));
    EXPECT_EQ(c.offscreen_arrow_colour, 77);
    EXPECT_EQ(c.anchors, (std::array<std::uint8_t, 10>{1, 2, 2, 2, 1, 0, 0, 0, 2, 2}));
    EXPECT_TRUE(c.chase);
    EXPECT_TRUE(c.generated_crosshair);
    EXPECT_EQ(c.fuel_segments, 5);
}

TEST(GenericHudLayout, StyleFieldsOverlayOnlyWhatTheySet) {
    hud_style::HudStyle style;
    style.fuel.box = GaugeBox{1, 2, 3, 40};
    style.fuel.top_colour = 9;
    style.energy.segments = 4;
    style.radar.centre = hud_style::Point{50, 60};
    style.lock.show = false;
    style.unlit_opacity = 30;
    style.brackets.arm = 9;
    style.opacity = 70;
    style.anchors[kHudRadar] = kAnchorRight;
    GenericHudLayout l = default_generic_hud_layout(std::nullopt);
    apply_hud_style(l, style);
    EXPECT_EQ(l.fuel_box, (GaugeBox{1, 2, 3, 40}));
    EXPECT_EQ(l.fuel_top_colour, 9);
    EXPECT_EQ(l.fuel_bottom_colour, 31);
    EXPECT_EQ(l.energy_segments, 4);
    EXPECT_EQ(l.radar_centre, (HudXY{50, 60}));
    EXPECT_FALSE(l.show_lock);
    EXPECT_TRUE(l.show_autopilot);
    EXPECT_EQ(l.unlit_opacity, 30);
    EXPECT_EQ(l.bracket_arm, 9);
    EXPECT_EQ(l.opacity, 70);
    EXPECT_EQ(l.anchors[kHudRadar], kAnchorRight);
    EXPECT_EQ(l.anchors[kHudFuel], kAnchorLeft);
    EXPECT_FALSE(l.generated_crosshair);
}

TEST(GenericHudLayout, AnEmptyCrosshairObjectTurnsTheGeneratedCrosshairOn) {
    hud_style::HudStyle style;
    style.crosshair = hud_style::CrosshairStyle{};
    GenericHudLayout l = default_generic_hud_layout(std::nullopt);
    apply_hud_style(l, style);
    EXPECT_TRUE(l.generated_crosshair);
    EXPECT_EQ(l.crosshair_arm, 7);
    EXPECT_EQ(l.crosshair_gap, 3);
}

TEST(GenericHudLayout, PageListsOfAStyleReplaceThePair) {
    using hud_style::Page;
    struct Case {
        const char* name;
        std::optional<std::vector<Page>> left, right;
        MfdPageLists want;
    };
    const MfdPageLists before{true, std::vector<MfdPage>{MfdPage::kCargo}, std::vector<MfdPage>{MfdPage::kTarget}};
    const std::vector<Case> cases{
        {"neither keeps", std::nullopt, std::nullopt, before},
        {"only right", std::nullopt, std::vector<Page>{Page::kShields},
         {true, std::nullopt, std::vector<MfdPage>{MfdPage::kShields}}},
        {"only left", std::vector<Page>{Page::kDamage, Page::kComm}, std::nullopt,
         {true, std::vector<MfdPage>{MfdPage::kDamageReport, MfdPage::kCommMenu}, std::nullopt}},
        {"both, above 7 is no page", std::vector<Page>{Page(9)}, std::vector<Page>{Page::kViewObject},
         {true, std::vector<MfdPage>{MfdPage::kNone}, std::vector<MfdPage>{MfdPage::kViewObject}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud_style::HudStyle style;
        style.left_mfd.pages = c.left;
        style.right_mfd.pages = c.right;
        GenericHudLayout l;
        l.page_lists = before;
        apply_hud_style(l, style);
        EXPECT_EQ(l.page_lists, c.want);
    }
}

TEST(GenericHudLayout, ChaseStyleAppliesItsChaseFields) {
    auto chase = std::make_shared<hud_style::ChaseStyle>();
    chase->style.radar.colour = 5;
    chase->compact_shields.box = GaugeBox{1, 1, 40, 40};
    chase->compact_shields.scale = 50;
    chase->target_label.offset = hud_style::Point{-3, 8};
    chase->weapons_readout.show = false;
    chase->offscreen_arrow.colour = 12;
    hud_style::HudStyle style;
    style.chase = chase;
    pal::Palette palette{};
    const GenericHudLayout l = chase_layout_for_style(default_generic_hud_layout(std::nullopt), style, palette);
    EXPECT_TRUE(l.chase);
    EXPECT_EQ(l.radar_colour, 5);
    EXPECT_EQ(l.compact_shields_box, (GaugeBox{1, 1, 40, 40}));
    EXPECT_FLOAT_EQ(l.compact_shields_scale, 0.5f);
    EXPECT_EQ(l.target_label_offset, (HudXY{-3, 8}));
    EXPECT_FALSE(l.show_weapons_readout);
    EXPECT_EQ(l.offscreen_arrow_colour, 12);
    EXPECT_EQ(l.fuel_colour_run.size(), 8u);

    const GenericHudLayout plain =
        chase_layout_for_style(default_generic_hud_layout(std::nullopt), hud_style::HudStyle{}, palette);
    EXPECT_TRUE(plain.fuel_colour_run.empty());
}

TEST(GenericHudLayout, SettingAccessors) {
    GenericHudLayout l;
    l.opacity = 80;
    l.page_opacity = 0;
    struct Case {
        std::int32_t setting, opacity, page_opacity;
    };
    for (const Case& c : std::vector<Case>{{0, 80, 10}, {15, 80, 10}, {110, 80, 10}, {30, 30, 30}, {100, 100, 100},
                                           {5, 80, 10}, {-10, 80, 10}}) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(generic_hud_opacity(l, c.setting), c.opacity);
        EXPECT_EQ(generic_hud_page_opacity(l, c.setting), c.page_opacity);
    }
    l.page_opacity = 250;
    EXPECT_EQ(generic_hud_page_opacity(l, 0), 100);
    l.text_shadow = true;
    l.brackets = false;
    EXPECT_TRUE(generic_hud_text_shadow(l, 0));
    EXPECT_TRUE(generic_hud_text_shadow(l, 1));
    EXPECT_FALSE(generic_hud_text_shadow(l, 2));
    EXPECT_FALSE(generic_hud_brackets(l, 3));
    EXPECT_TRUE(generic_hud_brackets(l, 1));
    EXPECT_FALSE(generic_hud_brackets(l, 2));
}

TEST(GenericHudLayout, ShipNamePointFollowsTheLeftPanel) {
    GenericHudLayout l;
    EXPECT_EQ(generic_hud_ship_name_point(l), (HudXY{6, 130}));
    l = chase_hud_layout(l);
    EXPECT_EQ(generic_hud_ship_name_point(l), (HudXY{6, 76}));
}

TEST(GenericHudLayout, SpreadMovesAnchoredParts) {
    const GenericHudLayout l;
    struct Case {
        const char* name;
        std::int32_t setting;
        bool classic;
        std::int32_t width, margin, shift;
    };
    const std::vector<Case> cases{
        {"426 wide, margin 60", 1, false, 426, 60, 53}, {"margin smaller", 1, false, 426, 20, 20},
        {"320 wide", 1, false, 320, 60, 0},             {"HudLayout 0", 0, false, 426, 60, 0},
        {"Classic", 1, true, 426, 60, 0},               {"negative margin", 1, false, 426, -1, 0},
        {"wider than 852", 1, false, 2000, 500, 266},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HudSpread s = generic_hud_spread(l, c.setting, c.classic, c.width, c.margin);
        EXPECT_EQ(s, (HudSpread{-c.shift, c.shift, -c.shift, c.shift, 0, -c.shift, c.shift, 0, c.shift, c.shift}));
        EXPECT_EQ(generic_hud_mfd_dx(l, s, l.right_mfd), c.shift);
        EXPECT_EQ(generic_hud_mfd_dx(l, s, l.left_mfd), -c.shift);
        EXPECT_EQ(generic_hud_mfd_dx(l, s, GaugeBox{0, 0, 1, 1}), 0);
    }
    EXPECT_EQ(generic_hud_mfd_part(l, l.left_mfd), 0u);
    EXPECT_EQ(generic_hud_mfd_part(l, l.right_mfd), 1u);
    EXPECT_FALSE(generic_hud_mfd_part(l, GaugeBox{6, 133, 84, 196}));
}

TEST(GenericHudLayout, ColourRunsPickTheNearestEntryInOneTo238) {
    pal::Palette palette{};
    for (std::size_t i = 0; i < 256; ++i) palette[i] = {std::uint8_t(i), 0, 0};
    palette[0] = {100, 0, 0};  // never picked, even as an end colour
    palette[100] = {100, 0, 0};
    EXPECT_EQ(colour_run(0, 0, 1, palette), (std::vector<std::uint8_t>{100}));
    EXPECT_EQ(colour_run(250, 250, 1, palette), (std::vector<std::uint8_t>{238}));
    EXPECT_EQ(colour_run(10, 20, 3, palette), (std::vector<std::uint8_t>{10, 15, 20}));
    EXPECT_TRUE(colour_run(10, 20, 0, palette).empty());
    // A tie takes the lower index.
    palette[50] = {60, 0, 0};
    palette[60] = {60, 0, 0};
    EXPECT_EQ(colour_run(60, 60, 1, palette), (std::vector<std::uint8_t>{50}));

    GenericHudLayout l;
    l.fuel_segments = 1;
    resolve_generic_hud_colours(l, palette);
    EXPECT_EQ(l.fuel_colour_run, (std::vector<std::uint8_t>{34}));
    EXPECT_EQ(l.energy_colour_run.size(), 16u);
    EXPECT_EQ(l.energy_colour_run.front(), 117);
    EXPECT_EQ(l.energy_colour_run.back(), 31);
}

TEST(GenericHudLayout, StyleInEffectLetsOverWin) {
    hud_style::HudStyle hull;
    hull.opacity = 40;
    hull.radar.colour = 3;
    hud_style::HudStyle user;
    user.opacity = 90;
    const hud_style::HudStyle s = generic_hud_style(&hull, &user);
    EXPECT_EQ(s.opacity, 90);
    EXPECT_EQ(s.radar.colour, 3);
    EXPECT_EQ(generic_hud_style(nullptr, &user).opacity, 90);
    EXPECT_FALSE(generic_hud_style(nullptr, nullptr).opacity);
    EXPECT_EQ(generic_hud_style(&hull, nullptr).opacity, 40);
}

TEST(GenericHudLayout, TwinsShareOneLayoutThroughTheCockpitSlot) {
    auto layout = std::make_shared<const GenericHudLayout>(chase_hud_layout(GenericHudLayout{}));
    CockpitHullAssets front;
    front.twin_layout = layout;
    CockpitHullAssets chase = front;
    EXPECT_EQ(chase.twin_layout.get(), layout.get());
    EXPECT_TRUE(chase.twin_layout->chase);
    EXPECT_EQ(layout.use_count(), 3);
}

}  // namespace
}  // namespace voidhaul::screens
