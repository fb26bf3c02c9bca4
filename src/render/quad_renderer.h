#pragma once

#include "render/gpu/gpu.h"
#include "render/gpu_owned.h"

// Textured quads: one rotated quad per call, plain or multiplied by a tint. Positions are
// normalised to the render target (0..1, origin top left, y down).
namespace voidhaul::render {

struct QuadTexRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

struct QuadTint {
    float r = 1, g = 1, b = 1, a = 1;
};

// Vertex uniform block of the quad shader (std140, 48 bytes); the mesh pass reuses it.
struct QuadUniforms {
    float ndcOrigin[2];
    float ndcSize[2];
    float rotationRadians;
    float aspect;
    float _pad[2];
    float texOrigin[2];
    float texSize[2];
};
static_assert(sizeof(QuadUniforms) == 48);

struct TintUniforms {
    float tint[4];
};

struct QuadRenderer {
    gpu::Device* device = nullptr;
    OwnedPipeline plain;
    OwnedPipeline tinted;  // may be missing: tinted quads then draw plain
};

QuadRenderer* quad_renderer_create(gpu::Device* device, gpu::TextureFormat target_format);
void quad_renderer_destroy(QuadRenderer* renderer);

void quad_renderer_draw(QuadRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x, float y, float width, float height, float rotation,
                        float aspect, QuadTexRect tex_rect);
void quad_renderer_draw_tinted(QuadRenderer* renderer, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                               gpu::Texture* texture, gpu::Sampler* sampler, float x, float y, float width,
                               float height, QuadTint tint, float rotation, float aspect, QuadTexRect tex_rect);

}  // namespace voidhaul::render
