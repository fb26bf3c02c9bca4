#include "render/mesh_renderer.h"

#include <algorithm>

namespace voidhaul::render {

float mesh_billboard_depth(float distance) {
    if (!(distance > 1.0f)) return 1.0f;
    if (distance >= 43240.0f) return 0.0f;
    const double d = 1.0000231272693634 / double(distance) - 0.000023127269363306275;
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

float mesh_sprite_world_radius(float width, float height, float distance, float projection_scale, float aspect) {
    if (!(distance > 0.0f) || !(projection_scale > 0.0f) || !(aspect > 0.0f)) return 0.0f;
    const float r = 0.5f * std::max(width, height / aspect) * (distance / projection_scale);
    return std::max(r, 0.0f);
}

// No mesh renderer can be made yet: the world pass is never active.
void mesh_renderer_draw_billboard(MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
                                  const QuadUniforms&) {}
void mesh_renderer_draw_line(MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
                             const WorldLineUniforms&) {}
void mesh_renderer_draw_polygon(MeshRenderer*, gpu::CommandBuffer*, gpu::RenderPass*, gpu::Texture*, gpu::Sampler*,
                                const WorldPolyUniforms&) {}

}  // namespace voidhaul::render
