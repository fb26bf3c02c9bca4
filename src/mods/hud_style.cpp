#include "mods/hud_style.h"

namespace voidhaul::hud_style {

namespace {

template <typename T>
void put(std::optional<T>& into, const std::optional<T>& over) {
    if (over) into = over;
}

void put_mfd(MfdStyle& into, const MfdStyle& over) { put(into.box, over.box); }

void put_bar(BarStyle& into, const BarStyle& over) {
    put(into.box, over.box);
    put(into.top_colour, over.top_colour);
    put(into.bottom_colour, over.bottom_colour);
    put(into.segments, over.segments);
    put(into.show, over.show);
}

void put_light(LightStyle& into, const LightStyle& over) {
    put(into.point, over.point);
    put(into.colour, over.colour);
    put(into.show, over.show);
}

ChaseStyle merge_chase(const ChaseStyle& base, const ChaseStyle& over) {
    ChaseStyle out = base;
    out.style = merge(base.style, over.style);
    put(out.compact_shields.box, over.compact_shields.box);
    put(out.compact_shields.scale, over.compact_shields.scale);
    put(out.compact_shields.show, over.compact_shields.show);
    put(out.target_label.offset, over.target_label.offset);
    put(out.target_label.show, over.target_label.show);
    put(out.weapons_readout.point, over.weapons_readout.point);
    put(out.weapons_readout.show, over.weapons_readout.show);
    put(out.offscreen_arrow.show, over.offscreen_arrow.show);
    put(out.offscreen_arrow.colour, over.offscreen_arrow.colour);
    return out;
}

}  // namespace

HudStyle merge(const HudStyle& base, const HudStyle& over) {
    HudStyle out = base;
    put_mfd(out.left_mfd, over.left_mfd);
    put_mfd(out.right_mfd, over.right_mfd);
    // The page lists move as a pair: a style naming either list names both.
    if (over.left_mfd.pages || over.right_mfd.pages) {
        out.left_mfd.pages = over.left_mfd.pages;
        out.right_mfd.pages = over.right_mfd.pages;
    }
    put_bar(out.fuel, over.fuel);
    put_bar(out.energy, over.energy);
    put(out.radar.centre, over.radar.centre);
    put(out.radar.colour, over.radar.colour);
    put(out.radar.spoke_colour, over.radar.spoke_colour);
    put(out.radar.show, over.radar.show);
    put_light(out.autopilot, over.autopilot);
    put_light(out.lock, over.lock);
    put(out.unlit_colour, over.unlit_colour);
    put(out.unlit_opacity, over.unlit_opacity);
    put(out.speed_labels.set, over.speed_labels.set);
    put(out.speed_labels.kps, over.speed_labels.kps);
    put(out.speed_labels.show_words, over.speed_labels.show_words);
    put(out.speed_labels.show, over.speed_labels.show);
    if (over.crosshair) {
        CrosshairStyle crosshair = out.crosshair.value_or(CrosshairStyle{});
        put(crosshair.arm, over.crosshair->arm);
        put(crosshair.gap, over.crosshair->gap);
        put(crosshair.colour, over.crosshair->colour);
        out.crosshair = crosshair;
    }
    put(out.nav_marker.colour, over.nav_marker.colour);
    put(out.nav_marker.show, over.nav_marker.show);
    put(out.shields.shield_colour, over.shields.shield_colour);
    put(out.shields.armour_colour, over.shields.armour_colour);
    put(out.shields.tick_colour, over.shields.tick_colour);
    put(out.brackets.show, over.brackets.show);
    put(out.brackets.arm, over.brackets.arm);
    put(out.brackets.colour, over.brackets.colour);
    put(out.opacity, over.opacity);
    put(out.page_opacity, over.page_opacity);
    put(out.text_shadow, over.text_shadow);
    for (std::size_t i = 0; i < kAnchoredParts; ++i) put(out.anchors[i], over.anchors[i]);
    if (over.chase) {
        out.chase = base.chase ? std::make_shared<const ChaseStyle>(merge_chase(*base.chase, *over.chase)) : over.chase;
    }
    return out;
}

}  // namespace voidhaul::hud_style
