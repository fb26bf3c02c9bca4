#pragma once

#include "formats/assets/pal.h"
#include "screens/cockpit_hull_assets.h"

// The generic HUD twins of the cockpit slots and what every slot gets beside them.
namespace voidhaul::screens {

// Palette colour of the ITTS crosshair when the cockpit has no target box gauge.
inline constexpr unsigned char kDefaultIttsColour = 41;

// Replaces the slot's ITTS crosshair: a copy of its crosshair at the same place in the target
// box's hostile-ship colour (alpha kept), none without a crosshair.
void add_itts_crosshair(CockpitHullAssets& assets, const pal::Palette& palette);

}  // namespace voidhaul::screens
