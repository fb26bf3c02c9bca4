#include "screens/scene/background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/appearance.h"
#include "game/fitting/hull_profile.h"
#include "game/session/ship_loadout.h"
#include "game/universe/launch_ship_path.h"
#include "input/mesh_settings.h"
#include "render/cpu_image.h"
#include "render/mesh_modes.h"
#include "render/model/ship_model_gpu.h"
#include "screens/cameras/view_rules.h"
#include "screens/movies/cutscenes.h"
#include "screens/space/encounter_hull_upload.h"
#include "screens/cameras/flight.h"
#include "screens/movies/launch_mesh.h"
#include "screens/space/mesh_world_pass.h"
#include "screens/contexts.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint64_t kSpriteClickStepNs = 100'000'000;  // a click animation's frame
constexpr std::uint64_t kAllOnesHigh = 0xFFFFFFFF00000000ull;

// One frame of each chosen sprite: the unnamed ones for the background, the named ones for
// the interior foreground. A clicked kind-5 sprite plays one frame a 100 ms step from frame 1
// and is gone once it has played its last frame, until the click completes.
void draw_animated_sprites(const SceneDraw& draw, const std::vector<GpuAnimatedSprite>& sprites, std::int32_t screen,
                           bool named, std::uint64_t now_ns, const PendingSpriteClick& click) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const GpuAnimatedSprite& sprite = sprites[i];
        if (!sprite.visible || sprite.name.empty() == named || sprite.frames.empty()) continue;
        const std::size_t n = sprite.frames.size();
        std::size_t frame = sprite.current_frame;
        if (sprite.kind == 5) {
            frame = n >= 2 ? 1 : 0;
            if (click.pending && click.screen == screen && click.sprite == i) {
                // A click stamped after `now` has only begun.
                const std::uint64_t elapsed =
                    now_ns >= click.started_ns ? (now_ns - click.started_ns) / kSpriteClickStepNs : 0;
                if (elapsed > n - 1) continue;
                frame = std::max<std::size_t>(static_cast<std::size_t>(elapsed), n != 1 ? 1 : 0);
            }
        } else if (sprite.kind == 3 && !sprite.condition) {
            continue;
        }
        if (frame < n) draw_item(draw, sprite.frames[frame]);
    }
}

render::ShipMeshMode cutscene_mesh_mode() {
    return g_iShipMeshes == 1 ? render::ShipMeshMode::On
                              : (g_iShipMeshes == 2 ? render::ShipMeshMode::Box : render::ShipMeshMode::Off);
}

bool mod_hull_with_own_art(const game::HullProfile& p) { return p.mod_hull && !p.player_hulls_mark; }

// The encounter entry that shows the player's hull, or -1. The flight screen's own-ship rule
// is the full one (it also builds and uploads the art of a ships-mod hull); until the scene
// drawing shares it, a ships-mod hull with art of its own has none here and a stock hull is
// only looked up among the loaded appearances.
std::int32_t own_hull_entry(const SceneDrawContext& c) {
    const game::HullProfile* profile = game::hull_profile_of(c.session.flown_ship);
    if (!profile || mod_hull_with_own_art(*profile)) return -1;
    return appearance_index_for_class(c.encounter_ships, profile->appearance);
}

const EncounterHullGpu* entry_at(const SceneDrawContext& c, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= c.encounter_ships.hull_gpu.size()) return nullptr;
    return &c.encounter_ships.hull_gpu[static_cast<std::size_t>(index)];
}

const std::vector<sectors::SunsRecord>* current_suns(const SceneDrawContext& c) {
    if (!c.flight.current_system || *c.flight.current_system >= c.star_systems.size()) return nullptr;
    return &c.star_systems[*c.flight.current_system].suns;
}

