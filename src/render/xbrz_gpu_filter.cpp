#include "render/xbrz_gpu_filter.h"

#include "platform/client_log.h"
#include "render/post_pass.h"
#include "shaders/xbrz_frag.h"
#include "shaders/xbrz_vert.h"

namespace voidhaul::render {

XbrzGpuFilter* xbrz_gpu_filter_create(gpu::Device* device) {
    if (!device) return nullptr;
    const PostShaders shaders{shaders::kXbrzVert, sizeof shaders::kXbrzVert, 1,
                              shaders::kXbrzFrag, sizeof shaders::kXbrzFrag, 1, 1};
    PostPipelineFailure failure = PostPipelineFailure::None;
    gpu::GraphicsPipeline* pipeline =
        make_post_pipeline(device, shaders, gpu::TextureFormat::R8G8B8A8Unorm, &failure);
    if (!pipeline) {
        screens::log_message(screens::Warning, "render",
                             failure == PostPipelineFailure::Shaders ? "xbrz_gpu_filter: failed to load shaders: %s"
                                                                     : "xbrz_gpu_filter: failed to create pipeline: %s",
                             gpu::last_error());
        return nullptr;
    }
    gpu::Sampler* sampler = make_post_sampler(device, gpu::Filter::Nearest);
    if (!sampler) {
        screens::log_message(screens::Warning, "render", "xbrz_gpu_filter: failed to create sampler: %s",
                             gpu::last_error());
        gpu::release_graphics_pipeline(device, pipeline);
        return nullptr;
    }
    return new XbrzGpuFilter{device, pipeline, sampler};
}

void xbrz_gpu_filter_destroy(XbrzGpuFilter* filter) {
    if (!filter) return;
    gpu::release_sampler(filter->device, filter->sampler);
    gpu::release_graphics_pipeline(filter->device, filter->pipeline);
    delete filter;
}

void xbrz_gpu_filter_apply(XbrzGpuFilter* filter, gpu::CommandBuffer* cb, gpu::Texture* source,
                           std::uint32_t source_width, std::uint32_t source_height, gpu::Texture* target,
                           std::uint32_t target_width, std::uint32_t target_height) {
    if (!filter || !cb || !source || !target || target_width == 0 || target_height == 0) return;
    const XbrzVertexUniforms vert{{float(source_width), float(source_height)}};
    const XbrzFragUniforms frag{{float(source_width), float(source_height)}};
    PostDraw draw;
    draw.command_buffer = cb;
    draw.target = target;
    draw.viewport = {0, 0, std::int32_t(target_width), std::int32_t(target_height)};
    draw.pipeline = filter->pipeline;
    draw.source = source;
    draw.sampler = filter->sampler;
    draw.vertex_uniforms = &vert;
    draw.vertex_uniform_bytes = sizeof vert;
    draw.fragment_uniforms = &frag;
    draw.fragment_uniform_bytes = sizeof frag;
    draw_post_pass(draw);
}

}  // namespace voidhaul::render
