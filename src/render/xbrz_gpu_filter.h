#pragma once

#include <cstdint>

#include "render/gpu/gpu.h"

// xBRZ pixel-art scaling on the GPU: the low-resolution picture enlarged 2 to 5 times into an
// 8-bit RGBA target of that multiple of its size. Main thread.
namespace voidhaul::render {

struct XbrzGpuFilter {
    gpu::Device* device = nullptr;
    gpu::GraphicsPipeline* pipeline = nullptr;
    gpu::Sampler* sampler = nullptr;
};

struct XbrzVertexUniforms {
    float _textureSize[2];
};
struct XbrzFragUniforms {
    float _textureSize[2];
};

XbrzGpuFilter* xbrz_gpu_filter_create(gpu::Device* device);
void xbrz_gpu_filter_destroy(XbrzGpuFilter* filter);
// Draws the scaled picture over the whole target.
void xbrz_gpu_filter_apply(XbrzGpuFilter* filter, gpu::CommandBuffer* cb, gpu::Texture* source,
                           std::uint32_t source_width, std::uint32_t source_height, gpu::Texture* target,
                           std::uint32_t target_width, std::uint32_t target_height);

}  // namespace voidhaul::render
