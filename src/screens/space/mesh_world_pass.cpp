#include "screens/space/mesh_world_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/os/perf_scope.h"
#include "render/mesh/engine_flames.h"
#include "render/model/model_request.h"
#include "render/model/ship_model_gpu.h"

namespace voidhaul::screens {

namespace {

constexpr float kClassicWidth = 320.0f;

void reopen_plain_pass(const SceneDraw& s) {
    gpu::ColorTargetInfo colour;
    colour.texture = s.target;
    colour.load_op = gpu::LoadOp::Load;
    colour.store_op = gpu::StoreOp::Store;
    s.pass = gpu::begin_render_pass(s.command_buffer, &colour, 1, nullptr);
    s.mesh_pass = false;
    apply_scene_clip(s);
}

float canvas_width_of(const render::MeshCamera& c) { return c.canvas_width > 0.0f ? c.canvas_width : kClassicWidth; }

render::WorldPolyUniforms flame_polygon(const render::MeshCamera& camera, const float (&corners)[4][2],
                                        const float (&depths)[4]) {
    render::WorldPolyUniforms u{};
    float* c[4] = {u.c0, u.c1, u.c2, u.c3};
    const float width = canvas_width_of(camera);
    for (int i = 0; i < 4; ++i) {
        c[i][0] = (corners[i][0] + camera.canvas_x_offset) / width;
        c[i][1] = corners[i][1] / 200.0f;
        u.depths[i] = render::mesh_billboard_depth(depths[i]);
    }
    return u;
}

void draw_flames(const SceneDraw& s, const MeshShip& ship, const render::MeshCamera& camera,
                 const MeshShipLook& look) {
    const render::MeshFlameShape shape =
        render::mesh_flame_shape(static_cast<render::MeshGlowMode>(look.glow_mode), ship.afterburner, ship.throttle);
    if (!shape.visible) return;
    const auto ramp = static_cast<render::MeshFlameRamp>(ship.flame_ramp);
    gpu::Texture* streak = render::mesh_renderer_flame_texture(s.meshes, ramp, render::MeshFlamePart::Streak);
    gpu::Texture* disc = render::mesh_renderer_flame_texture(s.meshes, ramp, render::MeshFlamePart::Disc);
    const float radius = render::ship_model_gpu_radius(ship.model);
    const std::vector<render::ModelExhaust>& exhausts = render::ship_model_gpu_exhausts(ship.model);
    if (exhausts.empty()) return;
    for (std::size_t j = 0; j < exhausts.size(); ++j) {
        const std::uint32_t index = static_cast<std::uint32_t>(j);
        const float s0 = render::mesh_flame_shimmer(ship.id, index, 0, look.time_ms);
        const float s1 = render::mesh_flame_shimmer(ship.id, index, 1, look.time_ms);
        const float length = (1.0f + 0.06f * s0) * shape.length;
        const render::MeshFlameQuads q = render::mesh_flame_geometry(camera, ship.position, ship.orientation,
                                                                     ship.scale, exhausts[j], radius, length, shape.width);
        if (!q.visible) continue;
        const float flicker = (1.0f + 0.08f * s1) * shape.intensity;
        if (streak && q.streak_alpha > 0.0f)
            render::mesh_renderer_draw_flame(s.meshes, s.command_buffer, s.pass, streak,
                                             flame_polygon(camera, q.streak, q.streak_depth), q.streak_alpha * flicker);
        if (disc && q.disc_alpha > 0.0f)
            render::mesh_renderer_draw_flame(s.meshes, s.command_buffer, s.pass, disc,
                                             flame_polygon(camera, q.disc, q.disc_depth), q.disc_alpha * flicker);
        render::mesh_renderer_count_flame(s.meshes, ship.afterburner);
    }
}

}  // namespace

bool begin_world_pass(const SceneDraw& s, bool keep_depth) {
    static std::int32_t slot = -1;
    perf::Scope scope(slot, "draw.mesh.begin_world_pass");
    if (!s.meshes || !s.pass || !s.target) return false;
    gpu::end_render_pass(s.pass);
    s.pass = nullptr;
    gpu::RenderPass* pass = render::mesh_renderer_begin_world_pass(s.meshes, s.command_buffer, s.target,
                                                                   s.target_width, s.target_height, keep_depth);
    if (!pass) {
        reopen_plain_pass(s);
        return false;
    }
    s.pass = pass;
    s.mesh_pass = true;
    apply_scene_clip(s);
    return true;
}

void end_world_pass(const SceneDraw& s) {
    if (!s.mesh_pass || !s.pass) return;
    gpu::end_render_pass(s.pass);
    reopen_plain_pass(s);
}

render::MeshCamera mesh_camera_for_view(const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                        const ViewProjection& projection, const CanvasFrame& frame) {
    render::MeshCamera c;
    const sim::Vector3 p = viewer.position;
    c.position[0] = p.x;
    c.position[1] = p.y;
    c.position[2] = p.z;
    for (int i = 0; i < 3; ++i) {
        c.right[i] = viewer.orientation.m[i];
        c.up[i] = viewer.orientation.m[3 + i];
        c.forward[i] = viewer.orientation.m[6 + i];
    }
    c.centre_x = (static_cast<float>(region.x1) + static_cast<float>(region.x2)) / 2.0f;
    c.centre_y = (static_cast<float>(region.y1) + static_cast<float>(region.y2)) / 2.0f;
    c.focal = projection.scale;
    c.pixel_aspect = 1.2f;
    c.near_plane = 1.0f;
    c.far_plane = 43240.0f;
    c.canvas_width = static_cast<float>(frame.canvas_width);
    c.canvas_x_offset = static_cast<float>((frame.canvas_width - 320) / 2);
    return c;
}

std::optional<sim::Vector3> system_sun_direction(const std::vector<sectors::SunsRecord>& suns) {
    for (const sectors::SunsRecord& sun : suns) {
        if (!render::is_sun_body_name(sun.body)) continue;
        const sim::Vector3 v{static_cast<float>(sun.x), static_cast<float>(sun.y), static_cast<float>(sun.z)};
        if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > 0.0f) return v;
    }
    return std::nullopt;
}

