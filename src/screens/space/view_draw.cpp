#include "screens/space/view_draw.h"

#include <algorithm>
#include <cmath>

#include "formats/tables/sectors_queries.h"
#include "game/universe/world_placement.h"
#include "input/graphics_settings.h"
#include "input/mesh_settings.h"
#include "platform/logging/client_log.h"
#include "platform/os/perf_scope.h"
#include "render/mesh_modes.h"
#include "screens/space/encounter_ship_draw.h"
#include "screens/cameras/flight.h"
#include "screens/space/mesh_collectors.h"
#include "screens/space/mesh_world_pass.h"
#include "screens/space/pod_destruction.h"
#include "screens/space/ship_explosions.h"
#include "screens/space/view_draw_layers.h"
#include "sim/world/flight_objects.h"
#include "sim/vector_math.h"

namespace voidhaul::screens {

namespace {

using space_view::Inputs;
using space_view::MeshMarks;
using space_view::View;

constexpr cockpit::HudRegion kCutsceneRegion{160, 89, 160, 89};
constexpr std::int32_t kDefaultAsteroidDensity = 4;

// The last system the asteroid trace lines were written for; one for the process.
std::optional<std::uint8_t>& last_traced_system() {
    static std::optional<std::uint8_t> last;
    return last;
}

void trace_asteroid_spheres(const sectors::System& system, const sim::Vector3& camera) {
    log_message(Trace, "asteroids", "system=%s sphr_count=%zu player_pos=(%.0f,%.0f,%.0f)",
                sectors::display_name(system).c_str(), system.spheres.size(), static_cast<double>(camera.x),
                static_cast<double>(camera.y), static_cast<double>(camera.z));
    for (std::size_t i = 0; i < system.spheres.size(); ++i) {
        if (!sectors::sphr_has_asteroid_field(system, i)) continue;
        const sectors::SphrRecord& s = system.spheres[i];
        const sim::Vector3 at{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)};
        log_message(Trace, "asteroids", "  sphr[%zu] type_tag=%d pos=(%d,%d,%d) dist=%.0f", i,
                    static_cast<int>(s.number), s.x, s.y, s.z, static_cast<double>(sim::length(at - camera)));
    }
}

// The rocks around the camera follow it; only views of the flight itself move them.
void step_asteroid_field(AsteroidFieldState& field, const sim::GameObject& camera,
                         std::optional<std::uint8_t> system_index, const std::vector<sectors::System>& systems,
                         const std::array<std::vector<GpuDrawItem>, 2>& art, sim::Rng& rng, std::uint64_t now_ns) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "sim.asteroid_field");
    const auto frames_0 = static_cast<std::int32_t>(art[0].size());
    const auto frames_1 = static_cast<std::int32_t>(art[1].size());
    const bool known = system_index && *system_index < systems.size();
    if (system_index && system_index != last_traced_system()) {
        last_traced_system() = system_index;
        if (!field.control && known) trace_asteroid_spheres(systems[*system_index], camera.position);
    }
    bool inside = false;
    std::int32_t density = kDefaultAsteroidDensity;
    if (field.control) {
        inside = field.control_on;
        density = std::clamp(field.control_cap, 0, 7);
    } else if (known) {
        inside = game::inside_asteroid_field(systems[*system_index], camera.position);
    }
    update_asteroid_field(field, inside, density, camera, frames_0, frames_1, rng, now_ns);
}

void draw_background(const Inputs& in, const View& view, std::vector<GpuDrawItem>* sortable,
                     std::vector<float>* sortable_depths, std::vector<BaseBillboard>& billboards) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.starfield_bodies");
    std::vector<GpuDrawItem> items;
    append_space_background_draw_items(items, view.eye, view.region, in.star_field, in.bodies, in.jump_markers,
                                       in.system, in.now_ns, sortable, view.projection, sortable_depths, &billboards);
    for (const GpuDrawItem& item : items) draw_item(in.draw, item);
    static std::int32_t counter = -1;
    space_view::count(counter, "draw.space_background_items", items.size());
}

std::vector<MeshPodCandidate> canister_candidates(const sim::World& world) {
    std::vector<MeshPodCandidate> out;
    for (const auto& object : world.objects) {
        if (!object || !object->alive || object->kind != sim::ObjectKind::kEjectedPilot) continue;
        const auto& pod = static_cast<const sim::EjectedPilot&>(*object);
        if (!pod.is_canister) continue;
        out.push_back({pod.id, pod.position, pod.appearance_index, pod.reference_size_px, pod.distance_offset,
                       pod.start_frame, pod.spawn_ns});
    }
    return out;
}

