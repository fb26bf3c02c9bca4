#include <algorithm>
#include <cmath>

#include "input/hud_settings.h"
#include "screens/cameras/flight.h"
#include "screens/flight/scene_draw_frame.h"
#include "screens/hud/pictures.h"
#include "screens/hud/primitives.h"
#include "screens/mfd/pages.h"
#include "screens/scene/tint_restore.h"

// The generic HUD's primitives and LOCK light, the HUD texts and the plaques of the flight
// scene drawing.
namespace voidhaul::screens::scene_draw_detail {

namespace {

void draw_items_moved(const SceneDraw& scene, std::span<const GpuDrawItem> items, float dx, float dy) {
    for (GpuDrawItem item : items) {
        item.x += dx;
        item.y += dy;
        draw_item(scene, item);
    }
}

GenericHudFrame hud_frame(const SceneFrame& f) {
    GenericHudFrame frame;
    frame.front_view = f.view == 0;
    frame.turret_view = f.view >= 4 && active_turret_slot(f.state) >= 0;
    frame.energy = frame.turret_view ? f.levels.turret_energy : f.levels.energy;
    frame.show_fuel = f.levels.fuel_shown;
    frame.fuel = f.levels.fuel;
    frame.fuel_capacity = f.levels.fuel_capacity;
    frame.shields = f.levels.shield_levels;
    for (std::size_t i = 0; i < 4; ++i)
        if (f.levels.armour_levels[i].present) frame.armour[i] = f.levels.armour_levels[i].level;
    frame.ticks = f.state.shields.shield_level;
    frame.opacity_setting = g_iHudOpacity;
    frame.brackets_setting = g_iHudBrackets;
    frame.spread = f.spread;
    const FlightSceneChaseCamera& chase = f.refs.chase;
    if (f.view == 0 && chase.active && chase.arrow_wanted) {
        frame.arrow_wanted = true;
        frame.arrow_tip_x = chase.arrow_tip_x;
        frame.arrow_tip_y = chase.arrow_tip_y;
        frame.arrow_dir_x = chase.arrow_dir_x;
        frame.arrow_dir_y = chase.arrow_dir_y;
    }
    if (f.mfds_shown && f.cpu) {
        const auto [first, second] = flight_mfd_boxes_for_view(*f.cpu, f.view);
        if (first) frame.bracket_boxes.push_back(*first);
        if (second) frame.bracket_boxes.push_back(*second);
    }
    if (f.view == 0)
        for (const FlightMfdDrawSlot& slot : f.state.mfd_draw_slots)
            if (slot.shields_box) frame.shields_page_boxes.push_back(*slot.shields_box);
    return frame;
}

}  // namespace

void draw_item_list(const SceneFrame& f, std::span<const GpuDrawItem> items, float dx, float dy) {
    if (!f.twin) {
        draw_items_moved(f.scene, items, dx, dy);
        return;
    }
    const float a = float(std::clamp(f.page_opacity, 0, 100)) / 100.0f;
    SceneTintRestore restore(f.scene);
    if (f.text_shadow) {
        f.scene.tint = render::QuadTint{0, 0, 0, a};
        f.scene.x_shift = dx + 1;
        draw_items_moved(f.scene, items, 0, dy + 1);
    }
    f.scene.tint = render::QuadTint{1, 1, 1, a};
    f.scene.x_shift = dx;
    draw_items_moved(f.scene, items, 0, dy);
}

void draw_generic_hud(const SceneFrame& f) {
    const CockpitHullGpuAssets& gpu = *f.gpu;
    if (gpu.palette_atlas && gpu.palette_atlas_width > 0 && gpu.palette_atlas_height > 0) {
        for (const HudPrim& prim : generic_hud_prims(*f.twin, hud_frame(f))) {
            const HudPoint texel = hud_atlas_texel(prim);
            const float u = (float(texel.x) + 0.5f) / gpu.palette_atlas_width;
            const float v = (float(texel.y) + 0.5f) / gpu.palette_atlas_height;
            draw_quad(f.scene, gpu.palette_atlas, float(prim.x), float(prim.y), float(prim.w), float(prim.h), 0,
                      render::QuadTexRect{u, v, u, v});
        }
    }
    if (f.view != 0) return;
    const std::optional<GpuDrawItem>& light = gpu.twin_lock_lights[f.lock_phase ? 1 : 0];
    if (!light) return;
    GpuDrawItem item = f.banded(*light);
    item.x += float(f.spread[kHudLock]);
    item.y += f.aim_shift;
    draw_item(f.scene, item);
}

void draw_hud_texts(const SceneFrame& f) {
    draw_item_list(f, f.state.speed_readout_items, float(f.spread[kHudSpeedLabels]), f.aim_shift);
    if (f.twin) draw_item_list(f, f.state.hud_ship_name_items, float(f.spread[kHudLeftMfd]), 0);
    const FlightSceneChaseCamera& chase = f.refs.chase;
    if (!chase.active) return;
    draw_item_list(f, f.state.chase_weapons_text, float(f.spread[kHudWeaponsReadout]), 0);
    if (!chase.label_shown) return;
    const HudXY offset = f.twin ? f.twin->target_label_offset : HudXY{4, 5};
    draw_item_list(f, f.state.chase_target_text,
                   std::round(chase.label_half_size + chase.label_x + float(offset.x)),
                   std::round(chase.label_y - chase.label_half_size + float(offset.y)));
}

namespace {

void draw_plaque(const SceneFrame& f, const PlaqueText& plaque, float dy) {
    if (!plaque.built) return;
    const PausePlaqueGpuAssets* assets = f.render.plaque_assets;
    if (assets && plaque.plaque_index < assets->plaque_count)
        draw_quad(f.scene, assets->plaque_textures[plaque.plaque_index], plaque.x, plaque.y + dy, plaque.width,
                  plaque.height, 0, render::QuadTexRect{});
    draw_items_moved(f.scene, plaque.glyph_items, 0, dy);
}

}  // namespace

void draw_plaques(const SceneFrame& f) {
    const int position = g_iPlaquePosition;
    if (position == 2) return;
    if (f.view >= 4) {
        if (f.state.turret_seat_count > 2) draw_plaque(f, f.state.notice_plaque, 0);
        return;
    }
    float dy = 0;
    if (position == 0) {
        const bool notice = f.state.notice_plaque.built && f.state.notice_plaque_bottom >= 0;
        const PausePlaqueGpuAssets* assets = f.render.plaque_assets;
        const float top_row = assets ? float(assets->layout_values[2]) : 0.0f;
        dy = (notice ? float(f.state.notice_plaque_bottom + 1) : 0.0f) - top_row;
    }
    draw_plaque(f, f.state.caption_plaque, dy);
    draw_plaque(f, f.state.notice_plaque, 0);
}

}  // namespace voidhaul::screens::scene_draw_detail
