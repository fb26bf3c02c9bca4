#include <gtest/gtest.h>

#include "fixtures/glb_builder.h"
#include "render/mesh/mesh_scene_fixture.h"
#include "render/model/ship_model_library.h"
#include "support/log_capture.h"

namespace voidhaul {
namespace {

using test::kBackground;
using test::kTargetHeight;
using test::kTargetWidth;

const render::GamePalette& grey_palette() {
    static render::GamePalette p;
    for (int i = 0; i < 256; ++i) p[i][0] = p[i][1] = p[i][2] = std::uint8_t(i);
    return p;
}

class MeshRendererTest : public test::MeshPassTest {};

TEST_F(MeshRendererTest, ReadyLineNamesTheDepthFormat) {
    test::LogCapture log;
    ASSERT_NE(make_renderer(&grey_palette()), nullptr);
    EXPECT_TRUE(log.contains("ship meshes: mesh pass ready on vulkan, depth target D32_FLOAT, reverse Z"));
    EXPECT_EQ(render::mesh_renderer_depth_format(renderer), 1);
    EXPECT_TRUE(render::mesh_renderer_palette_look_ready(renderer));
    for (gpu::Texture* t : renderer->flame_textures) EXPECT_NE(t, nullptr);
    EXPECT_NE(render::mesh_renderer_synthetic_ship(renderer), nullptr);
    EXPECT_EQ(render::mesh_renderer_flame_texture(renderer, render::MeshFlameRamp::Hot, render::MeshFlamePart::Disc),
              renderer->flame_textures[3]);
    EXPECT_EQ(render::mesh_renderer_flame_texture(renderer, static_cast<render::MeshFlameRamp>(5),
                                                  render::MeshFlamePart::Streak),
              renderer->flame_textures[0]);
    render::mesh_renderer_destroy(renderer);
    renderer = nullptr;
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, 0u);
    EXPECT_EQ(gpu::device_stats(device).buffers, 0u);
}

TEST_F(MeshRendererTest, AnInjectedD32RefusalFallsBackToD24) {
    test::LogCapture log;
    gpu::inject_fault(gpu::FaultPoint::TextureSupportsFormat, 1, 1, "refused");
    ASSERT_NE(make_renderer(), nullptr);
    EXPECT_TRUE(log.contains("ship meshes: mesh pass ready on vulkan, depth target D24_UNORM, reverse Z"));
    EXPECT_EQ(render::mesh_renderer_depth_format(renderer), 2);
    EXPECT_FALSE(render::mesh_renderer_palette_look_ready(renderer));  // no palette given
    // The pass works on the fallback format.
    clear_target();
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        const render::MeshCamera cam = camera();
        const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, {0, 0, 3}, test::turned(0.6f, -0.4f), 1);
        render::mesh_renderer_draw_model(renderer, cb, pass, renderer->synthetic_ship, 0,
                                         render::make_mesh_transform_uniforms(m), render::default_ship_lighting(),
                                         render::MeshMaterialPass::Opaque);
    });
    EXPECT_NE(test::pixel(picture(), kTargetWidth, 160, 100), kBackground);
}

TEST_F(MeshRendererTest, CreationFailuresLeaveShipsAsSprites) {
    {
        test::LogCapture log;
        gpu::inject_fault_always(gpu::FaultPoint::TextureSupportsFormat, "refused");
        EXPECT_EQ(make_renderer(), nullptr);
        EXPECT_TRUE(log.contains("ship meshes: the vulkan device offers no depth target format; ships stay sprites"));
        gpu::reset_fault_injection();
    }
    {
        test::LogCapture log;
        gpu::inject_fault_always(gpu::FaultPoint::CreateTexture, "no memory for textures");
        EXPECT_EQ(make_renderer(), nullptr);
        EXPECT_TRUE(log.contains("ship meshes: the stand-in ship, its texture or its sampler could not be created (no "
                                 "memory for textures); ships stay sprites"));
        gpu::reset_fault_injection();
    }
    {
        // The white texture made, the stand-in ship's upload refused.
        test::LogCapture log;
        gpu::inject_fault(gpu::FaultPoint::CreateTransferBuffer, 6, 1, "staging refused");
        EXPECT_EQ(make_renderer(), nullptr);
        EXPECT_TRUE(log.contains("could not be created (staging refused); ships stay sprites"));
        gpu::reset_fault_injection();
    }
    gpu::wait_for_idle(device);
    EXPECT_EQ(gpu::device_stats(device).textures, 0u);
    EXPECT_EQ(gpu::device_stats(device).buffers, 0u);
    EXPECT_EQ(render::mesh_renderer_create(nullptr, gpu::TextureFormat::R8G8B8A8Unorm, "", nullptr), nullptr);
}