std::vector<MeshShip> collect_debris_meshes(const Inputs& in, const View& view, render::ShipMeshMode mode,
                                            render::MeshObjectScope scope, const render::MeshCamera& camera,
                                            int view_flag, std::vector<bool>& meshed) {
    std::vector<MeshDebrisPiece> pieces;
    pieces.reserve(in.debris.pieces.size());
    for (const DebrisEffect& p : in.debris.pieces)
        pieces.push_back({p.kind, p.position, static_cast<std::uint32_t>(std::max(p.frame, 0)),
                          static_cast<std::uint8_t>(p.reverse ? 1 : 0), p.tick_accumulator, p.serial});
    std::array<MeshDebrisKindArt, 6> kinds{};
    for (std::size_t k = 0; k < kinds.size(); ++k)
        kinds[k] = {in.debris.art[k].appearance_index, in.debris.art[k].reference_size_px,
                    in.debris.art[k].distance_offset};
    return collect_mesh_debris(in.draw, mode, scope, MeshDebrisView{pieces, kinds}, view.eye, camera, view.projection,
                               view_flag, meshed);
}

struct Collected {
    std::vector<MeshShip> meshes;
    std::vector<std::uint32_t> ship_ids;
    std::vector<bool> bases_meshed;
};

Collected collect_meshes(const Inputs& in, const View& view, const std::vector<BaseBillboard>& billboards,
                         const render::MeshCamera& camera, MeshMarks& marks) {
    static std::int32_t slot = -1;
    perf::Scope scope_timer(slot, "draw.space.collect_meshes");
    const render::ShipMeshMode mode = render::ship_mesh_mode_from_setting(g_iShipMeshes);
    const render::MeshObjectScope scope = render::mesh_object_scope_from_setting(g_iMeshObjects);
    const int view_flag = in.explicit_projection ? 1 : 0;
    Collected c;
    c.meshes = collect_mesh_ships(in.draw, mode, in.world, in.ships, in.own_hull, camera, view.projection, view_flag);
    for (const MeshShip& ship : c.meshes) c.ship_ids.push_back(ship.id);
    const auto append = [&c](std::vector<MeshShip>&& more) {
        c.meshes.insert(c.meshes.end(), more.begin(), more.end());
    };
    append(collect_mesh_bases(in.draw, mode, scope, billboards, camera, view_flag, c.bases_meshed));
    for (std::size_t i = 0; i < billboards.size(); ++i)
        if (i >= c.bases_meshed.size() || !c.bases_meshed[i]) draw_item(in.draw, billboards[i].item);
    if (!in.explicit_projection) {
        const std::array<int, 2> frames{static_cast<int>(in.asteroid_art[0].size()),
                                        static_cast<int>(in.asteroid_art[1].size())};
        append(collect_mesh_rocks(in.draw, mode, scope, in.asteroids, frames, view.eye, camera, view.projection,
                                  in.now_ns, marks.rocks));
    }
    append(collect_mesh_missiles(in.draw, mode, scope, in.fire_state.projectiles.data(),
                                 in.fire_state.projectiles.size(), view.eye, camera, view.projection, in.now_ns,
                                 view_flag, marks.rounds));
    append(collect_debris_meshes(in, view, mode, scope, camera, view_flag, marks.debris));
    const std::vector<MeshPodCandidate> pods = canister_candidates(in.world);
    append(collect_mesh_pods(in.draw, mode, scope, pods, view.eye, camera, view.projection, in.now_ns, view_flag,
                             marks.pod_ids));
    static std::int32_t counter = -1;
    space_view::count(counter, "draw.mesh_objects_collected", c.meshes.size());
    return c;
}

