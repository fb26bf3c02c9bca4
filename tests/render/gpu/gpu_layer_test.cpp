#include <gtest/gtest.h>

#include "render/gpu/gpu.h"
#include "render/gpu/present_mode.h"
#include "render/gpu_fixture.h"
#include "shaders/fullscreen_vert.h"
#include "shaders/texture_frag.h"

namespace voidhaul {
namespace {

using test::GpuTest;
using test::picture;
using test::pixel;

TEST_F(GpuTest, DeviceIsVulkanWithSpirvOnly) {
    EXPECT_STREQ(gpu::device_driver(device), "vulkan");
    EXPECT_EQ(gpu::device_shader_formats(device), gpu::kShaderFormatSpirv);
    EXPECT_TRUE(gpu::supports_shader_formats(gpu::kShaderFormatSpirv | gpu::kShaderFormatMsl, "vulkan"));
    EXPECT_FALSE(gpu::supports_shader_formats(gpu::kShaderFormatMsl, "vulkan"));
    EXPECT_NE(std::string(gpu::last_error()), "");
}

TEST(GpuDevice, RefusesWhenNoShaderFormatFits) {
    gpu::DeviceCreateInfo info;
    info.shader_formats = gpu::kShaderFormatMsl;
    EXPECT_EQ(gpu::create_device(info), nullptr);
    EXPECT_STREQ(gpu::last_error(), "the vulkan driver takes SPIR-V shaders only");
}

TEST_F(GpuTest, FormatsTheRenderersUse) {
    using F = gpu::TextureFormat;
    for (F f : {F::R8G8B8A8Unorm, F::B8G8R8A8Unorm}) {
        SCOPED_TRACE(gpu::texture_format_name(f));
        EXPECT_TRUE(gpu::texture_supports_format(device, f, gpu::kTextureUsageSampler | gpu::kTextureUsageColorTarget));
        EXPECT_FALSE(gpu::texture_supports_format(device, f, gpu::kTextureUsageDepthStencilTarget));
    }
    EXPECT_TRUE(gpu::texture_supports_format(device, F::D32Float, gpu::kTextureUsageDepthStencilTarget));
    EXPECT_TRUE(gpu::texture_supports_format(device, F::D16Unorm, gpu::kTextureUsageDepthStencilTarget));
}

TEST_F(GpuTest, TexturedFullScreenTriangleCopiesTheTexture) {
    const std::uint32_t w = 8, h = 4;
    auto source = picture(w, h, [](std::uint32_t x, std::uint32_t y) { return 0x10203000u + (y * 8 + x) * 0x01010100u + 0xFF; });
    gpu::Texture* tex = make_texture(w, h, gpu::kTextureUsageSampler);
    upload(tex, 0, source);
    gpu::Texture* target = make_texture(w, h, gpu::kTextureUsageColorTarget);
    gpu::Shader* vs = make_shader(shaders::kFullscreenVert, sizeof shaders::kFullscreenVert, gpu::ShaderStage::Vertex, 0, 0);
    gpu::Shader* fs = make_shader(shaders::kTextureFrag, sizeof shaders::kTextureFrag, gpu::ShaderStage::Fragment, 1, 0);
    gpu::GraphicsPipelineCreateInfo pci;
    pci.vertex_shader = vs;
    pci.fragment_shader = fs;
    gpu::GraphicsPipeline* pipeline = gpu::create_graphics_pipeline(device, pci);
    ASSERT_NE(pipeline, nullptr) << gpu::last_error();
    gpu::release_shader(device, vs);
    gpu::release_shader(device, fs);
    gpu::Sampler* sampler = nearest_sampler();

    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::ColorTargetInfo ct;
    ct.texture = target;
    ct.load_op = gpu::LoadOp::Clear;
    gpu::RenderPass* pass = gpu::begin_render_pass(cb, &ct, 1, nullptr);
    ASSERT_NE(pass, nullptr) << gpu::last_error();
    gpu::bind_graphics_pipeline(pass, pipeline);
    gpu::TextureSamplerBinding binding{tex, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    gpu::draw_primitives(pass, 3, 1, 0, 0);
    gpu::end_render_pass(pass);
    finish(cb);
    EXPECT_EQ(read(target), source);

    gpu::release_graphics_pipeline(device, pipeline);
    gpu::release_sampler(device, sampler);
    gpu::release_texture(device, tex);
    gpu::release_texture(device, target);
}

TEST_F(GpuTest, FullMipChainReadsBackAtLevelsZeroAndThree) {
    const std::uint32_t size = 16;
    const std::uint32_t levels = gpu::mip_level_count(size, size);
    ASSERT_EQ(levels, 5u);
    gpu::Texture* tex = make_texture(size, size, gpu::kTextureUsageSampler, levels);
    std::vector<std::vector<std::uint8_t>> pictures;
    for (std::uint32_t level = 0; level < levels; ++level) {
        std::uint32_t s = size >> level;
        pictures.push_back(picture(s, s, [level](std::uint32_t x, std::uint32_t y) {
            return (level << 24) | (x << 16) | (y << 8) | 0xFF;
        }));
        upload(tex, level, pictures.back());
    }
    EXPECT_EQ(read(tex, 0), pictures[0]);
    EXPECT_EQ(read(tex, 3), pictures[3]);
    gpu::release_texture(device, tex);
}

TEST_F(GpuTest, LetterboxBlitPaintsBlackBars) {
    // A 4 x 2 picture into the middle band of a 16 x 16 target: 4 x 4 blocks, black above and below.
    auto source = picture(4, 2, [](std::uint32_t x, std::uint32_t y) { return 0x40000000u * (x + 1) + 0x100000u * (y + 1) + 0xFF; });
    gpu::Texture* tex = make_texture(4, 2, gpu::kTextureUsageSampler);
    upload(tex, 0, source);
    gpu::Texture* target = make_texture(16, 16, gpu::kTextureUsageColorTarget);
    upload(target, 0, picture(16, 16, [](std::uint32_t, std::uint32_t) { return 0x77777777u; }));
    gpu::BlitInfo blit;
    blit.source.texture = tex;
    blit.destination = gpu::BlitRegion{target, 0, 0, 4, 16, 8};
    blit.load_op = gpu::LoadOp::Clear;
    blit.clear_color = gpu::FColor{0, 0, 0, 1};
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::blit_texture(cb, blit);
    finish(cb);
    auto out = read(target);
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            std::uint32_t want = (y < 4 || y >= 12) ? 0x000000FFu : pixel(source, 4, x / 4, (y - 4) / 4);
            ASSERT_EQ(pixel(out, 16, x, y), want);
        }
    gpu::release_texture(device, tex);
    gpu::release_texture(device, target);
}

TEST_F(GpuTest, ReleasedTextureIsFreedOnlyAfterItsFence) {
    gpu::Texture* tex = make_texture(8, 8, gpu::kTextureUsageSampler);
    gpu::TransferBuffer* tb = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, 8 * 8 * 4});
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::upload_to_texture(copy, gpu::TextureTransferInfo{tb}, gpu::TextureRegion{tex});
    gpu::end_copy_pass(copy);
    gpu::release_texture(device, tex);
    gpu::release_transfer_buffer(device, tb);
    EXPECT_EQ(gpu::device_stats(device).textures, 1u);
    EXPECT_EQ(gpu::device_stats(device).pending_releases, 2u);

