#pragma once

#include "render/gpu/gpu.h"
#include "render/quad_renderer.h"

// The depth-tested world pass of the scene: billboards, lines and four-point polygons drawn
// with a view depth. Until ship meshes are drawn there is no renderer to create, so every
// draw here receives null and draws nothing; the screens then draw their effects flat.
namespace voidhaul::render {

struct MeshRenderer;

// The kind of a space effect drawn by the flight screen (0 to 17).
enum class WorldEffect : std::uint32_t {};

// Kinds 1 to 10 and 13 to 17 are drawn in the world pass; every other kind always flat.
inline bool world_effect_in_world_pass(WorldEffect kind) {
    const auto k = static_cast<std::uint32_t>(kind);
    return (k >= 1 && k <= 10) || (k >= 13 && k <= 17);
}

// std140 vertex uniform blocks of the world line and polygon shaders.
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

// Reverse depth of a billboard at a view distance: 1 at 1 or less, 0 at 43240 or more.
float mesh_billboard_depth(float distance);
// Half the larger of width and height / aspect, times distance / scale; 0 unless distance,
// scale and aspect are all positive.
float mesh_sprite_world_radius(float width, float height, float distance, float projection_scale, float aspect);

void mesh_renderer_draw_billboard(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                  gpu::Texture* texture, gpu::Sampler* sampler, const QuadUniforms& uniforms);
void mesh_renderer_draw_line(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                             gpu::Texture* texture, gpu::Sampler* sampler, const WorldLineUniforms& uniforms);
void mesh_renderer_draw_polygon(MeshRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                gpu::Texture* texture, gpu::Sampler* sampler, const WorldPolyUniforms& uniforms);

}  // namespace voidhaul::render
