#include "screens/flight/screen_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "screens/cameras/flight.h"
#include "screens/flight/scene_draw.h"
#include "screens/hud/twins.h"
#include "screens/combat/scanner_condition.h"
#include "screens/contexts.h"
#include "screens/space/view_draw.h"
#include "screens/combat/target_selection.h"
#include "screens/cameras/third_person_readout.h"
#include "screens/cameras/view_object_framing.h"
#include "screens/combat/weapon_aim.h"
#include "sim/npc/ship.h"
#include "sim/npc/turning.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

constexpr std::int32_t kChaseView = 4;
constexpr float kChaseFocal = 194.0f;
constexpr std::int32_t kStockFarDepth = 43240;

// How far the canvas widens on each side: the smaller of the left offset and the side
// extension, 0 when the extension is negative.
float side_margin(const SceneDraw& draw) {
    if (draw.side_extent < 0) return 0.0f;
    return float(std::min(draw.side_margin, draw.side_extent));
}

// What differs between the space views of one frame.
struct SpaceViewCall {
    bool lock_ready = false;
    bool itts_on = false;
    const std::vector<TractorBeam>* tractor_beams = nullptr;
    SpaceViewOptions options;
};

std::array<bool, 8> enabled_guns(const FlightState& flight) {
    std::array<bool, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = flight.gun_toggles[i] != 0;
    return out;
}

void draw_space_view(const SceneDrawContext& ctx, const SceneDraw& draw, const TargetBoxGpuAssets& boxes,
                     const SpaceViewCall& call) {
    const FlightState& flight = ctx.flight;
    static const std::vector<TractorBeam> kNoBeams;
    const std::array<bool, 8> guns_on = enabled_guns(flight);
    const SpaceViewInputs inputs{
        .draw = draw,
        .cockpit_index = flight.cockpit_index,
        .cockpits = ctx.cockpit_assets,
        .world = ctx.world,
        .system_index = flight.current_system,
        .systems = ctx.star_systems,
        .star_field = ctx.star_field,
        .bodies = ctx.space_bodies,
        .ships = ctx.encounter_ships,
        .target_boxes = boxes,
        .target_id = std::uint32_t(flight.target_id),
        .target_locked = flight.target_locked,
        .bracket_style = ctx.scanner_catalog_id(),
        .lock_ready = call.lock_ready,
        .itts = ctx.itts_art,
        .itts_on = call.itts_on,
        .gun_mounts = ctx.session.flown_ship.guns,
        .gun_types = ctx.guns,
        .gun_groups_on = guns_on,
        .player_speed = flight.current_speed,
        .jump_markers = ctx.jump_marker_art,
        .dust = ctx.dust_field,
        .dust_art = ctx.dust_items,
        .dust_rng = ctx.rng,
        .asteroids = ctx.asteroid_field,
        .asteroid_art = ctx.asteroid_items,
        .asteroid_rng = ctx.scene_rng,
        .fire_state = flight.fire_state,
        .explosions = flight.explosion_effects,
        .debris = flight.debris_effects,
        .effect_art = ctx.pilot_pictures,
        .beam_textures = ctx.gun_beam_lines,
        .beam_info = ctx.beam_line_info,
        .tractor_art = ctx.beam_items,
        .tractor_texture = ctx.space_texture,
        .tractor_beams = call.tractor_beams ? *call.tractor_beams : kNoBeams,
        .now_ns = ctx.now_ns,
    };
    draw_space_background(inputs, call.options);
}

// The speaker of the comm line on show, 0 when no ship speaks.
std::uint32_t speaker_now(const FlightState& flight) {
    return flight.comm_channel.state == sim::comms::CommChannel::kShowing ? flight.comm_channel.line.speaker_id : 0;
}

