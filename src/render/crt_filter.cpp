#include "render/crt_filter.h"

#include "platform/logging/client_log.h"
#include "render/post_pass.h"
#include "shaders/crt_dosbox_frag.h"
#include "shaders/crt_dosbox_vert.h"
#include "shaders/crt_hyllian_frag.h"
#include "shaders/fullscreen_vert.h"

namespace voidhaul::render {

namespace {

gpu::GraphicsPipeline* look_pipeline(gpu::Device* device, int mode, gpu::TextureFormat format) {
    const char* name = mode == 1 ? "DOSBox Staging" : "Hyllian";
    PostShaders shaders;
    if (mode == 1) {
        shaders = {shaders::kCrtDosboxVert, sizeof shaders::kCrtDosboxVert, 1,
                   shaders::kCrtDosboxFrag, sizeof shaders::kCrtDosboxFrag, 1, 1};
    } else {
        shaders = {shaders::kFullscreenVert, sizeof shaders::kFullscreenVert, 0,
                   shaders::kCrtHyllianFrag, sizeof shaders::kCrtHyllianFrag, 1, 1};
    }
    PostPipelineFailure failure = PostPipelineFailure::None;
    gpu::GraphicsPipeline* pipeline = make_post_pipeline(device, shaders, format, &failure);
    if (failure == PostPipelineFailure::Shaders)
        screens::log_message(screens::Warning, "render", "crt_filter: failed to load the %s shaders: %s", name,
                             gpu::last_error());
    else if (failure == PostPipelineFailure::Pipeline)
        screens::log_message(screens::Warning, "render", "crt_filter: failed to create the %s pipeline: %s", name,
                             gpu::last_error());
    return pipeline;
}

}  // namespace

CrtFilter* crt_filter_create(gpu::Device* device, gpu::Window* window, gpu::Filter filter) {
    if (!device || !window) return nullptr;
    return crt_filter_create_for_format(device, gpu::swapchain_texture_format(device, window), filter);
}

CrtFilter* crt_filter_create_for_format(gpu::Device* device, gpu::TextureFormat format, gpu::Filter filter) {
    if (!device) return nullptr;
    gpu::GraphicsPipeline* dosbox = look_pipeline(device, 1, format);
    gpu::GraphicsPipeline* hyllian = dosbox ? look_pipeline(device, 2, format) : nullptr;
    if (!dosbox || !hyllian) {
        gpu::release_graphics_pipeline(device, dosbox);
        return nullptr;
    }
    gpu::Sampler* sampler = make_post_sampler(device, filter);
    if (!sampler) {
        screens::log_message(screens::Warning, "render", "crt_filter: failed to create sampler: %s", gpu::last_error());
        gpu::release_graphics_pipeline(device, dosbox);
        gpu::release_graphics_pipeline(device, hyllian);
        return nullptr;
    }
    return new CrtFilter{device, dosbox, hyllian, sampler};
}

void crt_filter_destroy(CrtFilter* filter) {
    if (!filter) return;
    gpu::release_sampler(filter->device, filter->sampler);
    gpu::release_graphics_pipeline(filter->device, filter->dosbox);
    gpu::release_graphics_pipeline(filter->device, filter->hyllian);
    delete filter;
}

bool crt_filter_set_texture_filter(CrtFilter* filter, gpu::Filter texture_filter) {
    if (!filter) return false;
    gpu::Sampler* sampler = make_post_sampler(filter->device, texture_filter);
    if (!sampler) {
        screens::log_message(screens::Warning, "render", "crt_filter: failed to recreate sampler: %s", gpu::last_error());
        return false;
    }
    gpu::release_sampler(filter->device, filter->sampler);
    filter->sampler = sampler;
    return true;
}

VgaFragUniforms crt_dosbox_uniforms(std::uint32_t source_width, std::uint32_t source_height) {
    return {{float(source_width), float(source_height)},
            crt_filter_param_get(1, 0),
            crt_filter_param_get(1, 6),
            crt_filter_param_get(1, 7),
            crt_filter_param_get(1, 4),
            crt_filter_param_get(1, 5),
            crt_filter_param_get(1, 1),
            crt_filter_param_get(1, 2),
            crt_filter_param_get(1, 3)};
}

CRTUniforms crt_hyllian_uniforms(std::uint32_t source_width, std::uint32_t source_height, std::uint32_t width,
                                 std::uint32_t height) {
    float mask = crt_filter_param_get(2, 1);
    // A picture scaled up vertically more than 2.7 times gets a fainter mask.
    if (source_height > 0 && height > 0) {
        const float k = 2.7f / (float(height) / float(source_height));
        if (k < 1.0f) mask *= k;
    }
    return {{float(source_width), float(source_height)},
            {float(width), float(height)},
            crt_filter_param_get(2, 5),
            crt_filter_param_get(2, 6),
            crt_filter_param_get(2, 7),
            crt_filter_param_get(2, 4),
            crt_filter_param_get(2, 0),
            mask,
            crt_filter_param_get(2, 2),
            crt_filter_param_get(2, 3),
            crt_filter_param_get(2, 8),
            0.0f};
}

void crt_filter_apply(CrtFilter* filter, int mode, gpu::CommandBuffer* cb, gpu::Texture* source,
                      std::uint32_t source_width, std::uint32_t source_height, gpu::Texture* target, std::uint32_t x,
                      std::uint32_t y, std::uint32_t width, std::uint32_t height) {
    if (!filter || !cb || !source || !target || width == 0 || height == 0 || (mode != 1 && mode != 2)) return;
    PostDraw draw;
    draw.command_buffer = cb;
    draw.target = target;
    draw.load_op = gpu::LoadOp::Clear;
    draw.viewport = {std::int32_t(x), std::int32_t(y), std::int32_t(width), std::int32_t(height)};
    draw.source = source;
    draw.sampler = filter->sampler;
    if (mode == 2) {
        const CRTUniforms frag = crt_hyllian_uniforms(source_width, source_height, width, height);
        draw.pipeline = filter->hyllian;
        draw.set_fragment_uniforms(frag);
        draw_post_pass(draw);
        return;
    }
    const VgaVertexUniforms vert{{float(source_width), float(source_height)}, {float(width), float(height)}};
    const VgaFragUniforms frag = crt_dosbox_uniforms(source_width, source_height);
    draw.pipeline = filter->dosbox;
    draw.set_uniforms(vert, frag);
    draw_post_pass(draw);
}

}  // namespace voidhaul::render
