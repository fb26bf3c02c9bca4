#include "render/quad_renderer.h"

#include <string>

#include "platform/client_log.h"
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
    gpu::Shader* vs = flat_shader(device, shaders::kQuadVert, sizeof shaders::kQuadVert, gpu::ShaderStage::Vertex, 0, 1);
    gpu::Shader* fs = vs ? flat_shader(device, shaders::kTextureFrag, sizeof shaders::kTextureFrag,
                                       gpu::ShaderStage::Fragment, 1, 0)
                         : nullptr;
    if (!vs || !fs) {
        screens::log_message(screens::Warning, "render", "quad_renderer: failed to load shaders: %s", gpu::last_error());
        gpu::release_shader(device, vs);
        return nullptr;
    }
    auto* r = new QuadRenderer();
    r->device = device;
    r->plain = flat_pipeline(device, vs, fs, target_format);
    std::string plain_error = r->plain ? "" : gpu::last_error();
    gpu::Shader* tint = flat_shader(device, shaders::kTextureTintFrag, sizeof shaders::kTextureTintFrag,
                                    gpu::ShaderStage::Fragment, 1, 1);
    r->tinted = flat_pipeline(device, vs, tint, target_format);
    if (!r->tinted && r->plain)
        screens::log_message(screens::Warning, "render", "quad_renderer: no tinted pipeline (%s); tinted quads draw untinted",
                             gpu::last_error());
    gpu::release_shader(device, tint);
    gpu::release_shader(device, vs);
    gpu::release_shader(device, fs);
    if (!r->plain) {
        screens::log_message(screens::Warning, "render", "quad_renderer: failed to create pipeline: %s",
                             plain_error.c_str());
        gpu::release_graphics_pipeline(device, r->tinted);
        delete r;
        return nullptr;
    }
    return r;
}

void quad_renderer_destroy(QuadRenderer* r) {
    if (!r) return;
    gpu::release_graphics_pipeline(r->device, r->plain);
    gpu::release_graphics_pipeline(r->device, r->tinted);
    delete r;
}

void quad_renderer_draw(QuadRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                        gpu::Sampler* sampler, float x, float y, float width, float height, float rotation,
                        float aspect, QuadTexRect tex_rect) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    draw(r->plain, cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, nullptr);
}

void quad_renderer_draw_tinted(QuadRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                               gpu::Sampler* sampler, float x, float y, float width, float height, QuadTint tint,
                               float rotation, float aspect, QuadTexRect tex_rect) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    if (white || !r->tinted) {
        draw(r->plain, cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, nullptr);
        return;
    }
    draw(r->tinted, cb, pass, texture, sampler, x, y, width, height, rotation, aspect, tex_rect, &tint);
}

}  // namespace voidhaul::render