// The lead mark's red hold: counted down by the game time since the last update, not across
// a pause, and dropped without a target.
bool itts_hold_update(FlightState& flight, bool on_target, std::uint64_t now_ns) {
    float elapsed = 0.0f;
    if (flight.itts_last_ns != 0 && flight.itts_last_ns < now_ns && !flight.paused)
        elapsed = float(double(now_ns - flight.itts_last_ns) / 1e9);
    flight.itts_last_ns = now_ns;
    if (flight.target_id == 0) flight.itts_red_hold = 0.0f;
    const auto [hold, red] = itts_red_hold_update(flight.itts_red_hold, on_target, elapsed);
    flight.itts_red_hold = hold;
    return red;
}

// The cockpit drawing takes a scene it may tint; its pass and clip stay the frame's.
void draw_cockpit_layer(const SceneDrawContext& ctx, const SceneDraw& draw, const FlightSceneRenderRefs& refs) {
    const FlightRenderRefs render = ctx.flight_render_refs();
    SceneDraw scene = draw;
    draw_flight_scene(scene, std::size_t(ctx.flight.cockpit_index), ctx.flight, render, refs);
    draw.pass = scene.pass;
    draw.clip_rect = scene.clip_rect;
    draw.clip_active = scene.clip_active;
    draw.mesh_pass = scene.mesh_pass;
}

void draw_sequence_picture(const SceneDrawContext& ctx, const SceneDraw& draw) {
    const std::int32_t counter = ctx.flight.sequence_counter;
    if (counter <= 0) return;
    const std::int64_t index = std::int64_t(counter) - 40;
    if (index < 0 || std::size_t(index) >= ctx.full_screen_pictures.size()) return;
    const float m = side_margin(draw);
    draw_quad(draw, ctx.full_screen_pictures[std::size_t(index)], -m, 0.0f, 320.0f + 2.0f * m, 200.0f, 0.0f,
              render::QuadTexRect{});
}

// The size and base depth of the framed object's art; none when its art gives none.
std::optional<std::pair<std::int64_t, std::int64_t>> framing_depths(const SceneDrawContext& ctx,
                                                                     const sim::GameObject& target) {
    const sim::NpcShip* ship = sim::as_npc(&target);
    if (!ship || ship->hull_index < 0 || std::size_t(ship->hull_index) >= ctx.encounter_ships.hull_gpu.size())
        return std::nullopt;
    const appearance::VshpGeometry& g =
        ctx.encounter_ships.hull_gpu[std::size_t(ship->hull_index)].stats.appearance_summary;
    return std::pair<std::int64_t, std::int64_t>{g.size, g.radius};
}

void draw_gauge_camera(const SceneDrawContext& ctx, const SceneDraw& draw, const TargetBoxGpuAssets& boxes,
                       const cockpit::GaugeBox& box, const GaugeViewFocal& focal) {
    const sim::GameObject* player = ctx.world.player;
    if (!player) return;
    const sim::GameObject* target = live_target_object(ctx.world, ctx.flight.target_id);
    if (!target) return;
    const std::optional<ViewObjectFraming> framing =
        view_object_framing(*target, ctx.encounter_ships, ctx.space_bodies, ctx.pilot_pictures);
    if (!framing) return;
    const sim::Vector3 offset = target->position - player->position;
    const float span = sim::length(offset);
    if (span < 0.001f) return;
    const sim::Vector3 forward = offset * (1.0f / span);
    const sim::Vector3 up = sim::normalized(sim::cross(forward, player->orientation.row(0)));
    const sim::Vector3 right = sim::normalized(sim::cross(up, forward));

    const std::int64_t w = std::int64_t(box.x2) - box.x1 + 1;
    const std::int64_t h = std::int64_t(box.y2) - box.y1 + 1;
    sim::Vector3 position = player->position;
    const auto depths = framing_depths(ctx, *target);
    if (ctx.flight.view_object_framed && depths) {
        if (framing->width < 1 || framing->height < 1) return;
        const std::int64_t scale = std::min(w * 204 / framing->width, h * 204 / framing->height);
        if (scale < 1) return;
        const std::int64_t distance = (focal.focal * depths->first * 4096 / scale + depths->second * 256) >> 8;
        position = target->position - forward * float(distance);
    }

    sim::GameObject camera = *player;
    camera.position = position;
    camera.orientation = sim::frame_of_rows(right, up, forward);
    const std::uint16_t cx = std::uint16_t(box.x1 + w / 2);
    const std::uint16_t cy = std::uint16_t(box.y1 + h / 2);
    const cockpit::HudRegion region{cx, cy, cx, cy};
    ViewProjection projection;
    projection.scale = float(focal.focal);
    projection.far_depth = std::int32_t(focal.reciprocal);
    projection.near_cut = 0.0f;
    projection.exempt_id = 0;

    SpaceViewCall call;
    call.options.camera_override = &camera;
    call.options.override_region = &region;
    call.options.explicit_projection = &projection;
    draw_space_view(ctx, draw, boxes, call);
}