// True when the world pass opened and drew the models; otherwise every model turns back into
// its sprite.
bool run_world_pass(const Inputs& in, const Collected& collected, const std::vector<BaseBillboard>& billboards,
                    const render::MeshCamera& camera, MeshMarks& marks) {
    const render::ShipMeshMode mode = render::ship_mesh_mode_from_setting(g_iShipMeshes);
    const bool attempted = g_iExperienceMode != 0 && mode != render::ShipMeshMode::Off && in.draw.meshes &&
                           !collected.meshes.empty();
    if (attempted && begin_world_pass(in.draw, false)) {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "draw.space.mesh_world_pass");
        const MeshShipLook look = mesh_ship_look_for(in.draw, g_iShipMeshLighting == 1, g_iShipMeshLook == 1,
                                                     g_iShipMeshGlow, in.system ? &in.system->suns : nullptr,
                                                     in.now_ns);
        draw_mesh_ships(in.draw, collected.meshes, camera, look);
        return true;
    }
    for (std::size_t i = 0; i < billboards.size() && i < collected.bases_meshed.size(); ++i)
        if (collected.bases_meshed[i]) draw_item(in.draw, billboards[i].item);
    marks.rocks.assign(marks.rocks.size(), false);
    marks.rounds.assign(marks.rounds.size(), false);
    marks.debris.assign(marks.debris.size(), false);
    marks.pod_ids.clear();
    return false;
}

// Ships and the sortable background objects, farthest first; equal keys keep ships first.
void draw_ship_sprites(const Inputs& in, const View& view, const std::vector<std::uint32_t>* mesh_ship_ids,
                       const std::vector<GpuDrawItem>* sortable, const std::vector<float>& sortable_depths) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.ship_sprites");
    std::vector<GpuDrawItem> items;
    std::vector<float> keys;
    std::vector<float> depths;
    {
        static std::int32_t build_slot = -1;
        perf::Scope build(build_slot, "draw.space.ship_sprites.build_items");
        append_encounter_ship_draw_items(items, view.eye, view.region, in.world, in.ships, in.own_hull,
                                         view.projection, &keys, mesh_ship_ids, &depths);
    }
    static std::int32_t counter = -1;
    space_view::count(counter, "draw.ship_sprite_items", items.size());
    struct Merged {
        float key = 0.0f;
        float depth = 0.0f;
        const GpuDrawItem* item = nullptr;
    };
    std::vector<Merged> merged;
    merged.reserve(items.size() + (sortable ? sortable->size() : 0));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const float key = k < keys.size() ? keys[k] : 0.0f;
        merged.push_back({key, k < depths.size() ? depths[k] : key, &items[k]});
    }
    if (sortable) {
        for (std::size_t k = 0; k < sortable->size(); ++k) {
            const float d = k < sortable_depths.size() ? sortable_depths[k] : 0.0f;
            merged.push_back({d, d, &(*sortable)[k]});
        }
    }
    std::stable_sort(merged.begin(), merged.end(), [](const Merged& a, const Merged& b) { return a.key > b.key; });
    for (const Merged& m : merged) draw_world_billboard(in.draw, *m.item, m.depth);
}

void draw_effect_items(const Inputs& in, const View& view, const std::vector<GpuDrawItem>& items,
                       const std::vector<float>& depths, std::uint32_t effect) {
    for (std::size_t i = 0; i < items.size(); ++i)
        draw_world_effect(in.draw, items[i], i < depths.size() ? depths[i] : 0.0f, view.projection.scale,
                          static_cast<render::WorldEffect>(effect));
}

void draw_effects(const Inputs& in, const View& view, const MeshMarks& marks) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space.effects");
    std::vector<GpuDrawItem> items;
    std::vector<float> depths;
    std::size_t total = 0;
    append_ejected_pilot_draw_items(items, view.eye, view.region, in.world, in.effect_art, in.now_ns,
                                    view.projection, &depths, &marks.pod_ids);
    draw_effect_items(in, view, items, depths, 8);
    total += items.size();
    items.clear();
    depths.clear();
    append_debris_draw_items(items, view.eye, view.region, in.debris, in.effect_art, view.projection, &depths,
                             &marks.debris);
    draw_effect_items(in, view, items, depths, 9);
    total += items.size();
    items.clear();
    depths.clear();
    append_explosion_draw_items(items, view.eye, view.region, in.explosions, in.effect_art, view.projection, &depths);
    draw_effect_items(in, view, items, depths, 10);
    total += items.size();
    static std::int32_t counter = -1;
    space_view::count(counter, "draw.effect_items", total);
}

}  // namespace

