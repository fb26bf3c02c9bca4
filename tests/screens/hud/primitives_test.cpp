#include "screens/hud/primitives.h"

#include <gtest/gtest.h>

namespace voidhaul::screens {
namespace {

using cockpit::GaugeBox;

GenericHudLayout layout_with_runs() {
    GenericHudLayout layout;
    layout.fuel_colour_run = {8, 7, 6, 5, 4, 3, 2, 1};
    layout.energy_colour_run.assign(16, 50);
    return layout;
}

std::size_t count_colour(const std::vector<HudPrim>& prims, std::uint8_t colour) {
    return std::size_t(std::count_if(prims.begin(), prims.end(), [&](const HudPrim& p) { return p.colour == colour; }));
}

TEST(HudPrimitives, BracketArmsAreCappedByTheBox) {
    GenericHudLayout layout;
    layout.bracket_colour = 3;
    GenericHudFrame frame;
    struct Case {
        const char* name;
        GaugeBox box;
        std::vector<HudPrim> want;
    };
    const std::vector<Case> cases{
        {"full arm",
         {10, 20, 30, 40},
         {{10, 20, 5, 1, 3, 100},
          {10, 21, 1, 4, 3, 100},
          {26, 20, 5, 1, 3, 100},
          {30, 21, 1, 4, 3, 100},
          {10, 40, 5, 1, 3, 100},
          {10, 36, 1, 4, 3, 100},
          {26, 40, 5, 1, 3, 100},
          {30, 36, 1, 4, 3, 100}}},
        {"two by two",
         {10, 20, 11, 21},
         {{10, 20, 2, 1, 3, 100},
          {10, 21, 1, 1, 3, 100},
          {10, 20, 2, 1, 3, 100},
          {11, 21, 1, 1, 3, 100},
          {10, 21, 2, 1, 3, 100},
          {10, 20, 1, 1, 3, 100},
          {10, 21, 2, 1, 3, 100},
          {11, 20, 1, 1, 3, 100}}},
        {"one pixel", {5, 5, 5, 5}, {{5, 5, 1, 1, 3, 100}, {5, 5, 1, 1, 3, 100}, {5, 5, 1, 1, 3, 100}, {5, 5, 1, 1, 3, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.bracket_boxes = {c.box};
        EXPECT_EQ(generic_hud_prims(layout, frame), c.want);
    }
}

TEST(HudPrimitives, BracketsSetting) {
    struct Case {
        bool style_on;
        std::int32_t setting;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{true, 0, true}, {true, 2, false}, {false, 1, true}, {false, 0, false},
                                           {false, 3, false}}) {
        SCOPED_TRACE(c.setting);
        GenericHudLayout layout;
        layout.brackets = c.style_on;
        GenericHudFrame frame;
        frame.brackets_setting = c.setting;
        frame.bracket_boxes = {layout.left_mfd};
        EXPECT_EQ(generic_hud_prims(layout, frame).empty(), !c.shown);
    }
}

TEST(HudPrimitives, ShieldSegmentLitPart) {
    const ShieldsPageGeometry g = shields_page_geometry(GaugeBox{0, 0, 100, 100}, 1.0f);
    const ShieldGaugeSegment& left = g.segments[0];
    EXPECT_EQ(left.rect, (GaugeRectF{18, 34, 4, 33}));
    struct Case {
        const char* name;
        std::size_t segment;
        float level;
        ShieldCoverRect want;
    };
    const std::vector<Case> cases{
        {"left half cuts the outer side", 0, 0.5f, {20, 34, 2, 33}},
        {"above one is whole", 0, 1.2f, {18, 34, 4, 33}},
        {"negative is nothing", 0, -0.5f, {22, 34, 0, 33}},
        {"full", 0, 1.0f, {18, 34, 4, 33}},
        {"right drains left", 1, 0.5f, {79, 34, 2, 33}},
        {"top drains down", 2, 0.5f, {30, 26, 41, 2}},
        {"bottom drains up", 3, 0.25f, {30, 73, 41, 1}},
        {"tiny cut rounds to none", 2, 0.9f, {30, 24, 41, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shield_segment_lit(g.segments[c.segment], c.level), c.want);
    }
    ShieldGaugeSegment absent = left;
    absent.present = false;
    EXPECT_EQ(shield_segment_lit(absent, 0.5f), ShieldCoverRect{});
    ShieldGaugeSegment odd = left;
    odd.direction = 7;
    EXPECT_EQ(shield_segment_lit(odd, 0.5f), (ShieldCoverRect{18, 34, 4, 33}));
    std::vector<HudPrim> prims;
    add_rect(prims, shield_segment_lit(left, -1.0f), 5);
    EXPECT_TRUE(prims.empty());
}

TEST(HudPrimitives, ScaledDiagramGeometry) {
    const ShieldsPageGeometry g = shields_page_geometry(GaugeBox{251, 156, 296, 197}, 0.7f);
    // Centre (273, 176); edge(-32) = floor(-22.75 + 1) = -22, edge(-28) = floor(-19.95 + 1) = -19.
    EXPECT_EQ(g.segments[0].rect, (GaugeRectF{251, 165, 3, 23}));
    EXPECT_EQ(g.tick_row, 197);
    EXPECT_EQ(g.centre_x, 273);
}

TEST(HudPrimitives, TicksUnderTheDiagram) {
    GenericHudLayout layout;
    layout.tick_colour = 99;
    layout.shield_colour = 1;
    layout.armour_colour = 2;
    const std::array<float, 4> full{1, 1, 1, 1};
    const std::array<std::optional<float>, 4> armour{};
    struct Case {
        std::int32_t ticks;
        std::vector<HudPrim> want;
    };
    const std::vector<Case> cases{
        {0, {}},
        {1, {{49, 80, 3, 1, 99, 100}}},
        {2, {{47, 80, 3, 1, 99, 100}, {52, 80, 3, 1, 99, 100}}},
        {7, {{42, 80, 3, 1, 99, 100}, {47, 80, 3, 1, 99, 100}, {52, 80, 3, 1, 99, 100}, {57, 80, 3, 1, 99, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        std::vector<HudPrim> prims;
        append_shields_page_prims(prims, layout, GaugeBox{0, 0, 100, 100}, 1.0f, full, armour, c.ticks);
        ASSERT_EQ(prims.size(), 8 + c.want.size());
        EXPECT_EQ(prims[0].colour, 1);
        EXPECT_EQ(prims[1].colour, 2);
        EXPECT_EQ(std::vector<HudPrim>(prims.begin() + 8, prims.end()), c.want);
    }
}

TEST(HudPrimitives, BarSegmentsFromTheBottom) {
    const std::vector<BarSegment> fuel = bar_segments(GaugeBox{110, 162, 115, 192}, 8);
    ASSERT_EQ(fuel.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fuel[i], (BarSegment{110, 190 - 4 * std::int32_t(i), 6, 3}));
    }
    EXPECT_TRUE(bar_segments(GaugeBox{0, 10, 5, 9}, 4).empty());
    EXPECT_TRUE(bar_segments(GaugeBox{0, 0, 5, 9}, 0).empty());
    // More segments than rows still gives each one row.
    for (const BarSegment& s : bar_segments(GaugeBox{0, 0, 0, 1}, 5)) EXPECT_EQ(s.h, 1);

    std::vector<HudPrim> prims;
    bar(prims, GaugeBox{110, 162, 115, 192}, 8, 8, {8, 7, 6, 5, 4, 3, 2, 1});
    ASSERT_EQ(prims.size(), 8u);
    EXPECT_EQ(prims.front(), (HudPrim{110, 190, 6, 3, 1, 100}));
    EXPECT_EQ(prims.back(), (HudPrim{110, 162, 6, 3, 8, 100}));
    prims.clear();
    bar(prims, GaugeBox{110, 162, 115, 192}, 8, 2, {9});
    EXPECT_EQ(prims, (std::vector<HudPrim>{{110, 190, 6, 3, 1, 100}, {110, 186, 6, 3, 1, 100}}));
}

TEST(HudPrimitives, LitCounts) {
    struct Fuel {
        std::int32_t fuel, count, capacity, lit;
    };
    for (const Fuel& c : std::vector<Fuel>{{5, 8, 0, 8}, {50, 8, 100, 4}, {-5, 8, 100, 0}, {500, 8, 100, 8},
                                           {5, 0, 10, 0}, {1, 8, 16, 1}}) {
        SCOPED_TRACE(c.fuel);
        EXPECT_EQ(fuel_lit_segments(c.fuel, c.count, c.capacity), c.lit);
    }
    struct Energy {
        float percent;
        std::int32_t count, lit;
    };
    for (const Energy& c : std::vector<Energy>{{49.9f, 16, 8}, {100, 16, 16}, {150, 16, 16}, {-20, 16, 0},
                                               {50, 0, 0}, {3, 16, 0}, {4, 16, 1}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(energy_lit_segments(c.percent, c.count), c.lit);
    }
}

TEST(HudPrimitives, OffscreenArrowRows) {
    std::vector<HudPrim> prims;
    append_offscreen_arrow_prims(prims, 10, 10, 1, 0, 6);
    ASSERT_EQ(prims.size(), 21u);  // rows of 1, 3, 5, 5 and 7
    EXPECT_EQ(prims[0], (HudPrim{10, 10, 1, 1, 6, 100}));
    EXPECT_EQ(prims[1], (HudPrim{9, 9, 1, 1, 6, 100}));
    EXPECT_EQ(prims[20], (HudPrim{6, 13, 1, 1, 6, 100}));
    prims.clear();
    // Diagonal rows overlap: points already found are not repeated.
    append_offscreen_arrow_prims(prims, 0, 0, 0.7071f, 0.7071f, 6);
    for (std::size_t i = 0; i < prims.size(); ++i)
        for (std::size_t j = i + 1; j < prims.size(); ++j)
            EXPECT_FALSE(prims[i].x == prims[j].x && prims[i].y == prims[j].y);
}

TEST(HudPrimitives, FrameOrderShiftsAndViews) {
    GenericHudLayout layout = layout_with_runs();
    layout.bracket_colour = 200;
    layout.shield_colour = 201;
    layout.armour_colour = 202;
    GenericHudFrame frame;
    frame.front_view = true;
    frame.energy = 100;
    frame.show_fuel = true;
    frame.fuel = 10;
    frame.fuel_capacity = 10;
    frame.shields = {1, 1, 1, 1};
    frame.bracket_boxes = {layout.left_mfd};
    frame.shields_page_boxes = {layout.right_mfd};
    frame.spread = HudSpread{-10, 10, -3, 4, 0, 0, 0, 0, 0, 0};
    const std::vector<HudPrim> prims = generic_hud_prims(layout, frame);
    ASSERT_EQ(prims.size(), 8u + 8u + 8u + 16u);
    EXPECT_EQ(prims[0], (HudPrim{-4, 133, 5, 1, 200, 100}));
    EXPECT_EQ(prims[8].colour, 201);
    const ShieldsPageGeometry g = shields_page_geometry(layout.right_mfd, 1.0f);
    EXPECT_EQ(prims[8].x, std::int32_t(g.segments[0].rect.x) + 10);
    EXPECT_EQ(prims[16], (HudPrim{107, 190, 6, 3, 1, 100}));
    EXPECT_EQ(prims[24].x, 209);
    EXPECT_EQ(prims[24].colour, 50);

    frame.front_view = false;
    frame.turret_view = true;
    const std::vector<HudPrim> turret = generic_hud_prims(layout, frame);
    EXPECT_EQ(turret.size(), 8u + 8u + 16u);
    EXPECT_EQ(count_colour(turret, 50), 16u);

    frame.turret_view = false;
    EXPECT_EQ(generic_hud_prims(layout, frame).size(), 16u);
}

TEST(HudPrimitives, ChaseFrontViewAddsCompactShieldsAndArrow) {
    GenericHudLayout layout = chase_hud_layout(layout_with_runs());
    layout.show_fuel = false;
    layout.show_energy = false;
    layout.offscreen_arrow_colour = 33;
    GenericHudFrame frame;
    frame.front_view = true;
    frame.shields = {1, 1, 1, 1};
    frame.arrow_wanted = true;
    frame.arrow_tip_x = 100;
    frame.arrow_tip_y = 100;
    frame.arrow_dir_x = 1;
    frame.spread[kHudCompactShields] = 7;
    const std::vector<HudPrim> prims = generic_hud_prims(layout, frame);
    ASSERT_EQ(prims.size(), 8u + 21u);
    const ShieldsPageGeometry g = shields_page_geometry(*layout.compact_shields_box, layout.compact_shields_scale);
    EXPECT_EQ(prims[0].x, std::int32_t(g.segments[0].rect.x) + 7);
    EXPECT_EQ(prims[8], (HudPrim{100, 100, 1, 1, 33, 100}));

    GenericHudLayout plain = layout_with_runs();
    plain.show_fuel = false;
    plain.show_energy = false;
    EXPECT_TRUE(generic_hud_prims(plain, frame).empty());
}

TEST(HudPrimitives, OpacityScalesEveryPrimButNotBelowTen) {
    GenericHudLayout layout;
    GenericHudFrame frame;
    frame.bracket_boxes = {layout.left_mfd};
    struct Case {
        std::int32_t layout_opacity, setting;
        std::uint8_t want;
    };
    for (const Case& c : std::vector<Case>{{100, 0, 100}, {100, 50, 50}, {100, 10, 10}, {5, 0, 10}, {50, 15, 50},
                                           {100, 100, 100}, {40, 70, 70}}) {
        SCOPED_TRACE(c.setting);
        layout.opacity = c.layout_opacity;
        frame.opacity_setting = c.setting;
        for (const HudPrim& p : generic_hud_prims(layout, frame)) EXPECT_EQ(p.opacity, c.want);
    }
}

}  // namespace
}  // namespace voidhaul::screens
