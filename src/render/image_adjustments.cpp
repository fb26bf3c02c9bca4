#include "render/image_adjustments.h"

#include "platform/client_log.h"
#include "render/post_pass.h"
#include "shaders/fullscreen_vert.h"
#include "shaders/image_adjust_frag.h"

namespace voidhaul::render {

ImageAdjustmentsUniforms image_adjustments_uniforms(const ImageAdjustmentSettings& s) {
    return {s.color_space,
            s.enabled ? 1 : 0,
            s.color_profile,
            s.brightness,
            s.contrast,
            s.gamma,
            s.digital_contrast,
            s.black_level_color_r,
            s.black_level_color_g,
            s.black_level_color_b,
            s.black_level,
            s.saturation,
            s.color_temperature_kelvin,
            s.color_temperature_luma_preserve,
            s.red_gain,
            s.green_gain,
            s.blue_gain};
}

ImageAdjustments* image_adjustments_create(gpu::Device* device, gpu::TextureFormat target_format) {
    if (!device) return nullptr;
    const PostShaders shaders{shaders::kFullscreenVert, sizeof shaders::kFullscreenVert, 0,
                              shaders::kImageAdjustFrag, sizeof shaders::kImageAdjustFrag, 1, 1};
    PostPipelineFailure failure = PostPipelineFailure::None;
    gpu::GraphicsPipeline* pipeline = make_post_pipeline(device, shaders, target_format, &failure);
    if (!pipeline) {
        screens::log_message(screens::Warning, "render",
                             failure == PostPipelineFailure::Shaders ? "image_adjustments: failed to load shaders: %s"
                                                                     : "image_adjustments: failed to create pipeline: %s",
                             gpu::last_error());
        return nullptr;
    }
    gpu::Sampler* sampler = make_post_sampler(device, gpu::Filter::Nearest);
    if (!sampler) {
        screens::log_message(screens::Warning, "render", "image_adjustments: failed to create sampler: %s",
                             gpu::last_error());
        gpu::release_graphics_pipeline(device, pipeline);
        return nullptr;
    }
    return new ImageAdjustments{device, pipeline, sampler};
}

void image_adjustments_destroy(ImageAdjustments* adjustments) {
    if (!adjustments) return;
    gpu::release_sampler(adjustments->device, adjustments->sampler);
    gpu::release_graphics_pipeline(adjustments->device, adjustments->pipeline);
    delete adjustments;
}

void image_adjustments_apply(ImageAdjustments* adjustments, gpu::CommandBuffer* cb, gpu::Texture* source,
                             std::uint32_t width, std::uint32_t height, gpu::Texture* target,
                             const ImageAdjustmentSettings& settings) {
    if (!adjustments || !cb || !source || !target || width == 0 || height == 0) return;
    const ImageAdjustmentsUniforms frag = image_adjustments_uniforms(settings);
    PostDraw draw;
    draw.command_buffer = cb;
    draw.target = target;
    draw.viewport = {0, 0, std::int32_t(width), std::int32_t(height)};
    draw.pipeline = adjustments->pipeline;
    draw.source = source;
    draw.sampler = adjustments->sampler;
    draw.fragment_uniforms = &frag;
    draw.fragment_uniform_bytes = sizeof frag;
    draw_post_pass(draw);
}

}  // namespace voidhaul::render
