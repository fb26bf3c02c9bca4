#include "screens/generic_hud_twins.h"

#include "screens/generic_hud_pictures.h"

namespace voidhaul::screens {

void add_itts_crosshair(CockpitHullAssets& assets, const pal::Palette& palette) {
    assets.itts_crosshair.reset();
    if (!assets.crosshair) return;
    const unsigned char colour = assets.target_box ? assets.target_box->color_hostile_ship : kDefaultIttsColour;
    const render::CpuDrawItem& crosshair = *assets.crosshair;
    render::CpuDrawItem itts = tint_crosshair(crosshair.image, colour, palette);
    itts.x = crosshair.x;
    itts.y = crosshair.y;
    itts.draw_width = crosshair.draw_width;
    itts.draw_height = crosshair.draw_height;
    assets.itts_crosshair = std::move(itts);
}

}  // namespace voidhaul::screens
