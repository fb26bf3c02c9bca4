#pragma once

#include <cstddef>
#include <cstdint>

#include "render/gpu/gpu.h"

// Shared by the flat drawing objects: shader loading in the device's format and the
// four-vertex strip pipeline with alpha blending and no vertex buffers.
namespace voidhaul::render {

gpu::Shader* flat_shader(gpu::Device* device, const std::uint32_t* spirv, std::size_t bytes, gpu::ShaderStage stage,
                         std::uint32_t samplers, std::uint32_t uniforms);
gpu::GraphicsPipeline* flat_pipeline(gpu::Device* device, gpu::Shader* vertex, gpu::Shader* fragment,
                                     gpu::TextureFormat target_format);

}  // namespace voidhaul::render