TEST_F(MeshRendererTest, ModelFilter) {
    ASSERT_NE(make_renderer(), nullptr);
    test::LogCapture log;
    render::mesh_renderer_set_model_filter(renderer, 9);  // acts as 1, the filter in place
    EXPECT_TRUE(log.lines().empty());
    render::mesh_renderer_set_model_filter(renderer, 3);
    EXPECT_TRUE(log.contains("mesh filter applied: Aniso4x"));
    EXPECT_EQ(renderer->model_filter, 3);
    render::mesh_renderer_set_model_filter(renderer, 0);
    EXPECT_TRUE(log.contains("mesh filter applied: Bilinear"));
}

TEST_F(MeshRendererTest, FrameStatistics) {
    ASSERT_NE(make_renderer(), nullptr);
    for (int lod : {0, 2, 5}) render::mesh_renderer_count_ship(renderer, lod);
    render::mesh_renderer_count_object(renderer, render::MeshObjectKind::Base);
    render::mesh_renderer_count_object(renderer, render::MeshObjectKind::Pod);
    render::mesh_renderer_count_object(renderer, render::MeshObjectKind::Ship);  // not counted
    render::mesh_renderer_count_flame(renderer, true);
    render::mesh_renderer_count_flame(renderer, false);
    render::mesh_renderer_count_flame(renderer, false);
    EXPECT_EQ(render::mesh_renderer_stats(renderer).ships, 0u);  // only after the next frame start
    render::mesh_renderer_begin_frame(renderer);
    const render::MeshFrameStats s = render::mesh_renderer_stats(renderer);
    EXPECT_EQ(s.ships, 3u);
    EXPECT_EQ(s.ships_lod[0], 1u);
    EXPECT_EQ(s.ships_lod[1], 0u);
    EXPECT_EQ(s.ships_lod[2], 1u);
    EXPECT_EQ(s.bases, 1u);
    EXPECT_EQ(s.pods, 1u);
    EXPECT_EQ(s.flames_afterburner, 1u);
    EXPECT_EQ(s.flames_glow, 2u);
    EXPECT_EQ(s.models_loaded, 0u);
    render::mesh_renderer_begin_frame(renderer);
    EXPECT_EQ(render::mesh_renderer_stats(renderer).ships, 0u);
    // Without a renderer everything answers nothing.
    render::mesh_renderer_count_ship(nullptr, 0);
    EXPECT_EQ(render::mesh_renderer_stats(nullptr).ships, 0u);
    EXPECT_EQ(render::mesh_renderer_model(nullptr, {}), nullptr);
    EXPECT_EQ(render::mesh_renderer_choose_lod(nullptr, 1, 100, 3), 0);
    EXPECT_EQ(render::mesh_renderer_depth_format(nullptr), 0);
}

TEST_F(MeshRendererTest, WorldPassDepthTarget) {
    ASSERT_NE(make_renderer(), nullptr);
    clear_target();
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    // A continued pass needs the depth of an earlier one of the same size.
    EXPECT_EQ(render::mesh_renderer_begin_world_pass(renderer, cb, target, kTargetWidth, kTargetHeight, true), nullptr);
    EXPECT_EQ(renderer->depth_texture, nullptr);
    gpu::RenderPass* pass = render::mesh_renderer_begin_world_pass(renderer, cb, target, kTargetWidth, kTargetHeight, false);
    ASSERT_NE(pass, nullptr);
    gpu::end_render_pass(pass);
    EXPECT_EQ(render::mesh_renderer_begin_world_pass(renderer, cb, target, 100, 100, true), nullptr);
    EXPECT_EQ(render::mesh_renderer_begin_world_pass(renderer, cb, target, 0, 100, false), nullptr);
    pass = render::mesh_renderer_begin_world_pass(renderer, cb, target, kTargetWidth, kTargetHeight, true);
    ASSERT_NE(pass, nullptr);
    gpu::end_render_pass(pass);
    finish(cb);
}