// The view-object gauge: its backdrop, then the target seen from the player's ship or, with
// the zoom on, from in front of it, within the box.
void draw_gauge_view(const SceneDrawContext& ctx, const SceneDraw& draw, const TargetBoxGpuAssets& boxes,
                     const cockpit::GaugeBox& box) {
    const std::int32_t w = std::int32_t(box.x2) - box.x1 + 1;
    const std::int32_t h = std::int32_t(box.y2) - box.y1 + 1;
    const GaugeViewFocal focal = gauge_view_focal(view_object_fov_88(ctx.software_pages), w, h);
    canvas_clip(draw, box.x1, box.y1, w, h);
    if (ctx.black_texture)
        draw_quad(draw, ctx.black_texture, float(box.x1), float(box.y1), float(w), float(h), 0.0f,
                  render::QuadTexRect{});
    draw_gauge_camera(ctx, draw, boxes, box, focal);
    clear_canvas_clip(draw);
}

void draw_cockpit_view(const SceneDrawContext& ctx, const SceneDraw& draw, const TargetBoxGpuAssets& boxes,
                       const std::optional<sim::GameObject>& turret, FlightSceneRenderRefs& refs) {
    FlightState& flight = ctx.flight;
    bool on_target = false;
    SpaceViewCall call;
    call.lock_ready = flight.ordnance_lock_ready != 0;
    call.itts_on = flight.itts_on != 0;
    call.tractor_beams = &flight.tractor_beams_shown;
    call.options.view = flight.camera_view;
    call.options.hud_marks = true;
    call.options.cockpit_camera = turret ? &*turret : nullptr;
    call.options.comm_speaker_id = speaker_now(flight);
    call.options.overlay_item = ctx.pointer_picture();
    call.options.pointer_on_pip = &on_target;
    draw_space_view(ctx, draw, boxes, call);
    refs.itts_crosshair = itts_hold_update(flight, on_target, ctx.now_ns);
    draw_cockpit_layer(ctx, draw, refs);
}

// The chase HUD's marks and the external HUD it hands the space view.
struct ChaseHud {
    FlightSceneChaseCamera marks;
    ExternalHud hud;
};