// The space view of a cut-scene: the flight state's inputs, no cockpit, seen from `camera`
// (null: the player's ship), its sortable items collected into `collected` when given.
void cutscene_space_view(const SceneDrawContext& c, const SceneDraw& draw, std::uint64_t now_ns,
                         const sim::GameObject* camera, std::vector<GpuDrawItem>* collected) {
    std::array<bool, 8> guns_on{};
    for (std::size_t i = 0; i < guns_on.size(); ++i) guns_on[i] = c.flight.gun_toggles[i] != 0;
    const SpaceViewInputs inputs{
        .draw = draw,
        .cockpit_index = c.flight.cockpit_index,
        .cockpits = c.cockpit_assets,
        .world = c.world,
        .system_index = c.flight.current_system,
        .systems = c.star_systems,
        .star_field = c.star_field,
        .bodies = c.space_bodies,
        .ships = c.encounter_ships,
        .target_boxes = target_box_art_for_cockpit(c.target_boxes, c.flight.cockpit_index),
        .target_id = static_cast<std::uint32_t>(c.flight.target_id),
        .target_locked = c.flight.target_locked,
        .bracket_style = c.scanner_catalog_id(),
        .lock_ready = c.flight.ordnance_lock_ready != 0,
        .itts = c.itts_art,
        .itts_on = c.flight.itts_on != 0,
        .gun_mounts = c.session.flown_ship.guns,
        .gun_types = c.guns,
        .gun_groups_on = guns_on,
        .player_speed = c.flight.current_speed,
        .jump_markers = c.jump_marker_art,
        .dust = c.dust_field,
        .dust_art = c.dust_items,
        .dust_rng = c.rng,
        .asteroids = c.asteroid_field,
        .asteroid_art = c.asteroid_items,
        .asteroid_rng = c.scene_rng,
        .fire_state = c.flight.fire_state,
        .explosions = c.flight.explosion_effects,
        .debris = c.flight.debris_effects,
        .effect_art = c.pilot_pictures,
        .beam_textures = c.gun_beam_lines,
        .beam_info = c.beam_line_info,
        .tractor_art = c.beam_items,
        .tractor_texture = c.space_texture,
        .tractor_beams = c.flight.tractor_beams,
        .now_ns = now_ns,
    };
    draw_space_background(inputs, {.camera_override = camera, .background_out = collected});
}

void draw_flyby(const SceneDrawContext& c, const SceneDraw& draw) {
    const std::uint64_t t = flyby_frozen_now_ns(c.flyby_scene, c.now_ns);
    // The hulls in view were uploaded before the scene pass (no copy pass runs inside it).
    const sim::GameObject camera = flyby_camera_object(c.flyby_scene, t);
    std::vector<GpuDrawItem> collected;
    cutscene_space_view(c, draw, t, &camera, &collected);

    const cockpit::HudRegion region = cutscene_projection_origin();
    const sim::Vector3 ship_position = flyby_ship_world_position(c.flyby_scene);
    std::optional<std::pair<float, float>> ship_point;
    const ProjectedSprite projected = project_world_sprite(camera, ship_position, 0.0f, 0.0f, region, 194.0f);
    if (projected.visible) ship_point = std::pair{projected.x, projected.y};

    FlybyOwnShip own;
    const game::HullProfile* profile = game::hull_profile_of(c.session.flown_ship);
    const bool mod_hull = profile && mod_hull_with_own_art(*profile);
    const std::int32_t index = own_hull_entry(c);
    const EncounterHullGpu* entry = entry_at(c, index);
    if (mod_hull && entry) {
        own.frames = entry->frames;
        own.mirrored = entry->mirrored;
        own.flipped = entry->flipped;
        own.geometry = entry->stats.appearance_summary;
    }
    own.art_choice = flyby_ship_art(mod_hull, entry != nullptr, entry && entry->art_pending,
                                    entry ? entry->frames.size() : 0, entry ? entry->stats.appearance_summary.frame_count : 0);

    if (draw.meshes && entry) {
        const render::ShipModelGpu* model = own_hull_cutscene_model(draw, cutscene_mesh_mode(), *entry);
        if (model) {
            CanvasFrame frame;
            frame.canvas_width = draw.canvas_width;
            const render::MeshCamera mesh_camera = mesh_camera_for_view(camera, region, ViewProjection{}, frame);
            const render::MeshViewPosition seen = render::mesh_view_position(mesh_camera, ship_position);
            if (seen.depth > mesh_camera.near_plane) {
                const float dx = ship_position.x - camera.position.x;
                const float dy = ship_position.y - camera.position.y;
                const float dz = ship_position.z - camera.position.z;
                const float j = std::sqrt(dx * dx + dy * dy + dz * dz);
                const float k = j > 0.001f ? 394.0f / j : 1.0f;
                const float factor =
                    flyby_ship_size_factor(entry->stats.appearance_summary, c.flyby_scene.view_geometry, j) * k;
                const float scale =
                    flyby_mesh_parity_scale(factor, entry->stats.appearance_summary.size, seen.depth, mesh_camera.focal);
                if (scale > 0.0f) {
                    MeshShip ship;
                    ship.position = ship_position;
                    ship.orientation = c.flyby_scene.ship_orientation;
                    ship.model = model;
                    ship.scale = scale;
                    ship.view_depth = seen.depth;
                    ship.throttle = c.flyby_scene.flame_off ? 0.0f : 0.5f;
                    ship.has_flames = !entry->burn_frames.empty();
                    ship.flame_ramp = static_cast<std::uint32_t>(entry->burn_ramp);
                    const MeshShipLook look = mesh_ship_look_for(draw, g_iShipMeshLighting == 1,
                                                                 g_iShipMeshLook == 1, g_iShipMeshGlow,
                                                                 current_suns(c), t);
                    if (draw_mesh_ship_alone(draw, ship, mesh_camera, look, kAllOnesHigh | 2u)) own.art_choice = 2;
                }
            }
        }
    }
    flyby_render(draw, c.flyby_scene, t, c.black_texture, ship_point, collected, own);
}