TEST_F(MeshRendererTest, ADepthTargetThatCannotBeMadeIsToldOnce) {
    ASSERT_NE(make_renderer(), nullptr);
    clear_target();
    test::LogCapture log;
    gpu::inject_fault_always(gpu::FaultPoint::CreateTexture, "no depth");
    gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
    EXPECT_EQ(render::mesh_renderer_begin_world_pass(renderer, cb, target, 64, 64, false), nullptr);
    EXPECT_EQ(render::mesh_renderer_begin_world_pass(renderer, cb, target, 64, 64, false), nullptr);
    gpu::cancel(cb);
    int told = 0;
    for (const std::string& line : log.lines())
        told += line.find("ship meshes: the depth target could not be created (no depth); ships stay sprites") !=
                        std::string::npos
                    ? 1
                    : 0;
    EXPECT_EQ(told, 1);
}

// The synthetic ship covers exactly the pixels a CPU rasterisation of its front faces gives,
// in their lit colours; pixels within a pixel of an outline may go either way.
TEST_F(MeshRendererTest, SyntheticShipCoversTheExpectedPixels) {
    ASSERT_NE(make_renderer(), nullptr);
    clear_target();
    const render::MeshCamera cam = camera();
    const sim::Matrix3x3 orient = test::turned(0.9f, -0.5f);
    const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, {0.2f, 0.1f, 2.5f}, orient, 1.2f);
    const render::MeshLightingUniforms light = render::default_ship_lighting();
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::mesh_renderer_draw_model(renderer, cb, pass, renderer->synthetic_ship, 0,
                                         render::make_mesh_transform_uniforms(m), light, render::MeshMaterialPass::Opaque);
    });
    const float white[4] = {1, 1, 1, 1};
    const auto ref = test::reference_pixels(render::build_synthetic_ship_mesh(), m, light, white);
    const test::Comparison c = test::compare(picture(), ref, 2.0f);
    EXPECT_GT(c.covered, 3000);
    EXPECT_GT(c.certain, 60000);
    EXPECT_EQ(c.wrong_coverage, 0);
    EXPECT_EQ(c.wrong_colour, 0);
    render::mesh_renderer_begin_frame(renderer);
    EXPECT_EQ(render::mesh_renderer_stats(renderer).triangles, 16u);
}

render::ShipModel read_case(const std::string& name) {
    for (const auto& c : fixtures::good_glb_cases())
        if (c.name == name) {
            std::string error;
            auto model = render::read_ship_model(c.bytes, &error, render::library_model_limits());
            EXPECT_TRUE(model) << error;
            if (model) return *model;
        }
    ADD_FAILURE() << "no case " << name;
    return {};
}