MeshShipLook mesh_ship_look_for(const SceneDraw& s, bool sun_lighting, bool palette, std::int32_t glow_setting,
                                const std::vector<sectors::SunsRecord>* suns, std::uint64_t time_ns) {
    MeshShipLook look;
    if (suns && sun_lighting) {
        if (const auto dir = system_sun_direction(*suns)) {
            look.sun_direction = *dir;
            look.sun_present = true;
        }
    }
    look.palette_look = palette && render::mesh_renderer_palette_look_ready(s.meshes);
    look.glow_mode = static_cast<std::int32_t>(render::mesh_glow_mode_from_setting(glow_setting));
    look.time_ms = time_ns / 1'000'000;
    return look;
}

render::MeshLightingUniforms mesh_ship_lighting(const MeshShipLook& look, const sim::Matrix3x3& orientation) {
    render::MeshLightingUniforms l = look.sun_present ? render::sun_ship_lighting(look.sun_direction, orientation)
                                                      : render::default_ship_lighting();
    l.material[2] = look.palette_look ? 1.0f : 0.0f;
    return l;
}

void draw_mesh_ships(const SceneDraw& s, const std::vector<MeshShip>& ships, const render::MeshCamera& camera,
                     const MeshShipLook& look) {
    if (!s.mesh_pass || !s.pass) return;
    std::vector<render::MeshTransformUniforms> transforms;
    std::vector<render::MeshLightingUniforms> lightings;
    transforms.reserve(ships.size());
    lightings.reserve(ships.size());
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "draw.mesh.opaque");
        for (const MeshShip& ship : ships) {
            transforms.push_back(render::make_mesh_transform_uniforms(
                render::mesh_object_to_clip(camera, ship.position, ship.orientation, ship.scale)));
            lightings.push_back(mesh_ship_lighting(look, ship.orientation));
            render::mesh_renderer_draw_model(s.meshes, s.command_buffer, s.pass, ship.model,
                                             static_cast<std::int32_t>(ship.detail_level), transforms.back(),
                                             lightings.back(), render::MeshMaterialPass::Opaque);
        }
    }
    std::vector<std::uint64_t> blended;
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "draw.mesh.blended");
        for (std::size_t i = 0; i < ships.size(); ++i)
            if (render::ship_model_gpu_has_blend(ships[i].model, static_cast<std::int32_t>(ships[i].detail_level)))
                blended.push_back(i);
        std::stable_sort(blended.begin(), blended.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return ships[a].view_depth > ships[b].view_depth; });
        for (const std::uint64_t i : blended)
            render::mesh_renderer_draw_model(s.meshes, s.command_buffer, s.pass, ships[i].model,
                                             static_cast<std::int32_t>(ships[i].detail_level), transforms[i],
                                             lightings[i], render::MeshMaterialPass::Blend);
    }
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "draw.mesh.flames");
        for (const MeshShip& ship : ships)
            if (ship.has_flames) draw_flames(s, ship, camera, look);
    }
    static std::int32_t counter = -1;
    if (perf::g_perf_enabled)
        perf::counter_set(counter, "draw.mesh_model_draws", static_cast<std::int64_t>(ships.size() + blended.size()));
}