void draw_death(const SceneDrawContext& c, const SceneDraw& draw) {
    cutscene_space_view(c, draw, c.now_ns, nullptr, nullptr);
    death_render(draw, c.death_scene, c.now_ns);
    draw_cutscene_letterbox(draw, c.black_texture);
}

// The own hull's model over the movie ship of a launch or landing midgame.
void draw_launch_mesh(const SceneDrawContext& c, const SceneDraw& draw) {
    TransitionShipHook* hook = c.launch_mesh_state;
    if (!hook || !hook->mesh_run || !c.bar_midgame.running) return;
    TransitionShipHook::MeshRun& run = *hook->mesh_run;
    const std::optional<std::int32_t> frame = midgame_slot_drawn_frame(c.bar_midgame, 1);
    if (!frame) return;
    const std::optional<game::LaunchPath> path =
        game::launch_ship_path(run.hull_class, static_cast<game::LaunchDirection>(run.direction));
    if (!path || path->steps.empty() || run.hull_class < 0 || run.hull_class > 3) return;
    const TransitionShipHook::OutlineSlot& slot = hook->launch_outlines[static_cast<std::size_t>(run.hull_class)];
    if (!slot.prepared) return;
    if (run.steps.empty()) run.steps = launch_mesh_steps(*path, slot.opaque_counts);
    const std::int32_t row =
        game::launch_path_row_for_step(*frame, static_cast<int>(path->steps.size()), run.run_length);
    if (row < 0 || static_cast<std::size_t>(row) >= run.steps.size() || !draw.meshes) return;
    const EncounterHullGpu* entry = entry_at(c, own_hull_entry(c));
    if (!entry) return;
    const render::ShipModelGpu* model = own_hull_cutscene_model(draw, cutscene_mesh_mode(), *entry);
    if (!model) return;
    const render::MeshCamera camera =
        launch_camera(static_cast<float>(draw.canvas_width), static_cast<float>(draw.side_margin));
    const LaunchMeshPose pose = launch_mesh_pose(run.steps[static_cast<std::size_t>(row)], slot.sprite_size,
                                                 render::ship_model_gpu_bounds(model), camera);
    if (!pose.valid) return;
    MeshShip ship;
    ship.position = pose.position;
    ship.orientation = pose.orientation;
    ship.model = model;
    ship.scale = pose.scale;
    ship.view_depth = pose.depth;
    ship.throttle = run.direction == 0 ? 1.0f : 0.3f;
    ship.has_flames = !entry->burn_frames.empty();
    ship.flame_ramp = static_cast<std::uint32_t>(entry->burn_ramp);
    const MeshShipLook look =
        mesh_ship_look_for(draw, false, g_iShipMeshLook == 1, g_iShipMeshGlow, nullptr, c.now_ns);
    draw_mesh_ship_alone(draw, ship, camera, look, kAllOnesHigh | 3u);
}

