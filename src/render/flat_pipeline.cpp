#include "render/flat_pipeline.h"

namespace voidhaul::render {

gpu::Shader* flat_shader(gpu::Device* device, const std::uint32_t* spirv, std::size_t bytes, gpu::ShaderStage stage,
                         std::uint32_t samplers, std::uint32_t uniforms) {
    // SPIR-V is the one form this build ships; a device without it takes the failure road.
    if (!(gpu::device_shader_formats(device) & gpu::kShaderFormatSpirv)) {
        gpu::set_error("the device accepts no shader format this build ships");
        return nullptr;
    }
    gpu::ShaderCreateInfo info;
    info.code = spirv;
    info.code_size = bytes;
    info.entrypoint = "main";
    info.format = gpu::kShaderFormatSpirv;
    info.stage = stage;
    info.num_samplers = samplers;
    info.num_uniform_buffers = uniforms;
    return gpu::create_shader(device, info);
}

gpu::GraphicsPipeline* flat_pipeline(gpu::Device* device, gpu::Shader* vertex, gpu::Shader* fragment,
                                     gpu::TextureFormat target_format) {
    if (!vertex || !fragment) return nullptr;
    gpu::GraphicsPipelineCreateInfo info;
    info.vertex_shader = vertex;
    info.fragment_shader = fragment;
    info.primitive_type = gpu::PrimitiveType::TriangleStrip;
    info.num_color_targets = 1;
    info.color_targets[0].format = target_format;
    info.color_targets[0].blend = gpu::blend_alpha();
    return gpu::create_graphics_pipeline(device, info);
}

}  // namespace voidhaul::render