// One exhaust's flame through the calling order the flight screen follows.
void draw_flames(render::MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                 const render::MeshCamera& cam, const sim::Vector3& position, const sim::Matrix3x3& orient,
                 float scale, const render::ShipModelGpu* model, float brightness) {
    const render::MeshFlameShape shape = render::mesh_flame_shape(render::MeshGlowMode::Original, true, 1);
    ASSERT_TRUE(shape.visible);
    gpu::Texture* streak = render::mesh_renderer_flame_texture(r, render::MeshFlameRamp::Hot, render::MeshFlamePart::Streak);
    gpu::Texture* disc = render::mesh_renderer_flame_texture(r, render::MeshFlameRamp::Hot, render::MeshFlamePart::Disc);
    for (const render::ModelExhaust& e : render::ship_model_gpu_exhausts(model)) {
        const render::MeshFlameQuads q = render::mesh_flame_geometry(
            cam, position, orient, scale, e, render::ship_model_gpu_radius(model), shape.length, shape.width);
        if (!q.visible) continue;
        const auto block = [&](const float (*corners)[2], const float* depths) {
            render::WorldPolyUniforms u{};
            float* out[4] = {u.c0, u.c1, u.c2, u.c3};
            for (int i = 0; i < 4; ++i) {
                out[i][0] = (corners[i][0] + cam.canvas_x_offset) / 320.0f;
                out[i][1] = corners[i][1] / 200.0f;
                u.depths[i] = render::mesh_billboard_depth(depths[i]);
            }
            return u;
        };
        if (q.streak_alpha > 0)
            render::mesh_renderer_draw_flame(r, cb, pass, streak, block(q.streak, q.streak_depth),
                                             q.streak_alpha * shape.intensity * brightness);
        if (q.disc_alpha > 0)
            render::mesh_renderer_draw_flame(r, cb, pass, disc, block(q.disc, q.disc_depth),
                                             q.disc_alpha * shape.intensity * brightness);
        render::mesh_renderer_count_flame(r, true);
    }
}

// A model read from a .glb fixture covers its expected pixels, and its exhaust's flame adds
// light beside the hull; a flame of intensity 0 adds nothing.
TEST_F(MeshRendererTest, FixtureModelWithAFlame) {
    ASSERT_NE(make_renderer(), nullptr);
    const render::ShipModel model = read_case("exhausts and a hard point");
    ASSERT_EQ(model.exhausts.size(), 2u);
    render::ShipModelGpu* gpu_model = upload(model);
    ASSERT_NE(gpu_model, nullptr);
    const render::MeshCamera cam = camera();
    // The nose to the right of the picture, seen from the side: the flames run to the left.
    const sim::Matrix3x3 orient = test::orientation({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    const sim::Vector3 position{0.5f, 0, 4};
    const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, position, orient, 1);
    const render::MeshLightingUniforms light = render::default_ship_lighting();
    for (float brightness : {0.0f, 1.0f}) {
        SCOPED_TRACE(brightness);
        clear_target();
        world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::mesh_renderer_draw_model(renderer, cb, pass, gpu_model, 0, render::make_mesh_transform_uniforms(m),
                                             light, render::MeshMaterialPass::Opaque);
            draw_flames(renderer, cb, pass, cam, position, orient, 1, gpu_model, brightness);
        });
        const std::vector<std::uint8_t> rgba = picture();
        const float white[4] = {1, 1, 1, 1};
        const auto ref = test::reference_pixels(model.lods[0].mesh, m, light, white);
        // Compare the hull only where no flame can reach: outside the flames' boxes.
        std::vector<test::ReferencePixel> hull_only = ref;
        for (const render::ModelExhaust& e : model.exhausts) {
            const render::MeshFlameQuads f =
                render::mesh_flame_geometry(cam, position, orient, 1, e, model.bounds.radius, 1, 1);
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const auto* quad : {f.streak, f.disc})
                for (int i = 0; i < 4; ++i) {
                    x0 = std::min(x0, quad[i][0]);
                    x1 = std::max(x1, quad[i][0]);
                    y0 = std::min(y0, quad[i][1]);
                    y1 = std::max(y1, quad[i][1]);
                }
            for (std::uint32_t y = 0; y < kTargetHeight; ++y)
                for (std::uint32_t x = 0; x < kTargetWidth; ++x)
                    if (x + 2 >= x0 && x <= x1 + 2 && y + 2 >= y0 && y <= y1 + 2)
                        hull_only[y * kTargetWidth + x].certain = false;
        }
        const test::Comparison c = test::compare(rgba, hull_only, 2.0f);
        EXPECT_GT(c.covered, 1000);
        EXPECT_EQ(c.wrong_coverage, 0);
        EXPECT_EQ(c.wrong_colour, 0);

        // Halfway along the first exhaust's streak, clear of the hull.
        const render::MeshFlameQuads q = render::mesh_flame_geometry(cam, position, orient, 1, model.exhausts[0],
                                                                     model.bounds.radius, 1, 1);
        ASSERT_TRUE(q.visible);
        EXPECT_FLOAT_EQ(q.streak_alpha, 1.0f);
        const float fx = (q.streak[0][0] + q.streak[1][0] + q.streak[2][0] + q.streak[3][0]) / 4;
        const float fy = (q.streak[0][1] + q.streak[1][1] + q.streak[2][1] + q.streak[3][1]) / 4;
        ASSERT_FALSE(ref[std::uint32_t(fy) * kTargetWidth + std::uint32_t(fx)].covered);
        const std::uint32_t flame = test::pixel(rgba, kTargetWidth, std::uint32_t(fx), std::uint32_t(fy));
        if (brightness == 0) {
            EXPECT_EQ(flame, kBackground);
        } else {
            EXPECT_GT(flame >> 24, (kBackground >> 24) + 100u);  // a warm flame adds much red
            EXPECT_EQ(flame & 0xFF, kBackground & 0xFF);  // alpha stays the picture's
        }
    }
    render::mesh_renderer_begin_frame(renderer);
    EXPECT_EQ(render::mesh_renderer_stats(renderer).flames_afterburner, 4u);
    render::ship_model_gpu_destroy(renderer, gpu_model);
}

