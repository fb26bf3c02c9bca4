#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "render/gpu/gpu.h"
#include "render/gpu_owned.h"

// Shared by the flat drawing objects: shader loading in the device's format and the
// four-vertex strip pipeline with alpha blending and no vertex buffers.
namespace voidhaul::render {

struct FlatShaderSource {
    const std::uint32_t* spirv = nullptr;
    std::size_t bytes = 0;
    gpu::ShaderStage stage = gpu::ShaderStage::Vertex;
    std::uint32_t samplers = 0;
    std::uint32_t uniforms = 0;
};

OwnedShader flat_shader(gpu::Device* device, const FlatShaderSource& source);
// Empty when either shader is.
OwnedPipeline flat_pipeline(gpu::Device* device, const OwnedShader& vertex, const OwnedShader& fragment,
                            gpu::TextureFormat target_format);

// A flat renderer's pipelines: the main one it cannot do without and a second it can.
struct FlatPipelines {
    OwnedPipeline main;
    OwnedPipeline second;      // may be empty
    std::string second_error;  // the GPU layer's error when it is
};

// Every flat renderer is made in this order: its vertex and fragment shaders (a failure is
// logged as "<name>: failed to load shaders: <error>" and gives nothing), the main pipeline of
// the two, then the second pipeline, in which `second` takes the place of the shader of its
// stage. Without the main pipeline it logs "<name>: failed to create pipeline: <error>" and
// gives nothing; a missing second pipeline is the caller's to report.
std::optional<FlatPipelines> make_flat_pipelines(gpu::Device* device, gpu::TextureFormat target_format,
                                                 const char* name, const FlatShaderSource& vertex,
                                                 const FlatShaderSource& fragment, const FlatShaderSource& second);

}  // namespace voidhaul::render
