#include "screens/cockpit_gauge_covers.h"

#include <gtest/gtest.h>

#include <string>

namespace voidhaul::screens {
namespace {

render::CpuDrawItem picture_at(float x, float y, int width, int height) {
    render::CpuDrawItem item;
    item.image = render::blank_rgba(width, height);
    item.x = x;
    item.y = y;
    return item;
}

// One shield bar, one armour block, a 12-bar front gauge, a turret gauge and a fuel gauge.
CockpitHullAssets gauged_cockpit() {
    CockpitHullAssets c;
    c.shield_bars[0] = {{10.0f, 20.0f, 10.0f, 4.0f}, 0, true};
    c.armour_blocks[1] = {{40.0f, 20.0f, 4.0f, 10.0f}, 3, true};
    c.energy_bars = 12;
    c.energy_pictures[0] = picture_at(100.0f, 150.0f, 130, 20);  // wide: drains from the right
    c.energy_boxes[0] = {100, 150, 220, 170};
    c.energy_fill_boxes[0] = {100, 150, 220, 170};
    c.energy_pictures[1] = picture_at(20.0f, 100.0f, 10, 40);  // tall: covered from the top
    c.energy_boxes[1] = {20, 100, 30, 140};
    c.energy_fill_boxes[1] = {20, 100, 30, 140};
    c.fuel_picture = picture_at(250.0f, 180.0f, 41, 8);
    c.fuel_box = {250, 180, 290, 188};
    c.fuel_fill_box = {250, 180, 290, 188};
    return c;
}

TEST(CockpitGaugeCovers, LevelsOfOneFrame) {
    const CockpitHullAssets cockpit = gauged_cockpit();
    CockpitGaugeLevels front;
    front.front_view = true;
    front.shield_levels = {0.25f, 1.0f, 1.0f, 1.0f};
    front.armour_levels[1] = {0.5f, true};
    front.energy = 50.0f;

    const CockpitGaugeCovers covers = cockpit_gauge_covers(cockpit, front);
    EXPECT_EQ(covers.shield, (std::vector<GaugeRectF>{{10.0f, 20.0f, 8.0f, 4.0f}, {40.0f, 25.0f, 4.0f, 5.0f}}));
    ASSERT_EQ(covers.energy.size(), 6u);
    EXPECT_EQ(covers.energy.front().x, 160.0f);  // bars 6 to 11
    EXPECT_EQ(covers.front_energy_count, 6u);
    EXPECT_TRUE(covers.fuel.empty());

    CockpitGaugeLevels no_armour = front;
    no_armour.armour_levels[1].present = false;
    EXPECT_EQ(cockpit_gauge_covers(cockpit, no_armour).shield.size(), 1u);

    CockpitGaugeLevels turret;
    turret.shield_levels = {0.0f, 0.0f, 0.0f, 0.0f};
    turret.energy = 0.0f;
    turret.turret_seat = 0;
    turret.turret_energy = 50.0f;
    turret.fuel_shown = true;  // 0 of capacity 0 counts as 0 of 1
    const CockpitGaugeCovers seat = cockpit_gauge_covers(cockpit, turret);
    EXPECT_TRUE(seat.shield.empty());
    EXPECT_EQ(seat.front_energy_count, 0u);
    EXPECT_EQ(seat.energy, (std::vector<GaugeRectF>{{20.0f, 100.0f, 8.0f, 20.0f}}));
    EXPECT_EQ(seat.fuel, (std::vector<GaugeRectF>{{290.0f - 40.0f, 180.0f, 40.0f, 8.0f}}));
    EXPECT_EQ(spent_covers(seat, 0)[2], seat.energy);

    turret.turret_seat = 1;  // seat 1's gauge has no picture
    EXPECT_TRUE(cockpit_gauge_covers(cockpit, turret).energy.empty());
}

TEST(CockpitGaugeCovers, ModDrainsAndBarBoxes) {
    CockpitHullAssets cockpit = gauged_cockpit();
    cockpit.energy_drains[0] = 0;
    cockpit.fuel_drain = 3;
    cockpit.fuel_bar_boxes = {{250, 180, 259, 189}};
    CockpitGaugeLevels levels;
    levels.front_view = true;
    levels.shield_levels = {1.0f, 1.0f, 1.0f, 1.0f};
    levels.energy = 50.0f;
    levels.fuel_shown = true;
    levels.fuel = 30;
    levels.fuel_capacity = 40;
    const CockpitGaugeCovers covers = cockpit_gauge_covers(cockpit, levels);
    ASSERT_EQ(covers.energy.size(), 6u);
    EXPECT_EQ(covers.energy.front().x, 100.0f);  // bars 0 to 5
    EXPECT_EQ(covers.fuel, (std::vector<GaugeRectF>{{250.0f, 187.5f, 10.0f, 2.5f}}));

    cockpit.shield_bars[0].direction = 7;  // no such edge: no cover
    levels.shield_levels[0] = 0.0f;
    EXPECT_TRUE(cockpit_gauge_covers(cockpit, levels).shield.empty());
}

TEST(BackingBoxes, BarBoxesElseTheDecodedBox) {
    CockpitHullAssets cockpit = gauged_cockpit();
    EXPECT_TRUE(energy_backing_boxes(cockpit, 0).empty());
    cockpit.energy_record_boxes[0] = cockpit::GaugeBox{1, 2, 3, 4};
    EXPECT_EQ(energy_backing_boxes(cockpit, 0), (std::vector<cockpit::GaugeBox>{{1, 2, 3, 4}}));
    cockpit.energy_bar_boxes[0] = {{5, 6, 7, 8}, {9, 6, 11, 8}};
    EXPECT_EQ(energy_backing_boxes(cockpit, 0), cockpit.energy_bar_boxes[0]);
    EXPECT_TRUE(energy_backing_boxes(cockpit, 3).empty());

    EXPECT_EQ(fuel_backing_boxes(cockpit), std::vector<cockpit::GaugeBox>{cockpit.fuel_box});
    cockpit.fuel_bar_boxes = {{1, 1, 2, 2}};
    EXPECT_EQ(fuel_backing_boxes(cockpit), cockpit.fuel_bar_boxes);
}

}  // namespace
}  // namespace voidhaul::screens