// Two triangles side by side, the left opaque red, the right blending at half alpha.
render::ShipModel opaque_and_blend() {
    fixtures::GlbBuilder b;
    b.material({{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}});
    b.material({{"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 1, 0, 0.5}}}}});
    const int left = b.positions({{-1.2f, -0.5f, 0}, {-0.2f, -0.5f, 0}, {-0.7f, 0.5f, 0}});
    const int right = b.positions({{0.2f, -0.5f, 0}, {1.2f, -0.5f, 0}, {0.7f, 0.5f, 0}});
    b.mesh({fixtures::GlbBuilder::primitive(right, -1, 1), fixtures::GlbBuilder::primitive(left, -1, 0)});
    b.node({{"mesh", 0}});
    b.scene({0});
    std::string error;
    auto model = render::read_ship_model(b.build(), &error, render::library_model_limits());
    EXPECT_TRUE(model) << error;
    return model ? *model : render::ShipModel{};
}

TEST_F(MeshRendererTest, ABlendRangeDrawsInTheBlendPassOnly) {
    ASSERT_NE(make_renderer(), nullptr);
    const render::ShipModel model = opaque_and_blend();
    render::ShipModelGpu* g = upload(model);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(render::ship_model_gpu_has_blend(g, -1));
    EXPECT_TRUE(render::ship_model_gpu_has_blend(g, 0));
    EXPECT_FALSE(render::ship_model_gpu_has_blend(g, 1));
    const render::MeshCamera cam = camera();
    const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, {0, 0, 3}, test::facing_camera(), 1);
    const auto centre = [&](float gx, float gy) {
        float c[4];
        render::mesh_transform_point(m, -gx, 0, gy, c);  // glTF (x, y, 0) is model (-x, 0, y)
        const render::MeshCanvasPoint p = render::mesh_canvas_point(c);
        return std::pair<std::uint32_t, std::uint32_t>{std::uint32_t(p.x), std::uint32_t(p.y)};
    };
    const auto [lx, ly] = centre(-0.7f, -0.15f);
    const auto [rx, ry] = centre(0.7f, -0.15f);
    ASSERT_LT(lx, rx);
    for (render::MeshMaterialPass which : {render::MeshMaterialPass::Opaque, render::MeshMaterialPass::Blend}) {
        SCOPED_TRACE(int(which));
        clear_target();
        world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::mesh_renderer_draw_model(renderer, cb, pass, g, 0, render::make_mesh_transform_uniforms(m),
                                             render::default_ship_lighting(), which);
        });
        const std::vector<std::uint8_t> rgba = picture();
        const std::uint32_t left = test::pixel(rgba, kTargetWidth, lx, ly);
        const std::uint32_t right = test::pixel(rgba, kTargetWidth, rx, ry);
        // The faces look at the camera: model +y; lit by ambient plus the key light.
        const float light = 0.22f + 0.85f * 0.3504559f;
        if (which == render::MeshMaterialPass::Opaque) {
            EXPECT_NEAR(double(left >> 24), 255.0 * light, 1.5);
            EXPECT_EQ((left >> 8) & 0xFF, 0u);
            EXPECT_EQ(left & 0xFF, 255u);  // opaque: alpha 1
            EXPECT_EQ(right, kBackground);
        } else {
            EXPECT_EQ(left, kBackground);
            EXPECT_NEAR(double((right >> 16) & 0xFF), 0.5 * 255.0 * light + 0.5 * 0x20, 1.5);
            EXPECT_NEAR(double(right >> 24), 0.5 * 0x10, 1.5);
        }
    }
    // A range whose material lies beyond the list is never drawn.
    g->lods[0].ranges[0].material = 7;
    g->lods[0].ranges[1].material = -1;
    clear_target();
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        for (auto which : {render::MeshMaterialPass::Opaque, render::MeshMaterialPass::Blend})
            render::mesh_renderer_draw_model(renderer, cb, pass, g, 0, render::make_mesh_transform_uniforms(m),
                                             render::default_ship_lighting(), which);
    });
    const std::vector<std::uint8_t> none = picture();
    EXPECT_EQ(test::pixel(none, kTargetWidth, lx, ly), kBackground);
    EXPECT_EQ(test::pixel(none, kTargetWidth, rx, ry), kBackground);
    render::ship_model_gpu_destroy(renderer, g);
}