ChaseHud chase_hud_marks(const SceneDrawContext& ctx, const SceneDraw& draw, const sim::GameObject& camera,
                         const cockpit::HudRegion& region) {
    const FlightState& flight = ctx.flight;
    ChaseHud out;
    const float m = side_margin(draw);
    const float left = -m;
    const float right = 320.0f + m;
    const ThirdPersonPose pose{camera.position, camera.orientation};
    out.marks.camera = camera;
    out.marks.region = region;
    const sim::GameObject* player = ctx.world.player;
    out.hud.shooter = player;
    if (!player) return out;

    const sim::GameObject* target = flight.target_id != 0 ? ctx.world.find(std::uint32_t(flight.target_id)) : nullptr;
    const sim::NpcShip* live = target && target->kind == sim::ObjectKind::kNpcShip && target->alive
                                   ? sim::as_npc(target)
                                   : nullptr;
    const std::vector<savegame::GunMount>& mounts = ctx.session.flown_ship.guns;
    const std::array<bool, 8> enabled = enabled_guns(flight);
    std::optional<float> lead;
    if (flight.itts_on && live) {
        const auto points = compute_itts_lead_points(*player, flight.current_speed, *live, live->velocity, mounts,
                                                     ctx.guns, enabled, flight.hardpoint_layout);
        for (const IttsLeadPoint& p : points)
            if (p.valid) {
                lead = sim::distance(p.point, player->position);
                break;
            }
    }
    std::optional<float> target_distance;
    if (target) target_distance = sim::distance(target->position, player->position);
    const float range = forward_gun_max_range(mounts, ctx.guns, enabled, flight.hardpoint_layout);
    const float depth = third_person_aim_depth(lead, target_distance, range);
    if (const auto reticle = third_person_reticle(pose, player->position, player->orientation, depth, left, right)) {
        out.marks.aim_x = reticle->first;
        out.marks.aim_y = reticle->second;
        out.marks.aim_valid = true;
    }
    if (target) {
        const ThirdPersonArrow arrow = third_person_offscreen_arrow(pose, target->position, left, right);
        out.marks.arrow_wanted = arrow.shown;
        out.marks.arrow_tip_x = arrow.x;
        out.marks.arrow_tip_y = arrow.y;
        out.marks.arrow_dir_x = arrow.dx;
        out.marks.arrow_dir_y = arrow.dy;
    }
    if (live) {
        if (const auto at = third_person_project(pose, live->position)) {
            out.marks.label_x = at->first;
            out.marks.label_y = at->second;
            out.marks.label_shown = true;
        }
        out.marks.bracket_size = chase_bracket_size(ctx.encounter_ships, *live, camera.position);
    }
    out.marks.label_half_size = float(out.marks.bracket_size) * 0.5f;
    out.hud.pointer_valid = out.marks.aim_valid;
    out.hud.pointer_x = std::int32_t(std::lround(out.marks.aim_x));
    out.hud.pointer_y = std::int32_t(std::lround(out.marks.aim_y));
    return out;
}

void draw_external_view(const SceneDrawContext& ctx, const SceneDraw& draw, const TargetBoxGpuAssets& boxes,
                        FlightSceneRenderRefs& refs) {
    FlightState& flight = ctx.flight;
    const bool chase_view = flight.external_camera.mode == kChaseView;
    const sim::GameObject* player = ctx.world.player;
    const sim::GameObject camera = flight_external_camera_object(flight, player);
    const cockpit::HudRegion region = external_camera_projection_origin();

    OwnHullSprite own;
    own.ship = player;
    own.hull = ctx.own_hull_appearance;
    own.afterburner = flight.afterburner_on != 0;
    own.band_memory = &flight.own_hull_bands;
    own.hold_margin = 2.0f;
    if (chase_view) {
        const ThirdPersonLag& lag = flight.external_camera.lag;
        own.hold_margin = std::sqrt(lag.yaw * lag.yaw + lag.pitch * lag.pitch) > 0.5f ? 2.0f : 0.5f;
    }
    own.throttle = flight.max_speed > 0.0f ? flight.current_speed / flight.max_speed : 0.0f;

    // The chase HUD is on while its toggle (off at launch) is clear.
    const bool chase_hud = chase_view && !flight.chase_hud_shown;
    std::optional<ChaseHud> marks;
    if (chase_hud) marks = chase_hud_marks(ctx, draw, camera, region);
    std::optional<ViewProjection> chase_projection;
    if (chase_view && player) {
        ViewProjection p;
        p.scale = kChaseFocal;
        p.far_depth = kStockFarDepth;
        const float d = sim::distance(camera.position, player->position);
        p.near_cut = d > 0.0f ? d * 0.5f : 0.0f;
        p.exempt_id = std::uint32_t(flight.target_id);
        chase_projection = p;
    }

    bool on_target = false;
    SpaceViewCall call;
    call.lock_ready = flight.ordnance_lock_ready != 0;
    call.itts_on = flight.itts_on != 0;
    call.tractor_beams = &flight.tractor_beams_shown;
    call.options.view = 0;
    call.options.hud_marks = chase_hud;
    call.options.camera_override = &camera;
    call.options.override_region = &region;
    call.options.own_hull = &own;
    call.options.pointer_on_pip = &on_target;
    if (chase_hud) {
        call.options.comm_speaker_id = speaker_now(flight);
        call.options.overlay_item = ctx.pointer_picture();
        call.options.external_hud = &marks->hud;
    }
    if (chase_projection) call.options.projection_tail = &*chase_projection;
    draw_space_view(ctx, draw, boxes, call);
    flight_note_third_person_bands(flight.external_camera);

    const std::uint64_t slot = flight.cockpit_index;
    const bool chase_cockpit = chase_hud && slot < ctx.cockpit_assets.size() && ctx.cockpit_assets[slot] &&
                               ctx.cockpit_assets[slot]->twin_chase;
    if (!chase_cockpit) return;
    refs.itts_crosshair = itts_hold_update(flight, on_target, ctx.now_ns);
    refs.chase = marks->marks;
    refs.chase.active = true;
    draw_cockpit_layer(ctx, draw, refs);
}

}  // namespace

