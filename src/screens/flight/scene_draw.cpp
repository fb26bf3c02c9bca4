#include "screens/flight/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "game/universe/world_placement.h"
#include "input/graphics_settings.h"
#include "input/hud_settings.h"
#include "platform/os/perf_scope.h"
#include "screens/cameras/view_rules.h"
#include "screens/cameras/flight.h"
#include "screens/flight/readiness.h"
#include "screens/flight/scene_draw_frame.h"
#include "screens/hud/pictures.h"
#include "screens/mfd/pages.h"
#include "screens/cockpit/radar_scope.h"
#include "screens/scene/tint_restore.h"
#include "screens/cameras/third_person.h"
#include "screens/cameras/third_person_readout.h"
#include "screens/cockpit/transparent.h"

namespace voidhaul::screens {

namespace scene_draw_detail {

GpuDrawItem SceneFrame::banded(const GpuDrawItem& item) const { return twin ? hud_band_item(item, hud_opacity) : item; }

std::int32_t SceneFrame::mfd_dx(const FlightMfdDrawSlot& slot) const {
    return twin && slot.box ? generic_hud_mfd_dx(*twin, spread, *slot.box) : 0;
}

}  // namespace scene_draw_detail

namespace {

using scene_draw_detail::SceneFrame;

constexpr render::QuadTexRect kWhole{0, 0, 1, 1};
constexpr std::array<int, 4> kCockpitViewSlot{0, 3, 1, 2};  // front, left, right, back

// Energy record of the turret seat in view 4 and up: the second seat's own gauge in view 5.
std::size_t turret_energy_seat(const CockpitHullAssets& cpu, int view) {
    return view == 5 && cpu.energy_pictures[2] ? 1 : 0;
}

CockpitGaugeLevels gauge_levels(const FlightState& state, const CockpitHullAssets& cpu, int view, bool classic) {
    CockpitGaugeLevels levels;
    levels.front_view = view == 0;
    const sim::ShieldArmourState& shields = state.shields;
    for (std::size_t i = 0; i < 4; ++i) {
        if (shields.has_shield && shields.shield_capacity[i] > 0)
            levels.shield_levels[i] = shields.shield[i] / shields.shield_capacity[i];
        if (shields.armour_capacity[i] > 0)
            levels.armour_levels[i] = {shields.armour[i] / shields.armour_capacity[i], true};
    }
    levels.energy = state.energy_pool_percent;
    if (view == 5)
        levels.turret_seat = cpu.energy_pictures[2] ? 1 : cpu.energy_pictures[1] ? 0 : -1;
    else if (view >= 4)
        levels.turret_seat = cpu.energy_pictures[1] ? 0 : -1;
    const std::int32_t slot = active_turret_slot(state);
    levels.turret_energy =
        !classic && slot >= 0 && slot < 8 ? state.turret_charge[std::size_t(slot)] : state.energy_pool_percent;
    levels.fuel_shown = state.fuel_gauge_shown && view == 0;
    levels.fuel = state.jump_fuel;
    levels.fuel_capacity = state.jump_fuel_capacity;
    return levels;
}

void set_up(SceneFrame& f) {
    f.lock_phase = f.state.lock_blink_phases[0];
    if (!f.cpu) return;
    f.levels = gauge_levels(f.state, *f.cpu, f.view, f.classic);
    f.covers = cockpit_gauge_covers(*f.cpu, f.levels);
    if (!f.twin) {
        if (f.cpu->lock_blink_af1) f.lock_phase = f.state.lock_blink_phases[1];
        return;
    }
    f.hud_opacity = generic_hud_opacity(*f.twin, g_iHudOpacity);
    f.page_opacity = generic_hud_page_opacity(*f.twin, g_iHudPageOpacity);
    f.text_shadow = generic_hud_text_shadow(*f.twin, g_iHudTextShadow);
    f.spread = generic_hud_spread(*f.twin, g_iHudLayout, f.classic, f.scene.canvas_width, f.scene.side_extent);
    if (f.twin->chase) f.aim_shift = float(third_person_aim_row_shift(flight_third_person_tuning()));
}

float nearest(float v) { return std::round(v); }

void draw_nav_marker(const SceneFrame& f) {
    if (!f.cpu || f.view != 0 || !f.gpu || !f.gpu->nav_marker || !f.refs.nav_point || !f.player()) return;
    sim::GameObject eye = *f.player();
    eye.orientation = flight_view_orientation(eye.orientation, f.view);
    cockpit::HudRegion region;
    if (f.refs.chase.active) {
        eye = f.refs.chase.camera;
        region = f.refs.chase.region;
    } else {
        region = windshield_projection_origin(f.cpu->projection_offsets, f.view);
    }
    const auto [visible, point] = project_nav_marker(eye, *f.refs.nav_point, region);
    if (!visible) return;
    GpuDrawItem item = f.banded(*f.gpu->nav_marker);
    item.x = std::floor(point.first + 0.5f) - std::floor(item.width * 0.5f);
    item.y = std::floor(point.second + 0.5f) - std::floor(item.height * 0.5f);
    draw_item(f.scene, item);
}

void fill_box(const SceneFrame& f, const cockpit::GaugeBox& box) {
    if (box.x2 < box.x1 || box.y2 < box.y1) return;
    draw_quad(f.scene, f.refs.cover_texture, float(box.x1), float(box.y1), float(box.x2 - box.x1 + 1),
              float(box.y2 - box.y1 + 1), 0, kWhole);
}

void fill_boxes(const SceneFrame& f, const std::vector<cockpit::GaugeBox>& boxes) {
    for (const cockpit::GaugeBox& box : boxes) fill_box(f, box);
}

void fill_box(const SceneFrame& f, const std::optional<cockpit::GaugeBox>& box) {
    if (box) fill_box(f, *box);
}

void draw_backing_boxes(const SceneFrame& f) {
    if (!f.cpu || !f.refs.cover_texture || f.cpu->transparent) return;
    const CockpitHullAssets& cpu = *f.cpu;
    if (f.view == 0) {
        if (cpu.energy_pictures[0]) fill_boxes(f, energy_backing_boxes(cpu, 0));
        if (cpu.fuel_picture) fill_boxes(f, fuel_backing_boxes(cpu));
        fill_box(f, cpu.radar_box);
        if (cpu.shield_background) fill_box(f, cpu.shield_box);
        if (cpu.autopilot_frames[0] || cpu.autopilot_frames[1]) fill_box(f, cpu.autopilot_box);
        fill_box(f, cpu.set_speed_dial_box);
        fill_box(f, cpu.actual_speed_dial_box);
    }
    if (f.view == 0 || f.view >= 4) {
        const auto [first, second] = flight_mfd_boxes_for_view(cpu, f.view);
        if (first) fill_box(f, *first);
        if (second) fill_box(f, *second);
    }
    if (f.view >= 4) {
        const std::size_t seat = turret_energy_seat(cpu, f.view);
        if (cpu.energy_pictures[seat + 1]) fill_boxes(f, energy_backing_boxes(cpu, seat + 1));
        fill_box(f, radar_box_for_view(cpu, f.view));
    }
}

void draw_view_object_pages(const SceneFrame& f) {
    if (!f.refs.view_object_drawer) return;
    static std::int32_t slot_index = -1;
    perf::Scope scope(slot_index, "draw.cockpit.view_object_mfd");
    for (const FlightMfdDrawSlot& slot : f.state.mfd_draw_slots) {
        if (!slot.view_object_box) continue;
        cockpit::GaugeBox box = *slot.view_object_box;
        const std::int32_t dx = f.mfd_dx(slot);
        if (dx != 0 && std::int32_t(box.x1) + dx >= 0) {
            box.x1 = std::uint16_t(box.x1 + dx);
            box.x2 = std::uint16_t(box.x2 + dx);
        }
        f.refs.view_object_drawer(box);
    }
}

// The comm face lies under the cockpit picture.
void draw_incoming_comm_pages(const SceneFrame& f) {
    for (const FlightMfdDrawSlot& slot : f.state.mfd_draw_slots) {
        if (!slot.incoming_comm) continue;
        SceneTintRestore restore(f.scene);
        f.scene.tint = render::QuadTint{};
        f.scene.x_shift = float(f.mfd_dx(slot));
        for (const GpuDrawItem& item : slot.items) draw_item(f.scene, item);
    }
}

// The item as it is, or on a transparent cockpit its lit copy with the gauge's own pixels in
// the holes no cover lies over this frame.
void draw_covered(const SceneFrame& f, CoveredPicture kind, std::size_t index, const GpuDrawItem& item) {
    if (f.cpu && f.cpu->transparent) {
        const int lit = lit_picture_slot(*f.cpu, kind, index);
        if (lit >= 0 && std::size_t(lit) < f.gpu->lit_pictures.size() && std::size_t(lit) < f.cpu->lit_pictures.size()) {
            draw_item(f.scene, f.gpu->lit_pictures[std::size_t(lit)]);
            for (const GaugeRectF& r : lit_parts(f.cpu->lit_pictures[std::size_t(lit)], f.covers))
                draw_quad(f.scene, item.texture, r.x, r.y, r.width, r.height, 0,
                          lit_part_tex_rect(r, item.x, item.y, item.width, item.height));
            return;
        }
    }
    draw_item(f.scene, item);
}

void draw_spent_parts(const SceneFrame& f, const std::vector<GaugeRectF>& covers, const std::optional<GpuDrawItem>& spent) {
    if (!spent) return;
    const GpuDrawItem& item = *spent;
    for (const GaugeRectF& r : spent_parts(covers, item.x, item.y, item.width, item.height))
        draw_quad(f.scene, item.texture, r.x, r.y, r.width, r.height, 0,
                  lit_part_tex_rect(r, item.x, item.y, item.width, item.height));
}

void paint_covers(const SceneFrame& f, const std::vector<GaugeRectF>& covers) {
    if ((f.cpu && f.cpu->transparent) || !f.refs.cover_texture) return;
    for (const GaugeRectF& r : covers) draw_quad(f.scene, f.refs.cover_texture, r.x, r.y, r.width, r.height, 0, kWhole);
}

RadarScopeResult draw_radar(const SceneFrame& f, const cockpit::GaugeBox& box) {
    RadarScopeInputs in;
    in.radar_box = box;
    in.scanner = f.refs.scanner;
    in.art = f.refs.radar_art;
    in.tables = f.refs.radar_tables;
    in.nav_dot = f.refs.radar_nav_dot;
    in.nav_dot_size = f.refs.radar_nav_dot_size;
    in.world = f.refs.world;
    std::optional<sim::GameObject> turret_camera;
    if (f.view >= 4 && f.player()) turret_camera = flight_turret_camera(*f.player(), f.state);
    if (turret_camera) in.turret_camera = &*turret_camera;
    if (f.refs.jump_points) in.jump_points = *f.refs.jump_points;
    in.nav_point = f.refs.nav_point;
    in.target_id = std::uint32_t(f.state.target_id);
    in.hosted_bases = &f.state.hosted_bases;
    in.projectiles = f.state.fire_state.projectiles;
    in.twin = f.twin != nullptr;
    in.twin_scopes = &f.gpu->twin_radar_scopes;
    in.transparent = f.cpu->transparent;
    in.hud_opacity = f.hud_opacity;
    in.radar_spread = f.spread[kHudRadar];
    in.lock_warning = lock_draw(f.cpu, in.twin, f.view == 0, f.state.target_locked, f.lock_phase).scope_warning;
    return draw_radar_scope(f.scene, in);
}

// Returns whether the picture was hidden.
bool draw_cockpit_picture(const SceneFrame& f) {
    std::size_t slot = f.view < 4 ? std::size_t(kCockpitViewSlot[std::size_t(f.view)]) : std::size_t(f.view);
    if (slot > 4 && (slot > 11 || !f.gpu->views[slot])) slot = 4;
    if (!f.classic && f.state.cockpit_hidden) return true;
    if (f.gpu->views[slot]) draw_covered(f, CoveredPicture::kView, slot, *f.gpu->views[slot]);
    return false;
}

void draw_front_pictures(const SceneFrame& f, bool hidden) {
    const CockpitHullGpuAssets& gpu = *f.gpu;
    if (gpu.shield_background) draw_covered(f, CoveredPicture::kShieldBackground, 0, *gpu.shield_background);
    const std::size_t frames =
        std::min<std::size_t>(std::size_t(std::max(f.state.shields.shield_level, 0)), gpu.shield_frames.size());
    for (std::size_t i = 0; i < frames; ++i) draw_covered(f, CoveredPicture::kShieldFrame, i, gpu.shield_frames[i]);
    if (hidden) return;
    for (const std::int32_t j : f.state.cockpit_damage.cracks)
        if (j >= 0 && std::size_t(j) < gpu.damage_decals.size())
            draw_covered(f, CoveredPicture::kDamageDecal, std::size_t(j), gpu.damage_decals[std::size_t(j)]);
}

void draw_gauges(const SceneFrame& f, const CockpitSpentCovers& spent) {
    const CockpitHullGpuAssets& gpu = *f.gpu;
    paint_covers(f, spent[0]);
    draw_spent_parts(f, spent[0], gpu.shield_spent);
    if (f.view == 0) {
        if (gpu.energy_pictures[0]) draw_covered(f, CoveredPicture::kEnergy0, 0, *gpu.energy_pictures[0]);
        if (gpu.fuel_picture && f.state.fuel_gauge_shown) draw_covered(f, CoveredPicture::kFuel, 0, *gpu.fuel_picture);
    }
    if (f.view >= 4 && f.cpu) {
        const std::size_t seat = turret_energy_seat(*f.cpu, f.view);
        if (f.cpu->energy_pictures[seat + 1] && gpu.energy_pictures[seat + 1])
            draw_covered(f, CoveredPicture::kTurretEnergy, seat, *gpu.energy_pictures[seat + 1]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        paint_covers(f, spent[1 + i]);
        draw_spent_parts(f, spent[1 + i], gpu.energy_spent[i]);
    }
    paint_covers(f, spent[4]);
    draw_spent_parts(f, spent[4], gpu.fuel_spent);
}

void draw_crosshair(const SceneFrame& f) {
    if ((f.view >= 1 && f.view <= 3) || !f.gpu->crosshair) return;
    GpuDrawItem item = *f.gpu->crosshair;
    if (f.view == 0 && !f.classic && f.refs.itts_crosshair && f.gpu->itts_crosshair) item = *f.gpu->itts_crosshair;
    if (f.twin && f.twin->generated_crosshair) item = hud_band_item(item, f.hud_opacity);
    if (f.cpu) item.y += crosshair_view_offset_y(f.cpu->projection_offsets, f.view);
    if (f.refs.chase.active && f.cpu) {
        if (!f.refs.chase.aim_valid) return;
        const cockpit::HudRegion origin = windshield_projection_origin(f.cpu->projection_offsets, f.view);
        item.x += nearest(f.refs.chase.aim_x) - float(origin.x1);
        item.y += nearest(f.refs.chase.aim_y) - float(origin.y1);
    }
    draw_item(f.scene, item);
}

bool autopilot_ready(const SceneFrame& f) {
    const sim::GameObject* player = f.player();
    if (!f.refs.nav_point || !player || f.view != 0 || f.state.autopilot_state == 2) return false;
    const sim::Vector3& at = player->position;
    return !game::autopilot_navpoint_near(f.refs.system, at, *f.refs.nav_point) &&
           !flight_hostile_ship_near(*f.refs.world, at) && !flight_asteroid_hazard_near(f.state, f.refs.system, at);
}

void draw_autopilot_light(const SceneFrame& f) {
    const std::optional<GpuDrawItem>* frame = nullptr;
    if (autopilot_ready(f))
        frame = &f.gpu->autopilot_frames[1];
    else if (f.view == 0)
        frame = &f.gpu->autopilot_frames[0];
    if (!frame || !*frame) return;
    GpuDrawItem item = f.banded(**frame);
    item.x += float(f.spread[kHudAutopilot]);
    item.y += f.aim_shift;
    draw_item(f.scene, item);
}

void draw_lock_light(const SceneFrame& f) {
    if (!f.gpu->lock_light) return;
    if (lock_draw(f.cpu, f.twin != nullptr, f.view == 0, f.state.target_locked, f.lock_phase).light)
        draw_item(f.scene, *f.gpu->lock_light);
}

void draw_art_gauges_radar(const SceneFrame& f) {
    static std::int32_t slot_index = -1;
    perf::Scope scope(slot_index, "draw.cockpit.art_gauges_radar");
    const CockpitSpentCovers spent = spent_covers(f.covers, f.levels.turret_seat);
    RadarScopeResult radar;
    std::optional<cockpit::GaugeBox> radar_box;
    if (f.cpu) radar_box = radar_box_for_view(*f.cpu, f.view);
    if (radar_box) radar = draw_radar(f, *radar_box);
    const bool hidden = draw_cockpit_picture(f);
    if (radar.reached && radar.turret_centred && f.refs.radar_nav_dot) {
        const std::int32_t turret = active_turret_slot(f.state);
        if (turret >= 0 && turret < 8)
            draw_turret_aim_ticks(f.scene, radar, *radar_box, f.refs.radar_nav_dot, &f.state.turrets[std::size_t(turret)]);
    }
    if (f.view == 0) draw_front_pictures(f, hidden);
    draw_gauges(f, spent);
    draw_crosshair(f);
    draw_autopilot_light(f);
    draw_lock_light(f);
    if (f.twin) scene_draw_detail::draw_generic_hud(f);
}

void draw_late_mfds(const SceneFrame& f) {
    static std::int32_t slot_index = -1;
    perf::Scope scope(slot_index, "draw.cockpit.mfds");
    note_mfd_draw();
    for (const FlightMfdDrawSlot& slot : f.state.mfd_draw_slots)
        if (!slot.incoming_comm) scene_draw_detail::draw_item_list(f, slot.items, float(f.mfd_dx(slot)), 0);
}

}  // namespace

void draw_flight_scene(SceneDraw& scene, std::size_t cockpit_slot, const FlightState& state,
                       const FlightRenderRefs& render, const FlightSceneRenderRefs& refs) {
    static std::int32_t slot_index = -1;
    perf::Scope scope(slot_index, "draw.cockpit");
    if (!render.cockpits || !refs.cockpits || cockpit_slot >= render.cockpits->size() ||
        cockpit_slot >= refs.cockpits->size())
        return;
    SceneFrame f{scene, state, render, refs};
    f.view = state.camera_view;
    f.classic = g_iExperienceMode == 0;
    const std::optional<CockpitHullAssets>& cpu = (*render.cockpits)[cockpit_slot];
    const std::optional<CockpitHullGpuAssets>& gpu = (*refs.cockpits)[cockpit_slot];
    if (cpu) f.cpu = &*cpu;
    if (gpu) f.gpu = &*gpu;
    if (f.cpu && f.cpu->twin_layout) f.twin = f.cpu->twin_layout.get();
    set_up(f);

    draw_nav_marker(f);
    draw_backing_boxes(f);
    if (f.view == 0 || f.view >= 4) {
        draw_view_object_pages(f);
        draw_incoming_comm_pages(f);
        f.mfds_shown = true;
    }
    if (f.gpu) draw_art_gauges_radar(f);
    if (f.view == 0) scene_draw_detail::draw_hud_texts(f);
    if (f.mfds_shown) draw_late_mfds(f);
    scene_draw_detail::draw_plaques(f);
}

}  // namespace voidhaul::screens
