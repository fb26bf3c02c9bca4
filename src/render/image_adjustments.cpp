#include "render/image_adjustments.h"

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
    auto* adjustments = new ImageAdjustments{device};
    if (!make_post_objects(device, shaders, target_format, "image_adjustments", &adjustments->pipeline,
                           &adjustments->sampler)) {
        delete adjustments;
        return nullptr;
    }
    return adjustments;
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
    draw.set_fragment_uniforms(frag);
    draw_post_pass(draw);
}

}  // namespace voidhaul::render
