#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/cockpit_views.h"
#include "formats/tables/sectors.h"
#include "render/mesh_modes.h"
#include "render/mesh_renderer.h"
#include "render/scene_draw.h"
#include "screens/canvas_frame.h"
#include "screens/scene/records.h"
#include "screens/cameras/view_projection.h"
#include "sim/world/game_object.h"

// The depth-tested 3D world pass of a flight frame: opening and closing it on the scene
// target, the mesh camera of a view, the look of the models, and the drawing of a list of
// models in three passes (opaque, blended far to near, additive flames). It never breaks the
// frame: without a renderer, pass or depth target the 2D pass stays open and callers draw
// sprites.
namespace voidhaul::screens {

// One model to draw.
struct MeshShip {
    std::uint32_t id = 0;  // a ship's object id; 0 for other kinds (seeds the flame shimmer)
    sim::Vector3 position;
    sim::Matrix3x3 orientation;
    const render::ShipModelGpu* model = nullptr;
    std::uint32_t detail_level = 0;
    float scale = 1.0f;
    float view_depth = 0.0f;  // sort key of the blended pass
    bool afterburner = false;
    float throttle = 0.0f;
    bool has_flames = false;
    std::uint32_t flame_ramp = 0;
    std::uint32_t kind = 0;  // 0 ship, 1 base, 2 missile, 3 rock, 4 debris, 5 pod
};

struct MeshShipLook {
    sim::Vector3 sun_direction;
    bool sun_present = false;
    bool palette_look = false;
    std::int32_t glow_mode = 0;
    std::uint64_t time_ms = 0;
};

bool begin_world_pass(const SceneDraw& scene, bool keep_depth);
void end_world_pass(const SceneDraw& scene);

render::MeshCamera mesh_camera_for_view(const sim::GameObject& viewer, const cockpit::HudRegion& region,
                                        const ViewProjection& projection, const CanvasFrame& frame);
std::optional<sim::Vector3> system_sun_direction(const std::vector<sectors::SunsRecord>& suns);
MeshShipLook mesh_ship_look_for(const SceneDraw& scene, bool sun_lighting, bool palette, std::int32_t glow_setting,
                                const std::vector<sectors::SunsRecord>* suns, std::uint64_t time_ns);
render::MeshLightingUniforms mesh_ship_lighting(const MeshShipLook& look, const sim::Matrix3x3& orientation);
void draw_mesh_ships(const SceneDraw& scene, const std::vector<MeshShip>& ships, const render::MeshCamera& camera,
                     const MeshShipLook& look);
bool draw_mesh_ship_alone(const SceneDraw& scene, MeshShip ship, const render::MeshCamera& camera,
                          const MeshShipLook& look, std::uint64_t lod_key);
const render::ShipModelGpu* own_hull_cutscene_model(const SceneDraw& scene, render::ShipMeshMode mode,
                                                    const EncounterHullGpu& hull);

// The model of a named world object ("ROCK_ASTROID1"): mode On, scope All, a renderer and a key.
const render::ShipModelGpu* object_mesh(const SceneDraw& scene, render::ShipMeshMode mode,
                                        render::MeshObjectScope scope, render::MeshObjectKind kind,
                                        const std::string& model_key);
// The model of a hull; Box gives the synthetic ship except for the own hull.
const render::ShipModelGpu* ship_mesh(const SceneDraw& scene, render::ShipMeshMode mode, const EncounterHullGpu& hull,
                                      bool own_hull);

// Projected size in target pixels of a model at a view depth.
float mesh_projected_size(const SceneDraw& scene, const render::ShipModelGpu* model, float scale, float focal,
                          float view_depth);

}  // namespace voidhaul::screens