// Billboards, beams and polygons are depth-tested against the meshes drawn before them.
TEST_F(MeshRendererTest, FlatPicturesAreDepthTested) {
    ASSERT_NE(make_renderer(), nullptr);
    const render::MeshCamera cam = camera();
    const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, {0, 0, 5}, test::turned(0.3f, -0.3f), 2);
    const render::QuadUniforms far{{0.4f, 0.4f}, {0.2f, 0.2f}, 0, 1.6f, {render::mesh_billboard_depth(50), 0}, {0, 0}, {1, 1}};
    render::QuadUniforms near = far;
    near._pad[0] = render::mesh_billboard_depth(2);
    for (const render::QuadUniforms* quad : {&far, static_cast<const render::QuadUniforms*>(&near)}) {
        clear_target();
        world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            render::mesh_renderer_draw_model(renderer, cb, pass, renderer->synthetic_ship, 0,
                                             render::make_mesh_transform_uniforms(m), render::default_ship_lighting(),
                                             render::MeshMaterialPass::Opaque);
            render::mesh_renderer_draw_billboard(renderer, cb, pass, renderer->white_texture, renderer->linear_sampler, *quad);
        });
        const std::uint32_t centre = test::pixel(picture(), kTargetWidth, 160, 100);
        if (quad == &far)
            EXPECT_NE(centre, 0xFFFFFFFFu);  // behind the ship
        else
            EXPECT_EQ(centre, 0xFFFFFFFFu);
    }
    // A polygon and a line far away show only beside the ship, in the continued pass.
    clear_target();
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::mesh_renderer_draw_model(renderer, cb, pass, renderer->synthetic_ship, 0,
                                         render::make_mesh_transform_uniforms(m), render::default_ship_lighting(),
                                         render::MeshMaterialPass::Opaque);
    });
    world_pass(
        [&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
            const float d = render::mesh_billboard_depth(100);
            const render::WorldPolyUniforms poly{{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {d, d, d, d}};
            render::mesh_renderer_draw_polygon(renderer, cb, pass, renderer->white_texture, renderer->linear_sampler, poly);
            const render::WorldLineUniforms line{{0.0f, 0.05f}, {1.0f, 0.05f}, {0, 0.01f}, {d, d}};
            render::mesh_renderer_draw_line(renderer, cb, pass, renderer->white_texture, renderer->linear_sampler, line);
        },
        true);
    const std::vector<std::uint8_t> rgba = picture();
    EXPECT_NE(test::pixel(rgba, kTargetWidth, 160, 100), 0xFFFFFFFFu);
    EXPECT_EQ(test::pixel(rgba, kTargetWidth, 40, 30), 0xFFFFFFFFu);
    EXPECT_EQ(test::pixel(rgba, kTargetWidth, 160, 10), 0xFFFFFFFFu);
    EXPECT_EQ(test::pixel(rgba, kTargetWidth, 5, 5), kBackground);
}

