#include "render/line_renderer.h"

#include <optional>
#include <utility>

#include "platform/logging/client_log.h"
#include "render/flat_pipeline.h"
#include "shaders/line_vert.h"
#include "shaders/poly_vert.h"
#include "shaders/texture_frag.h"

namespace voidhaul::render {

LineRenderer* line_renderer_create(gpu::Device* device, gpu::TextureFormat target_format) {
    if (!device) return nullptr;
    std::optional<FlatPipelines> pipelines = make_flat_pipelines(
        device, target_format, "line_renderer",
        {shaders::kLineVert, sizeof shaders::kLineVert, gpu::ShaderStage::Vertex, 0, 1},
        {shaders::kTextureFrag, sizeof shaders::kTextureFrag, gpu::ShaderStage::Fragment, 1, 0},
        {shaders::kPolyVert, sizeof shaders::kPolyVert, gpu::ShaderStage::Vertex, 0, 1});
    if (!pipelines) return nullptr;
    if (!pipelines->second)
        screens::log_message(screens::Warning, "render", "line_renderer: failed to create polygon pipeline: %s",
                             pipelines->second_error.c_str());
    auto* r = new LineRenderer();
    r->device = device;
    r->line = std::move(pipelines->main);
    r->poly = std::move(pipelines->second);
    return r;
}

void line_renderer_destroy(LineRenderer* r) { delete r; }

void line_renderer_draw(LineRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x0, float y0, float x1, float y1, float perp_x, float perp_y) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    gpu::bind_graphics_pipeline(pass, r->line.get());
    gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    LineUniforms u{{x0, y0}, {x1, y1}, {perp_x, perp_y}, {0, 0}};
    gpu::push_vertex_uniform_data(cb, 0, &u, sizeof u);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

void line_renderer_draw_poly(LineRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                             gpu::Sampler* sampler, const float* corners) {
    if (!r || !r->poly || !cb || !pass || !texture || !sampler || !corners) return;
    gpu::bind_graphics_pipeline(pass, r->poly.get());
    gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    PolyUniforms u{{corners[0], corners[1]}, {corners[2], corners[3]}, {corners[4], corners[5]}, {corners[6], corners[7]}};
    gpu::push_vertex_uniform_data(cb, 0, &u, sizeof u);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

}  // namespace voidhaul::render
