#pragma once

#include <cstdint>

#include "input/crt_filter_params.h"
#include "render/gpu/gpu.h"

// The CRT filter: the last image pass of a frame, drawing the finished picture into the
// window's image with the look of a cathode-ray tube. Mode 1 "DOSBox Staging", mode 2
// "Hyllian"; 0 is off (the frame is blitted instead). Its parameters live in
// crt_filter_params.h. Main thread.
namespace voidhaul::render {

struct CrtFilter {
    gpu::Device* device = nullptr;
    gpu::GraphicsPipeline* dosbox = nullptr;
    gpu::GraphicsPipeline* hyllian = nullptr;
    gpu::Sampler* sampler = nullptr;
};

struct VgaVertexUniforms {
    float inputSize[2];
    float outputSize[2];
};
static_assert(sizeof(VgaVertexUniforms) == 16);

struct VgaFragUniforms {
    float inputSize[2];
    float phosphorLayout;
    float scanlineStrengthMin;
    float scanlineStrengthMax;
    float colorBoostEven;
    float colorBoostOdd;
    float maskStrength;
    float gammaInput;
    float gammaOutput;
};
static_assert(sizeof(VgaFragUniforms) == 40);

struct CRTUniforms {
    float srcSize[2];
    float dstSize[2];
    float scanlines;
    float beamMin;
    float beamMax;
    float colorBoost;
    float phosphorLayout;
    float maskIntensity;
    float inputGamma;
    float outputGamma;
    float antiRinging;
    float _pad;
};
static_assert(sizeof(CRTUniforms) == 56);

// Pipelines for the window's swapchain format; null for a null device or window.
CrtFilter* crt_filter_create(gpu::Device* device, gpu::Window* window, gpu::Filter filter);
// The same for any colour target format (offscreen targets, tests).
CrtFilter* crt_filter_create_for_format(gpu::Device* device, gpu::TextureFormat format, gpu::Filter filter);
void crt_filter_destroy(CrtFilter* filter);
// Replaces the sampler; on failure the old one stays and the answer is false.
bool crt_filter_set_texture_filter(CrtFilter* filter, gpu::Filter texture_filter);
// Draws the source into (x, y, width, height) of the target and clears the rest to black.
void crt_filter_apply(CrtFilter* filter, int mode, gpu::CommandBuffer* cb, gpu::Texture* source,
                      std::uint32_t source_width, std::uint32_t source_height, gpu::Texture* target, std::uint32_t x,
                      std::uint32_t y, std::uint32_t width, std::uint32_t height);

// The uniform blocks of one frame from the live parameters.
VgaFragUniforms crt_dosbox_uniforms(std::uint32_t source_width, std::uint32_t source_height);
CRTUniforms crt_hyllian_uniforms(std::uint32_t source_width, std::uint32_t source_height, std::uint32_t width,
                                 std::uint32_t height);

}  // namespace voidhaul::render