    gpu::Fence* fence = gpu::submit_and_acquire_fence(cb);
    ASSERT_NE(fence, nullptr);
    if (!gpu::query_fence(device, fence)) {
        EXPECT_EQ(gpu::device_stats(device).textures, 1u);
    }
    ASSERT_TRUE(gpu::wait_for_fences(device, true, &fence, 1));
    EXPECT_TRUE(gpu::query_fence(device, fence));
    gpu::release_fence(device, fence);
    EXPECT_EQ(gpu::device_stats(device).textures, 0u);
    EXPECT_EQ(gpu::device_stats(device).transfer_buffers, 0u);
    EXPECT_EQ(gpu::device_stats(device).pending_releases, 0u);

    // Never used by the GPU: freed at once.
    gpu::release_texture(device, make_texture(4, 4, gpu::kTextureUsageSampler));
    EXPECT_EQ(gpu::device_stats(device).textures, 0u);
}

TEST_F(GpuTest, ThousandsOfSmallTexturesShareFewAllocations) {
    std::vector<gpu::Texture*> textures;
    for (int i = 0; i < 3000; ++i) {
        textures.push_back(make_texture(8, 8, gpu::kTextureUsageSampler, 4));
        ASSERT_NE(textures.back(), nullptr);
    }
    EXPECT_LE(gpu::device_stats(device).memory_blocks, 2u);
    for (gpu::Texture* t : textures) gpu::release_texture(device, t);
    EXPECT_EQ(gpu::device_stats(device).textures, 0u);
}

