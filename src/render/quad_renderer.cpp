#include "render/quad_renderer.h"

#include <optional>
#include <utility>

#include "platform/logging/client_log.h"
#include "render/flat_pipeline.h"
#include "shaders/quad_vert.h"
#include "shaders/texture_frag.h"
#include "shaders/texture_tint_frag.h"

namespace voidhaul::render {

namespace {

void draw(gpu::GraphicsPipeline* pipeline, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
          gpu::Texture* texture, gpu::Sampler* sampler, float x, float y, float width, float height, float rotation,
          float aspect, QuadTexRect tex_rect, const QuadTint* tint) {
    gpu::bind_graphics_pipeline(pass, pipeline);
    gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    QuadUniforms u{{x, y},
                   {width, height},
                   rotation,
                   aspect,
                   {0, 0},
                   {tex_rect.left, tex_rect.top},
                   {tex_rect.right - tex_rect.left, tex_rect.bottom - tex_rect.top}};
    gpu::push_vertex_uniform_data(cb, 0, &u, sizeof u);
    if (tint) {
        TintUniforms t{{tint->r, tint->g, tint->b, tint->a}};
        gpu::push_fragment_uniform_data(cb, 0, &t, sizeof t);
    }
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

}  // namespace

QuadRenderer* quad_renderer_create(gpu::Device* device, gpu::TextureFormat target_format) {
    if (!device) return nullptr;
    std::optional<FlatPipelines> pipelines = make_flat_pipelines(
        device, target_format, "quad_renderer",
        {shaders::kQuadVert, sizeof shaders::kQuadVert, gpu::ShaderStage::Vertex, 0, 1},
        {shaders::kTextureFrag, sizeof shaders::kTextureFrag, gpu::ShaderStage::Fragment, 1, 0},
        {shaders::kTextureTintFrag, sizeof shaders::kTextureTintFrag, gpu::ShaderStage::Fragment, 1, 1});
    if (!pipelines) return nullptr;
    if (!pipelines->second)
        screens::log_message(screens::Warning, "render", "quad_renderer: no tinted pipeline (%s); tinted quads draw untinted",
                             pipelines->second_error.c_str());
    auto* r = new QuadRenderer();
    r->device = device;
    r->plain = std::move(pipelines->main);
    r->tinted = std::move(pipelines->second);
    return r;
}

void quad_renderer_destroy(QuadRenderer* r) { delete r; }

void quad_renderer_draw(QuadRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x, float y, float width, float height, float rotation,
                        float aspect, QuadTexRect tex_rect) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    draw(r->plain.get(), cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, nullptr);
}

void quad_renderer_draw_tinted(QuadRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                               gpu::Sampler* sampler, float x, float y, float width, float height, QuadTint tint,
                               float rotation, float aspect, QuadTexRect tex_rect) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    if (white || !r->tinted) {
        draw(r->plain.get(), cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, nullptr);
        return;
    }
    draw(r->tinted.get(), cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, &tint);
}

}  // namespace voidhaul::render
