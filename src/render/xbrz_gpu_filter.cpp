#include "render/xbrz_gpu_filter.h"

#include "render/post_pass.h"
#include "shaders/xbrz_frag.h"
#include "shaders/xbrz_vert.h"

namespace voidhaul::render {

XbrzGpuFilter* xbrz_gpu_filter_create(gpu::Device* device) {
    if (!device) return nullptr;
    const PostShaders shaders{shaders::kXbrzVert, sizeof shaders::kXbrzVert, 1,
                              shaders::kXbrzFrag, sizeof shaders::kXbrzFrag, 1, 1};
    auto* filter = new XbrzGpuFilter{device};
    if (!make_post_objects(device, shaders, gpu::TextureFormat::R8G8B8A8Unorm, "xbrz_gpu_filter", &filter->pipeline,
                           &filter->sampler)) {
        delete filter;
        return nullptr;
    }
    return filter;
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
    draw.set_uniforms(vert, frag);
    draw_post_pass(draw);
}

}  // namespace voidhaul::render
