#include "render/line_renderer.h"

#include <string>

#include "platform/client_log.h"
#include "render/flat_pipeline.h"
#include "shaders/line_vert.h"
#include "shaders/poly_vert.h"
#include "shaders/texture_frag.h"

namespace voidhaul::render {

LineRenderer* line_renderer_create(gpu::Device* device, gpu::TextureFormat target_format) {
    if (!device) return nullptr;
    gpu::Shader* vs = flat_shader(device, shaders::kLineVert, sizeof shaders::kLineVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* fs = vs ? flat_shader(device, shaders::kTextureFrag, sizeof shaders::kTextureFrag,
                                       gpu::ShaderStage::Fragment, 1, 0)
                         : nullptr;
    if (!vs || !fs) {
        screens::log_message(screens::Warning, "render", "line_renderer: failed to load shaders: %s", gpu::last_error());
        gpu::release_shader(device, vs);
        return nullptr;
    }
    auto* r = new LineRenderer();
    r->device = device;
    r->line = flat_pipeline(device, vs, fs, target_format);
    std::string line_error = r->line ? "" : gpu::last_error();
    gpu::Shader* poly = flat_shader(device, shaders::kPolyVert, sizeof shaders::kPolyVert, gpu::ShaderStage::Vertex, 0, 1);
    r->poly = flat_pipeline(device, poly, fs, target_format);
    if (!r->poly && r->line)
        screens::log_message(screens::Warning, "render", "line_renderer: failed to create polygon pipeline: %s",
                             gpu::last_error());
    gpu::release_shader(device, poly);
    gpu::release_shader(device, vs);
    gpu::release_shader(device, fs);
    if (!r->line) {
        screens::log_message(screens::Warning, "render", "line_renderer: failed to create pipeline: %s",
                             line_error.c_str());
        gpu::release_graphics_pipeline(device, r->poly);
        delete r;
        return nullptr;
    }
    return r;
}

void line_renderer_destroy(LineRenderer* r) {
    if (!r) return;
    gpu::release_graphics_pipeline(r->device, r->line);
    gpu::release_graphics_pipeline(r->device, r->poly);
    delete r;
}

void line_renderer_draw(LineRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x0, float y0, float x1, float y1, float perp_x, float perp_y) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    gpu::bind_graphics_pipeline(pass, r->line);
    gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    LineUniforms u{{x0, y0}, {x1, y1}, {perp_x, perp_y}, {0, 0}};
    gpu::push_vertex_uniform_data(cb, 0, &u, sizeof u);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

void line_renderer_draw_poly(LineRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                             gpu::Sampler* sampler, const float* corners) {
    if (!r || !r->poly || !cb || !pass || !texture || !sampler || !corners) return;
    gpu::bind_graphics_pipeline(pass, r->poly);
    gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    PolyUniforms u{{corners[0], corners[1]}, {corners[2], corners[3]}, {corners[4], corners[5]}, {corners[6], corners[7]}};
    gpu::push_vertex_uniform_data(cb, 0, &u, sizeof u);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

}  // namespace voidhaul::render
