#pragma once

#include <cstdint>
#include <string>

#include "render/gpu/gpu.h"
#include "render/mesh/engine_flames.h"
#include "render/mesh/mesh_math.h"
#include "render/model/model_request.h"
#include "render/model/ship_model_gpu.h"
#include "render/quad_renderer.h"

// The 3D mesh pass: ship models with their materials and lighting, billboards, beams and
// four-point polygons at per-corner depths, and engine flames, depth-tested with reverse Z in
// the world pass. An optional layer over the 2D game: when anything here cannot be created,
// one line ending in "ships stay sprites" is logged and no renderer exists. Main thread only;
// every call takes a renderer that may be null (then it does nothing).
namespace voidhaul::render {

class ShipModelLibrary;

// The kind of a space effect drawn by the flight screen (0 to 17).
enum class WorldEffect : std::uint32_t {};

// Kinds 1 to 10 and 13 to 17 are drawn in the world pass; every other kind always flat.
inline bool world_effect_in_world_pass(WorldEffect kind) {
    const auto k = static_cast<std::uint32_t>(kind);
    return (k >= 1 && k <= 10) || (k >= 13 && k <= 17);
}

// Vertex uniform blocks of the world line and polygon shaders (std140). Positions are
// normalised to the whole canvas (0..1, y down), depths reverse Z.
struct WorldLineUniforms {
    float p0[2];
    float p1[2];
    float perp[2];
    float depths[2];
};
static_assert(sizeof(WorldLineUniforms) == 32);

struct WorldPolyUniforms {
    float c0[2], c1[2], c2[2], c3[2];
    float depths[4];
};
static_assert(sizeof(WorldPolyUniforms) == 48);

enum class MeshObjectKind : std::int32_t { Ship = 0, Base = 1, Missile = 2, Asteroid = 3, Debris = 4, Pod = 5 };
enum class MeshMaterialPass : std::int32_t { Opaque = 0, Blend = 1 };

struct MeshFrameStats {
    std::uint32_t ships = 0;
    std::uint32_t ships_lod[3] = {0, 0, 0};
    std::uint64_t triangles = 0;
    std::uint32_t models_loaded = 0;
    std::uint64_t model_bytes = 0;
    std::uint32_t flames_afterburner = 0;
    std::uint32_t flames_glow = 0;
    std::uint32_t bases = 0;
    std::uint32_t missiles = 0;
    std::uint32_t asteroids = 0;
    std::uint32_t debris = 0;
    std::uint32_t pods = 0;
};

using GamePalette = std::uint8_t[256][3];

// Made by mesh_renderer_create, freed by mesh_renderer_destroy; its GPU objects are released
// there and nowhere else.
struct MeshRenderer {
    gpu::Device* device = nullptr;
    std::int32_t depth_format = 0;  // 1 D32_FLOAT, 2 D24_UNORM, 3 D16_UNORM
    gpu::GraphicsPipeline* mesh_pipelines[4] = {};  // material pass x 2 + double-sided
    gpu::GraphicsPipeline* billboard_pipeline = nullptr;
    gpu::GraphicsPipeline* line_pipeline = nullptr;
    gpu::GraphicsPipeline* polygon_pipeline = nullptr;
    gpu::GraphicsPipeline* flame_pipeline = nullptr;
    gpu::Sampler* linear_sampler = nullptr;
    gpu::Sampler* model_sampler = nullptr;
    std::int32_t model_filter = 1;
    gpu::Texture* white_texture = nullptr;
    gpu::Texture* palette_lut = nullptr;
    gpu::Sampler* lut_sampler = nullptr;
    gpu::Texture* flame_textures[4] = {};  // ramp (0 cool, 1 warm) x 2 + part (0 streak, 1 disc)
    MeshFrameStats counters;
    MeshFrameStats stats;
    gpu::Texture* depth_texture = nullptr;
    std::int32_t depth_width = 0;
    std::int32_t depth_height = 0;
    ShipModelGpu* synthetic_ship = nullptr;
    ShipModelLibrary* library = nullptr;
};

// The model memory budget of the library the renderer owns: 256 MiB.
inline constexpr std::uint64_t kModelBudgetBytes = 268435456;

MeshRenderer* mesh_renderer_create(gpu::Device* device, gpu::TextureFormat colour_format,
                                   const std::string& model_folder, const GamePalette* palette);
void mesh_renderer_destroy(MeshRenderer* renderer);
// The MeshFilter setting: 0 Bilinear, 1 Trilinear, 2 to 5 Aniso2x to Aniso16x; others act as 1.
void mesh_renderer_set_model_filter(MeshRenderer* renderer, std::int32_t filter);
std::int32_t mesh_renderer_depth_format(const MeshRenderer* renderer);
bool mesh_renderer_palette_look_ready(const MeshRenderer* renderer);

void mesh_renderer_begin_frame(MeshRenderer* renderer);
MeshFrameStats mesh_renderer_stats(const MeshRenderer* renderer);
void mesh_renderer_count_ship(MeshRenderer* renderer, std::int32_t lod);
void mesh_renderer_count_object(MeshRenderer* renderer, MeshObjectKind kind);
void mesh_renderer_count_flame(MeshRenderer* renderer, bool afterburner);

ShipModelGpu* mesh_renderer_model(MeshRenderer* renderer, const ShipModelRequest& request);
ShipModelGpu* mesh_renderer_synthetic_ship(MeshRenderer* renderer);
std::int32_t mesh_renderer_choose_lod(MeshRenderer* renderer, std::uint64_t object_key, float projected_size,
                                      std::int32_t lod_count);

// Opens the world pass on the target (the picture drawn so far is kept); with `continue_pass`
// the depth of the frame's earlier world pass is kept too. Null when it cannot.
gpu::RenderPass* mesh_renderer_begin_world_pass(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::Texture* target,
                                                std::int32_t width, std::int32_t height, bool continue_pass);
void mesh_renderer_draw_model(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                              const ShipModelGpu* model, std::int32_t lod, const MeshTransformUniforms& transform,
                              const MeshLightingUniforms& lighting, MeshMaterialPass material_pass);
void mesh_renderer_draw_billboard(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                  gpu::Texture* texture, gpu::Sampler* sampler, const QuadUniforms& uniforms);
void mesh_renderer_draw_line(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                             gpu::Texture* texture, gpu::Sampler* sampler, const WorldLineUniforms& uniforms);
void mesh_renderer_draw_polygon(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                gpu::Texture* texture, gpu::Sampler* sampler, const WorldPolyUniforms& uniforms);
// Adds the (premultiplied) flame picture times the intensity; nothing at 0 or below.
void mesh_renderer_draw_flame(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                              gpu::Texture* texture, const WorldPolyUniforms& uniforms, float intensity);
gpu::Texture* mesh_renderer_flame_texture(MeshRenderer* renderer, MeshFlameRamp ramp, MeshFlamePart part);

}  // namespace voidhaul::render
