#pragma once

#include <cstdint>

#include "render/gpu/gpu.h"

// Colour grading ("COLOR GRADING" in the settings window): the picture as a CRT of a chosen
// phosphor set would show it on a display of a chosen colour space. Main thread.
namespace voidhaul::render {

struct ImageAdjustments {
    gpu::Device* device = nullptr;
    gpu::GraphicsPipeline* pipeline = nullptr;
    gpu::Sampler* sampler = nullptr;
};

struct ImageAdjustmentSettings {
    std::int32_t color_space = 0;  // 0 sRGB ... 6 Rec.2020; unknown values are sRGB
    bool enabled = true;
    std::int32_t color_profile = 0;  // the tube's phosphors: 0 none ... 5 Trinitron
    float brightness = 50;
    float contrast = 50;
    float gamma = 0;
    float digital_contrast = 0;
    float black_level_color_r = 0;
    float black_level_color_g = 0;
    float black_level_color_b = 0;
    float black_level = 0;
    float saturation = 0;
    float color_temperature_kelvin = 6600;
    float color_temperature_luma_preserve = 0;
    float red_gain = 1;
    float green_gain = 1;
    float blue_gain = 1;
};

struct ImageAdjustmentsUniforms {
    std::int32_t colorSpace;
    std::int32_t enableAdjustments;
    std::int32_t colorProfile;
    float brightness;
    float contrast;
    float gamma;
    float digitalContrast;
    float blackLevelColorR;
    float blackLevelColorG;
    float blackLevelColorB;
    float blackLevel;
    float saturation;
    float colorTemperatureKelvin;
    float colorTemperatureLumaPreserve;
    float redGain;
    float greenGain;
    float blueGain;
};
static_assert(sizeof(ImageAdjustmentsUniforms) == 68);

ImageAdjustmentsUniforms image_adjustments_uniforms(const ImageAdjustmentSettings& settings);

ImageAdjustments* image_adjustments_create(gpu::Device* device, gpu::TextureFormat target_format);
void image_adjustments_destroy(ImageAdjustments* adjustments);
// Draws the graded picture over the target, which has the source's size.
void image_adjustments_apply(ImageAdjustments* adjustments, gpu::CommandBuffer* cb, gpu::Texture* source,
                             std::uint32_t width, std::uint32_t height, gpu::Texture* target,
                             const ImageAdjustmentSettings& settings);

}  // namespace voidhaul::render
