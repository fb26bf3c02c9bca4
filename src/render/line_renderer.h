#pragma once

#include "render/gpu/gpu.h"
#include "render/gpu_owned.h"

// Textured thick lines and free four-cornered polygons, one per call, in coordinates
// normalised to the render target (0..1, origin top left, y down).
namespace voidhaul::render {

struct LineUniforms {
    float p0[2];
    float p1[2];
    float perp[2];
    float _pad[2];
};
static_assert(sizeof(LineUniforms) == 32);

struct PolyUniforms {
    float c0[2], c1[2], c2[2], c3[2];
};
static_assert(sizeof(PolyUniforms) == 32);

struct LineRenderer {
    gpu::Device* device = nullptr;
    OwnedPipeline line;
    OwnedPipeline poly;  // may be missing: polygons are then not drawn
};

LineRenderer* line_renderer_create(gpu::Device* device, gpu::TextureFormat target_format);
void line_renderer_destroy(LineRenderer* renderer);

// The line covers p0..p1 widened by ±perp (half the thickness along the unit normal).
void line_renderer_draw(LineRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x0, float y0, float x1, float y1, float perp_x, float perp_y);
// corners: c0, c1, c2, c3 as x, y pairs in strip order (c0 c1 the top edge, c2 under c0, c3 under c1).
void line_renderer_draw_poly(LineRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                             gpu::Texture* texture, gpu::Sampler* sampler, const float* corners);

}  // namespace voidhaul::render
