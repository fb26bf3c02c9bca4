#pragma once

#include <cstddef>
#include <cstdint>

#include "render/gpu/gpu.h"

// What the full-screen post passes share: a pipeline that draws one triangle without vertex
// buffers and without blending into one colour target, a clamped sampler, and the draw itself.
namespace voidhaul::render {

struct PostShaders {
    const std::uint32_t* vertex = nullptr;
    std::size_t vertex_bytes = 0;
    std::uint32_t vertex_uniforms = 0;
    const std::uint32_t* fragment = nullptr;
    std::size_t fragment_bytes = 0;
    std::uint32_t fragment_samplers = 1;
    std::uint32_t fragment_uniforms = 1;
};

enum class PostPipelineFailure { None, Shaders, Pipeline };

// Null with the failing step in *failure (the error text in gpu::last_error()).
gpu::GraphicsPipeline* make_post_pipeline(gpu::Device* device, const PostShaders& shaders, gpu::TextureFormat format,
                                          PostPipelineFailure* failure);
// Clamp-to-edge on every axis, no anisotropy, level 0 only; mipmaps follow the filter.
gpu::Sampler* make_post_sampler(gpu::Device* device, gpu::Filter filter);

// Pipeline and nearest sampler of a one-look pass; on failure logs "<component>: failed to load
// shaders: ...", "... create pipeline: ..." or "... create sampler: ..." and makes nothing.
bool make_post_objects(gpu::Device* device, const PostShaders& shaders, gpu::TextureFormat format,
                       const char* component, gpu::GraphicsPipeline** pipeline, gpu::Sampler** sampler);

struct PostDraw {
    gpu::CommandBuffer* command_buffer = nullptr;
    gpu::Texture* target = nullptr;
    gpu::LoadOp load_op = gpu::LoadOp::DontCare;  // Clear paints the target black first
    gpu::Rect viewport;                             // also the scissor
    gpu::GraphicsPipeline* pipeline = nullptr;
    gpu::Texture* source = nullptr;
    gpu::Sampler* sampler = nullptr;
    const void* vertex_uniforms = nullptr;
    std::uint32_t vertex_uniform_bytes = 0;
    const void* fragment_uniforms = nullptr;
    std::uint32_t fragment_uniform_bytes = 0;

    template <typename F>
    void set_fragment_uniforms(const F& fragment) {
        fragment_uniforms = &fragment;
        fragment_uniform_bytes = sizeof(F);
    }
    template <typename V, typename F>
    void set_uniforms(const V& vertex, const F& fragment) {
        vertex_uniforms = &vertex;
        vertex_uniform_bytes = sizeof(V);
        set_fragment_uniforms(fragment);
    }
};
// One render pass on the target drawing the full-screen triangle; nothing when it cannot begin.
void draw_post_pass(const PostDraw& draw);

}  // namespace voidhaul::render