namespace space_view {

float view_depth(const View& view, const sim::Vector3& point) {
    return sim::dot(point - view.eye.position, view.eye.orientation.row(2));
}

std::size_t animation_frame(std::uint64_t now_ns, std::uint64_t spawn_ns, std::int32_t first_frame,
                            std::size_t count) {
    const std::uint64_t elapsed = now_ns > spawn_ns ? now_ns - spawn_ns : 0;
    const auto n = static_cast<std::int64_t>(count);
    std::int64_t frame = (static_cast<std::int64_t>(elapsed / kSpaceSpriteFrameNs) + first_frame) % n;
    if (frame < 0) frame += n;
    return static_cast<std::size_t>(frame);
}

GpuDrawItem centred_on(const GpuDrawItem& frame, float x, float y) {
    GpuDrawItem item = frame;
    item.x = x - 0.5f * frame.width;
    item.y = y - 0.5f * frame.height;
    return item;
}

void count(std::int32_t& slot, const char* name, std::size_t value) {
    if (perf::g_perf_enabled) perf::counter_set(slot, name, static_cast<std::int64_t>(value));
}

}  // namespace space_view

void draw_space_background(const SpaceViewInputs& a, const SpaceViewOptions& o) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.space");
    if (o.pointer_on_pip) *o.pointer_on_pip = false;

    View v;
    if (o.explicit_projection) v.projection = *o.explicit_projection;
    if (o.projection_tail) {
        v.projection.near_cut = o.projection_tail->near_cut;
        v.projection.exempt_id = o.projection_tail->exempt_id;
    }
    if (o.camera_override) {
        v.camera = o.camera_override;
        v.region = o.override_region ? *o.override_region : kCutsceneRegion;
    } else {
        v.camera = o.cockpit_camera ? o.cockpit_camera : a.world.player;
        if (a.cockpit_index >= a.cockpits.size() || !a.cockpits[a.cockpit_index]) return;
        v.region = flown_projection_origin(a.cockpits, a.cockpit_index, o.view);
    }
    if (!v.camera) return;
    if (!o.explicit_projection)
        step_asteroid_field(a.asteroids, *v.camera, a.system_index, a.systems, a.asteroid_art, a.asteroid_rng,
                            a.now_ns);
    // Only what the projections read: no copy of the camera's destruction lists.
    v.eye.id = v.camera->id;
    v.eye.position = v.camera->position;
    v.eye.velocity = v.camera->velocity;
    v.eye.orientation = flight_view_orientation(v.camera->orientation, o.view);

    const sectors::System* system =
        a.system_index && *a.system_index < a.systems.size() ? &a.systems[*a.system_index] : nullptr;
    const Inputs in{a.draw,          a.cockpits,      a.world,        system,
                    a.star_field,    a.bodies,        a.ships,        a.target_boxes,
                    a.target_id,     a.target_locked, a.bracket_style, a.lock_ready,
                    a.itts,          a.itts_on,       a.gun_mounts,   a.gun_types,
                    a.gun_groups_on, a.player_speed,  a.jump_markers, a.dust,
                    a.dust_art,      a.dust_rng,      a.asteroids,    a.asteroid_art,
                    a.fire_state,    a.explosions,    a.debris,       a.effect_art,
                    a.beam_textures, a.beam_info,     a.tractor_art,  a.tractor_texture,
                    a.tractor_beams, a.now_ns,        o.hud_marks,    o.camera_override != nullptr,
                    o.overlay_item,  o.own_hull,      o.explicit_projection != nullptr,
                    o.comm_speaker_id, o.pointer_on_pip, o.external_hud};

    std::vector<GpuDrawItem> local_sortable;
    std::vector<float> sortable_depths;
    std::vector<BaseBillboard> billboards;
    draw_background(in, v, o.background_out ? o.background_out : &local_sortable,
                    o.background_out ? nullptr : &sortable_depths, billboards);

    CanvasFrame canvas;
    canvas.canvas_width = a.draw.canvas_width;
    const render::MeshCamera mesh_camera = mesh_camera_for_view(v.eye, v.region, v.projection, canvas);
    MeshMarks marks;
    const Collected collected = collect_meshes(in, v, billboards, mesh_camera, marks);
    const bool world_pass = run_world_pass(in, collected, billboards, mesh_camera, marks);

    draw_ship_sprites(in, v, world_pass ? &collected.ship_ids : nullptr,
                      o.background_out ? nullptr : &local_sortable, sortable_depths);
    draw_effects(in, v, marks);
    if (world_pass) end_world_pass(a.draw);

    space_view::draw_hud_marks(in, v);

    const bool second_pass = world_pass && begin_world_pass(a.draw, true);
    if (!o.explicit_projection) {
        space_view::draw_dust(in, v);
        space_view::draw_rock_sprites(in, v, marks);
    }
    space_view::draw_rounds(in, v, marks);
    space_view::draw_hitscan_beams(in, v);
    if (second_pass) end_world_pass(a.draw);
}

}  // namespace voidhaul::screens