// Measures, once per stock hull class, the outlines of its appearance pictures, and decides
// whether the own hull's model can replace the movie ship.
void prepare_launch_outlines(const SceneDrawContext& c, const SceneDraw& draw) {
    TransitionShipHook* hook = c.launch_mesh_state;
    if (!hook) return;
    hook->mesh_ready = false;
    if (!draw.meshes || !c.flight.current_system) return;
    const EncounterHullGpu* entry = entry_at(c, own_hull_entry(c));
    if (!entry || !own_hull_cutscene_model(draw, cutscene_mesh_mode(), *entry)) return;
    const game::HullProfile* profile = game::hull_profile_of(c.session.flown_ship);
    const std::size_t hull_class = profile ? profile->alias_slot : 0;
    if (hull_class > 3) return;
    TransitionShipHook::OutlineSlot& slot = hook->launch_outlines[hull_class];
    if (!slot.prepared) {
        slot = TransitionShipHook::OutlineSlot{};
        slot.prepared = true;  // a failure below is not retried
        const std::vector<game::HullProfile>& stock = game::detail::hull_profile_registry().profiles;
        if (hull_class < stock.size() && hull_class < 4) {
            const std::string name = std::string("APPEARNC\\") + stock[hull_class].appearance_file;
            if (const tre::Entry* found = tre::find_entry(c.archive_entries, name)) {
                const std::vector<unsigned char> bytes = tre::extract(c.archive_bytes, *found);
                const appearance::ShipAppearance look =
                    appearance::parse_ship_appearance(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
                for (const shp::Image& picture : look.frames)
                    slot.opaque_counts.push_back(launch_opaque_area(render::image_to_rgba(picture, c.space_palette)));
                slot.sprite_size = look.geometry.size;
            }
        }
    }
    hook->mesh_ready = slot.sprite_size > 0 && !slot.opaque_counts.empty();
}

}  // namespace

void draw_scene_background(const SceneDrawContext& c, const SceneDraw& draw) {
    const bool midgame = c.bar_midgame.running;
    if (const GpuScreen* screen = current_gpu_screen(c)) {
        for (const GpuDrawItem& item : screen->items)
            if (item.texture) draw_item(draw, item);  // a picture that failed to upload is left out
        if (!midgame)
            draw_animated_sprites(draw, screen->sprites, c.current_screen, false, c.now_ns,
                                  c.pending_sprite_click);
    }
    if (c.flyby || c.jump_chargeup) draw_flyby(c, draw);
    if (c.death) draw_death(c, draw);
    if (midgame) {
        midgame_render(draw, c.bar_midgame);
        draw_launch_mesh(c, draw);
    } else {
        prepare_launch_outlines(c, draw);
    }
}

void draw_launch_pad_scene(const SceneDrawContext& c, const SceneDraw& draw) {
    const GpuScreen* screen = current_gpu_screen(c);
    if (!screen) return;
    const std::size_t index = static_cast<std::size_t>(c.current_screen);
    if (index < c.pad_ships.size() && c.pad_ships[index]) {
        if (c.pad_hull_picture.uploaded) {
            draw_item(draw, c.pad_hull_picture.picture);
        } else {
            const std::vector<game::HullProfile>& stock = game::detail::hull_profile_registry().profiles;
            for (std::size_t i = 0; i < stock.size() && i < 4; ++i) {
                if (stock[i].hull_class != c.session.flown_ship.hull) continue;
                if (stock[i].alias_slot < 4) draw_item(draw, c.pad_ships[index]->pictures[stock[i].alias_slot]);
                break;
            }
        }
    }
    draw_animated_sprites(draw, screen->sprites, c.current_screen, true, c.now_ns, c.pending_sprite_click);
    const auto stands_here = [&c](const BarFixerFigureGpu& figure) {
        return figure.shown && figure.screen == c.current_screen && figure.item.texture;
    };
    if (c.bar_patron_figures)
        for (const BarFixerFigureGpu& figure : *c.bar_patron_figures)
            if (stands_here(figure)) draw_item(draw, figure.item);
    if (c.bar_fixer_figure && stands_here(*c.bar_fixer_figure)) draw_item(draw, c.bar_fixer_figure->item);
}

}  // namespace voidhaul::screens
