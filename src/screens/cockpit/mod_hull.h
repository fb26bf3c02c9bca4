#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/pal.h"
#include "game/fitting/hull_profile.h"
#include "mods/media/mod_media.h"
#include "mods/ship_cockpit_layout.h"
#include "render/cpu_draw_item.h"
#include "screens/cockpit/hull_assets.h"

// The cockpits of ships-mod hulls: the alias's stock cockpit moved and reshaped by the mod's
// layout, with the mod's pictures over its art. Nothing here logs; a mod picture that does not
// reduce to the palette leaves the alias's art (a view picture becomes transparent).
namespace voidhaul::screens {

// The registered profiles past the four stock hulls, then each present override, in order.
std::vector<const game::HullProfile*> registered_mod_hull_profiles();

// Rebuilds every mod hull slot (after the four stock slots) from the registered hull profiles
// that carry a ships-mod cockpit. Later slots (the twins) are dropped too.
void add_mod_hull_cockpits(std::vector<std::optional<CockpitHullAssets>>& cockpits, const pal::Palette& palette);

// The mod cockpit built over a copy of the alias cockpit.
CockpitHullAssets mod_hull_cockpit(const CockpitHullAssets& alias, const ship_mods::PlayerHullCockpit& hull,
                                   const pal::Palette& palette);

// Applies the layout in place; every step only where the layout gives the value and the
// cockpit has the part.
void apply_cockpit_layout(CockpitHullAssets& cockpit, const ship_mods::CockpitLayout& layout);

// A drain word's segment direction: "left" 1, "right" 0, "up" 3, "down" 2; none otherwise.
std::optional<std::int32_t> drain_direction(const std::string& word);

// Every canvas pixel of the target box (inclusive) keeps its pixel only where the same offset in
// the source box lands on an opaque pixel of the source picture; else it becomes transparent.
void cut_window(render::CpuDrawItem& target, const render::CpuDrawItem& source, const cockpit::GaugeBox& target_box,
                const cockpit::GaugeBox& source_box);
// Clears the ellipse of the box whose radii are half the box size plus one pixel.
void cut_ellipse(render::CpuDrawItem& picture, const cockpit::GaugeBox& box);

}  // namespace voidhaul::screens
