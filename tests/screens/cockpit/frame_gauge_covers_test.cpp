#include "screens/cockpit/frame_gauge_covers.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gauged_cockpit.h"

namespace voidhaul::screens {
namespace {

using test::gauged_cockpit;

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

    turret.turret_seat = 1;
    EXPECT_EQ(cockpit_gauge_covers(cockpit, turret).energy.size(), 6u);
    CockpitHullAssets no_seat_1 = cockpit;
    no_seat_1.energy_pictures[2].reset();
    EXPECT_TRUE(cockpit_gauge_covers(no_seat_1, turret).energy.empty());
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