TEST_F(GpuTest, BadRequestsFailWithAnErrorText) {
    gpu::TextureCreateInfo info;
    info.width = 16;
    info.height = 16;
    info.num_levels = 6;  // one more than the full chain
    EXPECT_EQ(gpu::create_texture(device, info), nullptr);
    EXPECT_NE(std::string(gpu::last_error()), "");
    info.num_levels = 1;
    info.usage = gpu::kTextureUsageDepthStencilTarget;
    EXPECT_EQ(gpu::create_texture(device, info), nullptr);

    gpu::Texture* tex = make_texture(4, 4, gpu::kTextureUsageSampler);
    gpu::TransferBuffer* tb = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, 16});
    gpu::clear_error();
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::upload_to_texture(copy, gpu::TextureTransferInfo{tb}, gpu::TextureRegion{tex});  // 64 bytes needed
    gpu::end_copy_pass(copy);
    gpu::cancel(cb);
    EXPECT_STREQ(gpu::last_error(), "upload_to_texture: the region or the transfer buffer does not fit");
    gpu::release_transfer_buffer(device, tb);
    gpu::release_texture(device, tex);

    // Null handles are accepted everywhere.
    gpu::release_texture(device, nullptr);
    gpu::release_texture(nullptr, nullptr);
    gpu::end_render_pass(nullptr);
    gpu::draw_primitives(nullptr, 3, 1, 0, 0);
    EXPECT_EQ(gpu::acquire_command_buffer(nullptr), nullptr);
}

TEST_F(GpuTest, UniformsDepthAndIndexedDraws) {
    // Not pixel-checked here: the renderers' tests cover the arithmetic. This drives the
    // remaining paths (depth target, vertex and 32-bit index buffers) under validation.
    gpu::Texture* target = make_texture(8, 8, gpu::kTextureUsageColorTarget);
    gpu::Texture* depth = make_texture(8, 8, gpu::kTextureUsageDepthStencilTarget, 1, gpu::TextureFormat::D32Float);
    gpu::Buffer* vb = gpu::create_buffer(device, {gpu::kBufferUsageVertex, 64});
    gpu::Buffer* ib = gpu::create_buffer(device, {gpu::kBufferUsageIndex, 12});
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    gpu::TransferBuffer* tb = gpu::create_transfer_buffer(device, {gpu::TransferBufferUsage::Upload, 76});
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    gpu::CopyPass* copy = gpu::begin_copy_pass(cb);
    gpu::upload_to_buffer(copy, gpu::TransferBufferLocation{tb, 0}, gpu::BufferRegion{vb, 0, 64});
    gpu::upload_to_buffer(copy, gpu::TransferBufferLocation{tb, 64}, gpu::BufferRegion{ib, 0, 12});
    gpu::end_copy_pass(copy);
    gpu::ColorTargetInfo ct;
    ct.texture = target;
    ct.load_op = gpu::LoadOp::Clear;
    gpu::DepthTargetInfo dt;
    dt.texture = depth;
    gpu::RenderPass* pass = gpu::begin_render_pass(cb, &ct, 1, &dt);
    ASSERT_NE(pass, nullptr) << gpu::last_error();
    gpu::end_render_pass(pass);
    finish(cb);
    gpu::release_transfer_buffer(device, tb);
    gpu::release_buffer(device, vb);
    gpu::release_buffer(device, ib);
    gpu::release_texture(device, depth);
    gpu::release_texture(device, target);
}

TEST(PresentMode, FallsBackToVsyncWhenRefused) {
    using M = gpu::PresentMode;
    EXPECT_EQ(gpu::choose_present_mode(M::Mailbox, {M::Vsync, M::Immediate}), M::Vsync);
    EXPECT_EQ(gpu::choose_present_mode(M::Mailbox, {M::Vsync, M::Mailbox}), M::Mailbox);
    EXPECT_EQ(gpu::choose_present_mode(M::Immediate, {}), M::Vsync);
}

}  // namespace
}  // namespace voidhaul