// With the palette look every lit colour is snapped to the palette: here, to greys.
TEST_F(MeshRendererTest, PaletteLook) {
    ASSERT_NE(make_renderer(&grey_palette()), nullptr);
    clear_target();
    const render::MeshCamera cam = camera();
    const render::MeshMatrix4 m = render::mesh_object_to_clip(cam, {0, 0, 2.5f}, test::turned(0.9f, -0.5f), 1.2f);
    render::MeshLightingUniforms light = render::default_ship_lighting();
    light.material[2] = 1;
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        render::mesh_renderer_draw_model(renderer, cb, pass, renderer->synthetic_ship, 0,
                                         render::make_mesh_transform_uniforms(m), light, render::MeshMaterialPass::Opaque);
    });
    const std::vector<std::uint8_t> rgba = picture();
    int greys = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (test::pixel(rgba, kTargetWidth, std::uint32_t(i / 4 % kTargetWidth), std::uint32_t(i / 4 / kTargetWidth)) ==
            kBackground)
            continue;
        EXPECT_EQ(rgba[i], rgba[i + 1]);
        EXPECT_EQ(rgba[i + 1], rgba[i + 2]);
        ++greys;
    }
    EXPECT_GT(greys, 3000);
}

// The picture in the README: the stand-in ship, a textured cube and a model with its flames.
TEST_F(MeshRendererTest, Screenshot) {
    ASSERT_NE(make_renderer(), nullptr);
    const render::ShipModel textured = read_case("textured cube");
    const render::ShipModel exhausts = read_case("exhausts and a hard point");
    render::ShipModelGpu* cube = upload(textured);
    render::ShipModelGpu* ship = upload(exhausts);
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(ship, nullptr);
    clear_target({0.02f, 0.03f, 0.08f, 1.0f});
    const render::MeshCamera cam = camera();
    const sim::Matrix3x3 side = test::turned(1.15f, -0.4f);
    const sim::Vector3 at{1.45f, 0.1f, 5};
    world_pass([&](gpu::CommandBuffer* cb, gpu::RenderPass* pass) {
        const auto draw = [&](const render::ShipModelGpu* g, sim::Vector3 p, const sim::Matrix3x3& o, float scale) {
            render::mesh_renderer_draw_model(renderer, cb, pass, g, 0,
                                             render::make_mesh_transform_uniforms(render::mesh_object_to_clip(cam, p, o, scale)),
                                             render::sun_ship_lighting({-1, 2, -2}, o), render::MeshMaterialPass::Opaque);
        };
        draw(renderer->synthetic_ship, {-1.3f, 0.5f, 5.5f}, test::turned(1.3f, -0.45f), 1.8f);
        draw(cube, {-0.9f, -0.75f, 4.5f}, test::turned(0.6f, 0.5f), 0.8f);
        draw(ship, at, side, 1.1f);
        draw_flames(renderer, cb, pass, cam, at, side, 1.1f, ship, 1.0f);
    });
    const std::vector<std::uint8_t> rgba = picture();
    write_screenshot("VOIDHAUL_MESH_SCREENSHOT", rgba);
    int drawn = 0;
    for (std::uint32_t i = 0; i < kTargetWidth * kTargetHeight; ++i)
        drawn += test::pixel(rgba, kTargetWidth, i % kTargetWidth, i / kTargetWidth) != kBackground ? 1 : 0;
    EXPECT_GT(drawn, 5000);
    render::ship_model_gpu_destroy(renderer, cube);
    render::ship_model_gpu_destroy(renderer, ship);
}

}  // namespace
}  // namespace voidhaul
