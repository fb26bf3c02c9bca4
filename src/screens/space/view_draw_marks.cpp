#include <algorithm>
#include <cmath>

#include "platform/os/perf_scope.h"
#include "render/gpu_line_item.h"
#include "screens/combat/gun_presentation.h"
#include "screens/space/view_draw_layers.h"
#include "screens/hud/target_brackets.h"
#include "screens/combat/target_selection.h"
#include "screens/space/tractor_beam_draw.h"
#include "screens/combat/weapon_aim.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/vector_math.h"

// The HUD marks that belong to objects in space: brackets, tractor beams, lead pips and the
// caller's overlay picture.
namespace voidhaul::screens::space_view {

namespace {

// Lead pips are placed with the stock focal length whatever the view's projection.
constexpr float kPipFocal = 194.0f;

const sim::EjectedPilot* as_pod(const sim::GameObject* object) {
    return object && object->kind == sim::ObjectKind::kEjectedPilot ? static_cast<const sim::EjectedPilot*>(object)
                                                                     : nullptr;
}

// How far the screen may reach into each side column: the smaller of the margin and the
// clip inset, none without an inset.
float side_reach(const SceneDraw& draw) {
    return draw.side_extent >= 0 ? static_cast<float>(std::min(draw.side_margin, draw.side_extent)) : 0.0f;
}

void draw_tractor_beams(const Inputs& in, const View& view) {
    const sim::GameObject* player = in.world.player;
    std::vector<GpuDrawItem> items;
    for (const TractorBeam& beam : in.tractor_beams) {
        if (beam.target == 0) continue;
        const sim::EjectedPilot* pod = as_pod(in.world.find(beam.target));
        if (!pod || !pod->alive) continue;
        sim::Vector3 anchor = view.camera->position;
        if (player) {
            const sim::Vector3 offset =
                tractor_beam_uses_launcher_anchor(beam.launcher, in.fire_state.layout)
                    ? sim::launcher_muzzle_offset_for_hardpoint(beam.launcher, &in.fire_state.launcher_hardpoints)
                    : in.fire_state.tractor_nose_anchor;
            anchor = player->position + sim::to_world(player->orientation, offset);
        }
        items.clear();
        append_tractor_beam_draw_items(items, in.draw, view.eye, view.region, anchor, *pod, in.tractor_texture,
                                       in.tractor_art, in.now_ns);
        for (const GpuDrawItem& item : items) draw_item(in.draw, item);
    }
}

void draw_lead_pips(const Inputs& in, const View& view, const sim::NpcShip* npc) {
    if (!npc || !in.itts_on || in.itts.pips.empty()) return;
    bool pointer_valid = true;
    float pointer_x = view.region.x1;
    float pointer_y = view.region.y1;
    const sim::GameObject* shooter = view.camera;
    if (in.external_hud) {
        pointer_valid = in.external_hud->pointer_valid;
        pointer_x = static_cast<float>(in.external_hud->pointer_x);
        pointer_y = static_cast<float>(in.external_hud->pointer_y);
        if (in.external_hud->shooter) shooter = in.external_hud->shooter;
    }
    const std::array<IttsLeadPoint, 8> leads =
        compute_itts_lead_points(*shooter, in.player_speed, *npc, npc->velocity, in.gun_mounts, in.gun_types,
                                 in.gun_groups_on, in.fire_state.layout);
    for (const IttsLeadPoint& lead : leads) {
        if (!lead.valid || lead.gun < 0) continue;
        const int slot = itts_slot_for_gun(lead.gun);
        if (slot < 0 || static_cast<std::size_t>(slot) >= in.itts.pips.size()) continue;
        const ProjectedSprite p = project_world_sprite(view.eye, lead.point, 0.0f, 0.0f, view.region, kPipFocal);
        if (!p.visible) continue;
        GpuDrawItem pip = in.itts.pips[static_cast<std::size_t>(slot)];
        pip.x = std::round(p.x - 0.5f * pip.width);
        pip.y = std::round(p.y - 0.5f * pip.height);
        draw_item(in.draw, pip);
        if (in.pointer_on_pip && pointer_valid && pip.x <= pointer_x && pointer_x < pip.x + pip.width &&
            pip.y <= pointer_y && pointer_y < pip.y + pip.height)
            *in.pointer_on_pip = true;
    }
}

void draw_overlay_item(const Inputs& in) {
    const GpuDrawItem& source = *in.overlay_item;
    const float m = side_reach(in.draw);
    GpuDrawItem item = source;
    item.x = std::round(std::min(std::max(source.x - 0.5f * source.width, -m), 320.0f + m - source.width));
    item.y = std::round(std::min(std::max(source.y - 0.5f * source.height, 0.0f), 200.0f - source.height));
    draw_item(in.draw, item);
}

}  // namespace

void draw_hud_marks(const Inputs& in, const View& view) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.hud_overlays");
    const bool shown = in.hud_marks && (in.external_hud || !in.camera_override);
    const auto id = static_cast<std::int32_t>(in.target_id);
    const sim::NpcShip* npc = shown ? live_npc_target(in.world, id) : nullptr;
    const sim::EjectedPilot* pilot = shown ? as_pod(live_ejected_pilot_target(in.world, id)) : nullptr;
    const sim::NavigableBody* body = shown ? live_navigable_body_target(in.world, id) : nullptr;
    const bool lock = shown && in.lock_ready;

    std::vector<GpuDrawItem> marks;
    std::vector<GpuLineItem> lines;
    append_target_bracket_draw_items(marks, view.eye, view.region, npc, in.ships, in.target_locked, in.target_boxes,
                                     in.bracket_style, lock, &lines, &in.fire_state.lock_reticle);
    append_pilot_target_bracket_draw_items(marks, view.eye, view.region, pilot, in.effect_art, in.target_locked,
                                           in.target_boxes, in.bracket_style);
    append_navigable_body_bracket_draw_items(marks, view.eye, view.region, body, in.bodies, in.target_locked,
                                             in.target_boxes, in.bracket_style);
    if (shown && in.target_id != 0 && in.world.find(in.target_id) && in.comm_speaker_id != 0)
        append_comm_speaker_bracket_draw_items(marks, view.eye, view.region, in.world.find(in.comm_speaker_id),
                                               in.ships, in.bodies, in.target_boxes);
    for (const GpuDrawItem& mark : marks) draw_item(in.draw, mark);
    for (const GpuLineItem& line : lines)
        draw_rotated_line(in.draw, line.texture, line.x1, line.y1, line.x2, line.y2, line.width);

    draw_tractor_beams(in, view);
    draw_lead_pips(in, view, npc);
    if (in.overlay_item && shown) draw_overlay_item(in);
}

}  // namespace voidhaul::screens::space_view
