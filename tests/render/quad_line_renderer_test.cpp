#include <gtest/gtest.h>

#include <functional>

#include "render/gpu_fixture.h"
#include "render/line_renderer.h"
#include "render/quad_renderer.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using test::picture;
using test::pixel;

constexpr std::uint32_t kClear = 0x000000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class FlatRendererTest : public test::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (!device) return;
        quads = render::quad_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        lines = render::line_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm);
        ASSERT_NE(quads, nullptr);
        ASSERT_NE(lines, nullptr);
        sampler = nearest_sampler();
        white = make_texture(1, 1, gpu::kTextureUsageSampler);
        upload(white, 0, picture(1, 1, [](std::uint32_t, std::uint32_t) { return kWhite; }));
    }
    void TearDown() override {
        render::quad_renderer_destroy(quads);
        render::line_renderer_destroy(lines);
        gpu::release_sampler(device, sampler);
        gpu::release_texture(device, white);
        GpuTest::TearDown();
    }

    // Clears a w x h target to opaque black, runs draw inside one pass, reads it back.
    std::vector<std::uint8_t> render_to(std::uint32_t w, std::uint32_t h,
                                        const std::function<void(gpu::CommandBuffer*, gpu::RenderPass*)>& draw) {
        gpu::Texture* target = make_texture(w, h, gpu::kTextureUsageColorTarget);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::ColorTargetInfo ct;
        ct.texture = target;
        ct.load_op = gpu::LoadOp::Clear;
        ct.clear_color = gpu::FColor{0, 0, 0, 1};
        gpu::RenderPass* pass = gpu::begin_render_pass(cb, &ct, 1, nullptr);
        draw(cb, pass);
        gpu::end_render_pass(pass);
        finish(cb);
        auto out = read(target);
        gpu::release_texture(device, target);
        return out;
    }

    // Pixels of colour c lie exactly inside [x0, x1) x [y0, y1); all others are the clear colour.
    static void expect_rect(const std::vector<std::uint8_t>& rgba, std::uint32_t w, std::uint32_t h, std::uint32_t x0,
                            std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, std::uint32_t c) {
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x) {
                bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                ASSERT_EQ(pixel(rgba, w, x, y), inside ? c : kClear) << "at " << x << "," << y;
            }
    }

    render::QuadRenderer* quads = nullptr;
    render::LineRenderer* lines = nullptr;
    gpu::Sampler* sampler = nullptr;
    gpu::Texture* white = nullptr;
};

TEST_F(FlatRendererTest, QuadCoversItsRectangle) {
    auto out = render_to(64, 32, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::quad_renderer_draw(quads, cb, pass, white, sampler, 0.25f, 0.5f, 0.5f, 0.25f, 0.0f, 2.0f, {});
    });
    expect_rect(out, 64, 32, 16, 16, 48, 24, kWhite);
}

TEST_F(FlatRendererTest, TintMultipliesAndWhiteTintDrawsPlain) {
    struct Case {
        render::QuadTint tint;
        std::uint32_t want;
    } cases[] = {
        {{1, 1, 1, 1}, kWhite},
        {{1, 0, 0.2f, 1}, 0xFF0033FFu},
        {{0, 1, 0, 1}, 0x00FF00FFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tint.r << " " << c.tint.g << " " << c.tint.b);
        auto out = render_to(16, 16, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::quad_renderer_draw_tinted(quads, cb, pass, white, sampler, 0, 0, 0.5f, 0.5f, c.tint, 0, 1, {});
        });
        expect_rect(out, 16, 16, 0, 0, 8, 8, c.want);
    }
    // Alpha below 1 blends over the black target: 0.999 of white.
    auto out = render_to(4, 4, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::quad_renderer_draw_tinted(quads, cb, pass, white, sampler, 0, 0, 1, 1, {1, 1, 1, 0.5f}, 0, 1, {});
    });
    EXPECT_EQ(pixel(out, 4, 1, 1), 0x808080FFu);
}