float mesh_projected_size(const SceneDraw& s, const render::ShipModelGpu* model, float scale, float focal,
                          float view_depth) {
    if (!(view_depth > 0.0f)) return 0.0f;
    const float canvas = s.canvas_width > 0 ? static_cast<float>(s.canvas_width) : kClassicWidth;
    return render::ship_model_gpu_radius(model) * scale * focal / view_depth *
           (static_cast<float>(s.target_width) / canvas);
}

bool draw_mesh_ship_alone(const SceneDraw& s, MeshShip ship, const render::MeshCamera& camera,
                          const MeshShipLook& look, std::uint64_t lod_key) {
    if (!ship.model || !(ship.view_depth > 0.0f)) return false;
    const float size = mesh_projected_size(s, ship.model, ship.scale, camera.focal, ship.view_depth);
    const std::int32_t lod =
        render::mesh_renderer_choose_lod(s.meshes, lod_key, size, render::ship_model_gpu_lod_count(ship.model));
    if (!begin_world_pass(s, false)) return false;
    render::mesh_renderer_count_ship(s.meshes, lod);
    ship.detail_level = static_cast<std::uint32_t>(std::max(lod, 0));
    draw_mesh_ships(s, std::vector<MeshShip>{ship}, camera, look);
    end_world_pass(s);
    return true;
}

const render::ShipModelGpu* ship_mesh(const SceneDraw& s, render::ShipMeshMode mode, const EncounterHullGpu& hull,
                                      bool own_hull) {
    if (mode == render::ShipMeshMode::On) return own_hull_cutscene_model(s, mode, hull);
    if (mode == render::ShipMeshMode::Box && !own_hull) return render::mesh_renderer_synthetic_ship(s.meshes);
    return nullptr;
}

const render::ShipModelGpu* own_hull_cutscene_model(const SceneDraw& s, render::ShipMeshMode mode,
                                                    const EncounterHullGpu& hull) {
    if (!s.meshes || mode != render::ShipMeshMode::On) return nullptr;
    const ship_mods::ShipVariant* mod = hull.stats.variant;
    const bool stock = !mod || !mod->own_frames;
    const bool flag = mod && (mod->model_first || mod->model_flag);
    const render::ShipModelRequest request =
        render::ship_model_request(hull.stats.ship_class, stock, mod ? mod->key : std::string(), flag, mod ? mod->model : std::string());
    return render::mesh_renderer_model(s.meshes, request);
}

const render::ShipModelGpu* object_mesh(const SceneDraw& s, render::ShipMeshMode mode,
                                        render::MeshObjectScope scope, render::MeshObjectKind,
                                        const std::string& model_key) {
    if (!s.meshes || mode != render::ShipMeshMode::On || scope != render::MeshObjectScope::All || model_key.empty())
        return nullptr;
    render::ShipModelRequest request;
    request.fallback_key = model_key;
    return render::mesh_renderer_model(s.meshes, request);
}

}  // namespace voidhaul::screens
