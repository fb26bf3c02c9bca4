#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/gpu/gpu.h"

namespace voidhaul::test {

// Tests run on whatever Vulkan device the loader finds; on CI that is the software device.
// With the validation layer installed every test runs in debug mode and must stay silent.
class GpuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader unloads the software driver at instance destruction, which leak checkers
        // then report as a leak; keeping it loaded silences that.
        dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
        gpu::DeviceCreateInfo info;
        info.debug_mode = true;
        device = gpu::create_device(info);
        ASSERT_NE(device, nullptr) << gpu::last_error();
    }

    void TearDown() override {
        if (!device) return;
        gpu::wait_for_idle(device);
        EXPECT_EQ(gpu::device_stats(device).validation_messages, 0u);
        gpu::destroy_device(device);
    }

    gpu::Texture* make_texture(std::uint32_t w, std::uint32_t h, gpu::TextureUsage usage, std::uint32_t levels = 1,
                               gpu::TextureFormat format = gpu::TextureFormat::R8G8B8A8Unorm) {
        gpu::TextureCreateInfo info;
        info.format = format;
        info.usage = usage;
        info.width = w;
        info.height = h;
        info.num_levels = levels;
        gpu::Texture* t = gpu::create_texture(device, info);
        EXPECT_NE(t, nullptr) << gpu::last_error();
        return t;
    }

    // Uploads tightly packed RGBA bytes into one level and waits.
    void upload(gpu::Texture* t, std::uint32_t level, const std::vector<std::uint8_t>& rgba) {
        gpu::TransferBufferCreateInfo tbi{gpu::TransferBufferUsage::Upload, std::uint32_t(rgba.size())};
        gpu::TransferBuffer* tb = gpu::create_transfer_buffer(device, tbi);
        ASSERT_NE(tb, nullptr) << gpu::last_error();
        std::memcpy(gpu::map_transfer_buffer(device, tb, false), rgba.data(), rgba.size());
        gpu::unmap_transfer_buffer(device, tb);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
        gpu::upload_to_texture(copy, gpu::TextureTransferInfo{tb}, gpu::TextureRegion{t, level});
        gpu::end_copy_pass(copy);
        finish(cb);
        gpu::release_transfer_buffer(device, tb);
    }

    // Reads one level back as tightly packed 4-byte texels.
    std::vector<std::uint8_t> read(gpu::Texture* t, std::uint32_t level = 0) {
        std::uint32_t w = std::max(1u, gpu::texture_width(t) >> level);
        std::uint32_t h = std::max(1u, gpu::texture_height(t) >> level);
        gpu::TransferBufferCreateInfo tbi{gpu::TransferBufferUsage::Download, w * h * 4};
        gpu::TransferBuffer* tb = gpu::create_transfer_buffer(device, tbi);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
        gpu::download_from_texture(copy, gpu::TextureRegion{t, level}, gpu::TextureTransferInfo{tb});
        gpu::end_copy_pass(copy);
        finish(cb);
        std::vector<std::uint8_t> out(w * h * 4);
        std::memcpy(out.data(), gpu::map_transfer_buffer(device, tb, false), out.size());
        gpu::release_transfer_buffer(device, tb);
        return out;
    }

    void finish(gpu::CommandBuffer* cb) {
        gpu::Fence* fence = gpu::submit_and_acquire_fence(cb);
        ASSERT_NE(fence, nullptr) << gpu::last_error();
        EXPECT_TRUE(gpu::wait_for_fences(device, true, &fence, 1));
        gpu::release_fence(device, fence);
    }

    gpu::Shader* make_shader(const std::uint32_t* code, std::size_t bytes, gpu::ShaderStage stage,
                             std::uint32_t samplers, std::uint32_t uniforms) {
        gpu::ShaderCreateInfo info;
        info.code = code;
        info.code_size = bytes;
        info.stage = stage;
        info.num_samplers = samplers;
        info.num_uniform_buffers = uniforms;
        gpu::Shader* s = gpu::create_shader(device, info);
        EXPECT_NE(s, nullptr) << gpu::last_error();
        return s;
    }

    gpu::Sampler* nearest_sampler() {
        gpu::Sampler* s = gpu::create_sampler(device, gpu::SamplerCreateInfo{});
        EXPECT_NE(s, nullptr) << gpu::last_error();
        return s;
    }

    gpu::Device* device = nullptr;
};

inline std::uint32_t pixel(const std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = &rgba[(y * width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Tightly packed RGBA of w x h texels, each from f(x, y) as 0xRRGGBBAA.
template <typename F>
std::vector<std::uint8_t> picture(std::uint32_t w, std::uint32_t h, F f) {
    std::vector<std::uint8_t> out(w * h * 4);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint32_t c = f(x, y);
            std::uint8_t* p = &out[(y * w + x) * 4];
            p[0] = std::uint8_t(c >> 24);
            p[1] = std::uint8_t(c >> 16);
            p[2] = std::uint8_t(c >> 8);
            p[3] = std::uint8_t(c);
        }
    return out;
}

}  // namespace voidhaul::test