TEST_F(FlatRendererTest, TextureRectangleSamplesItsPart) {
    gpu::Texture* strip = make_texture(4, 1, gpu::kTextureUsageSampler);
    const std::uint32_t colours[] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu};
    upload(strip, 0, picture(4, 1, [&](std::uint32_t x, std::uint32_t) { return colours[x]; }));
    auto out = render_to(8, 8, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::quad_renderer_draw(quads, cb, pass, strip, sampler, 0, 0, 1, 1, 0, 1, {0.25f, 0, 0.5f, 1});
    });
    expect_rect(out, 8, 8, 0, 0, 8, 8, colours[1]);
    gpu::release_texture(device, strip);
}

TEST_F(FlatRendererTest, RotatedQuadStaysSquareOnAWideTarget) {
    // 0.1 x 0.16 of a 160 x 100 target is 16 x 16 pixels; a quarter turn keeps it there.
    const float half_pi = 1.5707963f;
    for (float aspect : {1.6f}) {
        auto out = render_to(160, 100, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::quad_renderer_draw(quads, cb, pass, white, sampler, 0.45f, 0.42f, 0.1f, 0.16f, half_pi, aspect, {});
        });
        expect_rect(out, 160, 100, 72, 42, 88, 58, kWhite);
    }
    // Without rotation the aspect changes nothing.
    for (float aspect : {1.0f, 1.6f, 3.0f}) {
        SCOPED_TRACE(aspect);
        auto out = render_to(160, 100, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::quad_renderer_draw(quads, cb, pass, white, sampler, 0.45f, 0.42f, 0.1f, 0.16f, 0, aspect, {});
        });
        expect_rect(out, 160, 100, 72, 42, 88, 58, kWhite);
    }
}

TEST_F(FlatRendererTest, LineCoversTheRowsOfItsThickness) {
    // (0.1, 0.5) to (0.9, 0.5) with perpendicular (0, 0.01): y from 0.49 to 0.51, rows 49 and 50 of 100.
    auto out = render_to(100, 100, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::line_renderer_draw(lines, cb, pass, white, sampler, 0.1f, 0.5f, 0.9f, 0.5f, 0, 0.01f);
    });
    expect_rect(out, 100, 100, 10, 49, 90, 51, kWhite);
}

TEST_F(FlatRendererTest, PolygonFollowsItsCorners) {
    const float corners[8] = {0.25f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f};
    auto out = render_to(16, 16, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::line_renderer_draw_poly(lines, cb, pass, white, sampler, corners);
    });
    expect_rect(out, 16, 16, 4, 4, 12, 12, kWhite);
}

TEST_F(FlatRendererTest, MissingArgumentsDrawNothing) {
    auto out = render_to(8, 8, [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::line_renderer_draw_poly(lines, cb, pass, white, sampler, nullptr);
        render::quad_renderer_draw(quads, cb, pass, nullptr, sampler, 0, 0, 1, 1, 0, 1, {});
        render::quad_renderer_draw(quads, cb, pass, white, nullptr, 0, 0, 1, 1, 0, 1, {});
        render::quad_renderer_draw(nullptr, cb, pass, white, sampler, 0, 0, 1, 1, 0, 1, {});
        render::line_renderer_draw(lines, nullptr, pass, white, sampler, 0, 0, 1, 1, 0, 1);
    });
    expect_rect(out, 8, 8, 0, 0, 0, 0, kWhite);
    render::quad_renderer_destroy(nullptr);
    render::line_renderer_destroy(nullptr);
    EXPECT_EQ(render::quad_renderer_create(nullptr, gpu::TextureFormat::R8G8B8A8Unorm), nullptr);
}

TEST_F(FlatRendererTest, PipelineFailureIsLoggedAndGivesNull) {
    test::LogCapture log;
    // No pipeline can be built for a target without a format.
    EXPECT_EQ(render::quad_renderer_create(device, gpu::TextureFormat::Invalid), nullptr);
    EXPECT_TRUE(log.contains("quad_renderer: failed to create pipeline: "));
}

}  // namespace
}  // namespace voidhaul
