#include "render/flat_pipeline.h"

#include "platform/logging/client_log.h"

namespace voidhaul::render {

OwnedShader flat_shader(gpu::Device* device, const FlatShaderSource& source) {
    // SPIR-V is the one form this build ships; a device without it takes the failure road.
    if (!(gpu::device_shader_formats(device) & gpu::kShaderFormatSpirv)) {
        gpu::set_error("the device accepts no shader format this build ships");
        return {};
    }
    gpu::ShaderCreateInfo info;
    info.code = source.spirv;
    info.code_size = source.bytes;
    info.entrypoint = "main";
    info.format = gpu::kShaderFormatSpirv;
    info.stage = source.stage;
    info.num_samplers = source.samplers;
    info.num_uniform_buffers = source.uniforms;
    return {device, gpu::create_shader(device, info)};
}

OwnedPipeline flat_pipeline(gpu::Device* device, const OwnedShader& vertex, const OwnedShader& fragment,
                            gpu::TextureFormat target_format) {
    if (!vertex || !fragment) return {};
    gpu::GraphicsPipelineCreateInfo info;
    info.vertex_shader = vertex.get();
    info.fragment_shader = fragment.get();
    info.primitive_type = gpu::PrimitiveType::TriangleStrip;
    info.num_color_targets = 1;
    info.color_targets[0].format = target_format;
    info.color_targets[0].blend = gpu::blend_alpha();
    return {device, gpu::create_graphics_pipeline(device, info)};
}

std::optional<FlatPipelines> make_flat_pipelines(gpu::Device* device, gpu::TextureFormat target_format,
                                                 const char* name, const FlatShaderSource& vertex,
                                                 const FlatShaderSource& fragment, const FlatShaderSource& second) {
    const OwnedShader vs = flat_shader(device, vertex);
    const OwnedShader fs = vs ? flat_shader(device, fragment) : OwnedShader{};
    if (!vs || !fs) {
        screens::log_message(screens::Warning, "render", "%s: failed to load shaders: %s", name, gpu::last_error());
        return std::nullopt;
    }
    FlatPipelines p;
    p.main = flat_pipeline(device, vs, fs, target_format);
    const std::string main_error = p.main ? "" : gpu::last_error();
    const OwnedShader other = flat_shader(device, second);
    const bool swaps_vertex = second.stage == gpu::ShaderStage::Vertex;
    p.second = flat_pipeline(device, swaps_vertex ? other : vs, swaps_vertex ? fs : other, target_format);
    if (!p.second) p.second_error = gpu::last_error();
    if (!p.main) {
        screens::log_message(screens::Warning, "render", "%s: failed to create pipeline: %s", name, main_error.c_str());
        return std::nullopt;
    }
    return p;
}

}  // namespace voidhaul::render