std::int32_t chase_bracket_size(const EncounterShipAssets& ships, const sim::GameObject& target,
                                const sim::Vector3& camera) {
    const sim::NpcShip* ship = sim::as_npc(&target);
    if (!ship || ship->hull_index < 0 || std::size_t(ship->hull_index) >= ships.hull_gpu.size()) return 4;
    const float distance = sim::distance(target.position, camera);
    if (!(distance > 1.0f)) return 4;
    const float size = float(ships.hull_gpu[std::size_t(ship->hull_index)].stats.appearance_summary.size);
    const float bracket = size * 194.0f / distance;
    return std::int32_t(std::clamp(bracket, 4.0f, 60.0f));
}

GaugeViewFocal gauge_view_focal(std::int32_t fov_88, std::int32_t width, std::int32_t height) {
    const std::int64_t angle = ((std::int64_t(fov_88) >> 6) % 1440 + 1440) % 1440;
    const auto [c, s] = sim::detail::fixed_cos_sin(angle);
    const std::int64_t a = std::llabs(256 * std::int64_t(width));
    const std::int64_t b = std::llabs(256 * std::int64_t(height));
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    const std::int64_t d = (hi + (lo >> 2) + (lo >> 3) - (lo >> 5)) / 2;
    GaugeViewFocal out;
    if (s == 0) return out;
    out.focal = (((d * c) & ~std::int64_t{0xFF}) / s) >> 8;
    out.reciprocal = out.focal > 0 ? (std::int64_t{0x7fffffff} / out.focal) >> 8 : 0;
    return out;
}

void draw_flight_screen(const SceneDrawContext& ctx, const SceneDraw& draw) {
    const TargetBoxGpuAssets& boxes = target_box_art_for_cockpit(ctx.target_boxes, ctx.flight.cockpit_index);
    const std::optional<sim::GameObject> turret = ctx.turret_camera();
    draw_sequence_picture(ctx, draw);
    FlightSceneRenderRefs refs = ctx.flight_scene_render_refs();
    refs.view_object_drawer = [&ctx, &draw, &boxes](const cockpit::GaugeBox& box) {
        draw_gauge_view(ctx, draw, boxes, box);
    };
    if (ctx.flight.external_camera.mode == 0)
        draw_cockpit_view(ctx, draw, boxes, turret, refs);
    else
        draw_external_view(ctx, draw, boxes, refs);
}

}  // namespace voidhaul::screens
