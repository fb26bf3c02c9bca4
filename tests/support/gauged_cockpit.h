#pragma once

#include "render/cpu_draw_item.h"
#include "screens/cockpit/hull_assets.h"

namespace voidhaul::test {

// A picture of solid pixels, with the columns from `clear_from` on fully transparent.
inline render::CpuDrawItem solid_picture(float x, float y, int width, int height, int clear_from = 1 << 20) {
    render::CpuDrawItem item;
    item.image = render::blank_rgba(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width && px < clear_from; ++px) {
            const std::size_t at = (std::size_t(py) * std::size_t(width) + std::size_t(px)) * 4;
            item.image.pixels[at] = 200;
            item.image.pixels[at + 3] = 255;
        }
    }
    item.x = x;
    item.y = y;
    return item;
}

// One shield bar, one armour block, a 12-bar front gauge (wide: drains from the right), turret
// seat gauges tall (seat 0) and wide (seat 1), and a wide fuel gauge.
inline screens::CockpitHullAssets gauged_cockpit() {
    screens::CockpitHullAssets c;
    c.shield_bars[0] = {{10.0f, 20.0f, 10.0f, 4.0f}, 0, true};
    c.armour_blocks[1] = {{40.0f, 20.0f, 4.0f, 10.0f}, 3, true};
    c.energy_bars = 12;
    c.energy_pictures[0] = solid_picture(100.0f, 150.0f, 130, 20);
    c.energy_boxes[0] = {100, 150, 220, 170};
    c.energy_fill_boxes[0] = {100, 150, 220, 170};
    c.energy_pictures[1] = solid_picture(20.0f, 100.0f, 10, 40);
    c.energy_boxes[1] = {20, 100, 30, 140};
    c.energy_fill_boxes[1] = {20, 100, 30, 140};
    c.energy_pictures[2] = solid_picture(60.0f, 100.0f, 40, 10);
    c.energy_boxes[2] = {60, 100, 100, 110};
    c.energy_fill_boxes[2] = {60, 100, 100, 110};
    c.fuel_picture = solid_picture(250.0f, 180.0f, 41, 8);
    c.fuel_box = {250, 180, 290, 188};
    c.fuel_fill_box = {250, 180, 290, 188};
    return c;
}

}  // namespace voidhaul::test
