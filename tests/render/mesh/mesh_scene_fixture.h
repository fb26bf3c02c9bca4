#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "render/gpu/fault_injection.h"
#include "render/gpu_fixture.h"
#include "render/mesh_renderer.h"
#include "render/model/model_mips.h"
#include "render/model/ship_model_reader.h"
#include "util/png_writer.h"

// GPU tests of the mesh pass: a 320 x 200 target (one pixel a canvas pixel), a camera at the
// origin looking along +z, and a CPU reference of which pixels a mesh covers and their colour.
namespace voidhaul::test {

inline constexpr std::uint32_t kTargetWidth = 320;
inline constexpr std::uint32_t kTargetHeight = 200;
inline constexpr std::uint32_t kBackground = 0x10203040;

// The nose (model y) along row 2, the model's top (z) along row 1.
inline sim::Matrix3x3 orientation(std::array<float, 3> right, std::array<float, 3> up, std::array<float, 3> forward) {
    sim::Matrix3x3 m;
    for (int i = 0; i < 3; ++i) {
        m.m[i] = right[std::size_t(i)];
        m.m[3 + i] = up[std::size_t(i)];
        m.m[6 + i] = forward[std::size_t(i)];
    }
    return m;
}

// Turned about the world's up axis by yaw and then about its own right axis by pitch.
inline sim::Matrix3x3 turned(float yaw, float pitch) {
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const std::array<float, 3> forward{sy * cp, sp, cy * cp};
    const std::array<float, 3> up{-sy * sp, cp, -cy * sp};
    const std::array<float, 3> right{up[1] * forward[2] - up[2] * forward[1], up[2] * forward[0] - up[0] * forward[2],
                                     up[0] * forward[1] - up[1] * forward[0]};
    return orientation(right, up, forward);
}

// The model's nose towards the camera: glTF x runs to the right of the picture, glTF y up.
inline sim::Matrix3x3 facing_camera() { return orientation({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}); }

struct ReferencePixel {
    bool certain = false;  // more than a pixel away from every triangle edge
    bool covered = false;
    std::array<float, 3> colour{};  // lit colour of the nearest face, 0..255
};

// Front-facing triangles only (the mesh pipelines cull the others); faces are flat: a
// triangle's colour comes from its first vertex's normal and colour. A pixel is uncertain when
// its centre lies within a pixel of a triangle's outline.
inline std::vector<ReferencePixel> reference_pixels(const render::MeshData& mesh, const render::MeshMatrix4& m,
                                                    const render::MeshLightingUniforms& l, const float* base_colour) {
    std::vector<ReferencePixel> out(kTargetWidth * kTargetHeight);
    for (ReferencePixel& r : out) r.certain = true;
    std::vector<float> best_depth(out.size(), -1.0f);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        float sx[3], sy[3], sz[3];
        for (int k = 0; k < 3; ++k) {
            const float* p = mesh.vertices[mesh.indices[t + std::size_t(k)]].position;
            float c[4];
            render::mesh_transform_point(m, p[0], p[1], p[2], c);
            sx[k] = (c[0] / c[3] + 1) * 0.5f * kTargetWidth;
            sy[k] = (1 - c[1] / c[3]) * 0.5f * kTargetHeight;
            sz[k] = c[2] / c[3];
        }
        // Counter-clockwise with y up is clockwise in pixel rows (y down).
        const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        if (!(area < 0)) continue;
        const render::MeshVertex& v = mesh.vertices[mesh.indices[t]];
        std::array<float, 3> lit{};
        const float* n = v.normal;
        const float key = std::max(0.0f, n[0] * l.keyDirection[0] + n[1] * l.keyDirection[1] + n[2] * l.keyDirection[2]);
        const float fill =
            std::max(0.0f, n[0] * l.fillDirection[0] + n[1] * l.fillDirection[1] + n[2] * l.fillDirection[2]);
        for (int c = 0; c < 3; ++c) {
            const float light = l.ambientColor[c] + l.keyColor[c] * key + l.fillColor[c] * fill;
            lit[std::size_t(c)] = 255.0f * std::clamp(v.colour[c] / 255.0f * base_colour[c] * light, 0.0f, 1.0f);
        }
        for (std::uint32_t py = 0; py < kTargetHeight; ++py)
            for (std::uint32_t px = 0; px < kTargetWidth; ++px) {
                const float x = px + 0.5f, y = py + 0.5f;
                float d[3];
                for (int e = 0; e < 3; ++e) {
                    const int a = e, b = (e + 1) % 3;
                    const float ex = sx[b] - sx[a], ey = sy[b] - sy[a];
                    // Positive inside, in pixels from the edge's line.
                    d[e] = ((x - sx[a]) * ey - (y - sy[a]) * ex) / std::sqrt(ex * ex + ey * ey);
                }
                const float lowest = std::min({d[0], d[1], d[2]});
                if (lowest < -1.0f) continue;
                ReferencePixel& r = out[py * kTargetWidth + px];
                if (lowest < 1.0f) r.certain = false;
                if (lowest < 0) continue;
                // Depth is linear across the picture: interpolate with the edge distances.
                const float w0 = d[1] * std::sqrt((sx[2] - sx[1]) * (sx[2] - sx[1]) + (sy[2] - sy[1]) * (sy[2] - sy[1]));
                const float w1 = d[2] * std::sqrt((sx[0] - sx[2]) * (sx[0] - sx[2]) + (sy[0] - sy[2]) * (sy[0] - sy[2]));
                const float w2 = d[0] * std::sqrt((sx[1] - sx[0]) * (sx[1] - sx[0]) + (sy[1] - sy[0]) * (sy[1] - sy[0]));
                const float depth = (w0 * sz[0] + w1 * sz[1] + w2 * sz[2]) / (w0 + w1 + w2);
                if (depth > best_depth[py * kTargetWidth + px]) {
                    best_depth[py * kTargetWidth + px] = depth;
                    r.covered = true;
                    r.colour = lit;
                }
            }
    }
    return out;
}

class MeshPassTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        gpu::reset_fault_injection();
    }
    void TearDown() override {
        render::mesh_renderer_destroy(renderer);
        renderer = nullptr;
        gpu::release_texture(device, target);
        gpu::reset_fault_injection();
        GpuTest::TearDown();
    }

    render::MeshRenderer* make_renderer(const render::GamePalette* palette = nullptr) {
        renderer = render::mesh_renderer_create(device, gpu::TextureFormat::R8G8B8A8Unorm, "", palette);
        return renderer;
    }

    // A fresh target cleared to the background colour (or another).
    void clear_target(gpu::FColor clear = {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f}) {
        if (!target) target = make_texture(kTargetWidth, kTargetHeight, gpu::kTextureUsageColorTarget);
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::ColorTargetInfo colour;
        colour.texture = target;
        colour.load_op = gpu::LoadOp::Clear;
        colour.clear_color = clear;
        gpu::end_render_pass(gpu::begin_render_pass(cb, &colour, 1, nullptr));
        finish(cb);
    }

    // Records draws into a world pass over the target and waits for them.
    template <typename F>
    void world_pass(F draw, bool continue_pass = false) {
        gpu::CommandBuffer* cb = gpu::acquire_command_buffer(device);
        gpu::RenderPass* pass =
            render::mesh_renderer_begin_world_pass(renderer, cb, target, kTargetWidth, kTargetHeight, continue_pass);
        ASSERT_NE(pass, nullptr);
        draw(cb, pass);
        gpu::end_render_pass(pass);
        finish(cb);
    }

    std::vector<std::uint8_t> picture() { return read(target); }

    static render::MeshCamera camera() {
        render::MeshCamera c;
        c.centre_x = 160;
        c.centre_y = 100;
        c.focal = 160;
        c.pixel_aspect = 1.2f;
        return c;
    }

    static void write_screenshot(const char* variable, const std::vector<std::uint8_t>& rgba) {
        const char* out = std::getenv(variable);
        if (!out) return;
        const auto png = png_writer::png_rgba(kTargetWidth, kTargetHeight, rgba);
        std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    render::ShipModelGpu* upload(const render::ShipModel& model, std::uint64_t* bytes = nullptr) {
        std::vector<std::vector<render::ModelImage>> chains;
        for (const render::ModelImage& image : model.images) chains.push_back(render::build_mip_chain(image));
        std::string error;
        render::ShipModelGpu* g = render::ship_model_gpu_create(renderer, model, chains, bytes, &error);
        EXPECT_NE(g, nullptr) << error;
        return g;
    }

    render::MeshRenderer* renderer = nullptr;
    gpu::Texture* target = nullptr;
};

// Counts pixels that differ from the reference: certain pixels exactly (covered or not) and
// within `tolerance` per channel in colour.
struct Comparison {
    int certain = 0;
    int covered = 0;
    int wrong_coverage = 0;
    int wrong_colour = 0;
};

inline Comparison compare(const std::vector<std::uint8_t>& rgba, const std::vector<ReferencePixel>& ref,
                          float tolerance) {
    Comparison c;
    for (std::size_t i = 0; i < ref.size(); ++i) {
        if (!ref[i].certain) continue;
        ++c.certain;
        const std::uint8_t* p = &rgba[i * 4];
        const bool background = pixel(rgba, kTargetWidth, std::uint32_t(i % kTargetWidth),
                                      std::uint32_t(i / kTargetWidth)) == kBackground;
        if (ref[i].covered == background) {
            ++c.wrong_coverage;
            continue;
        }
        if (!ref[i].covered) continue;
        ++c.covered;
        for (int k = 0; k < 3; ++k)
            if (std::fabs(p[k] - ref[i].colour[std::size_t(k)]) > tolerance) {
                ++c.wrong_colour;
                break;
            }
    }
    return c;
}

}  // namespace voidhaul::test
