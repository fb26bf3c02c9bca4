#include <atomic>

#include "platform/logging/client_log.h"
#include "render/mesh_renderer.h"

namespace voidhaul::render {

namespace {

const gpu::TextureFormat kDepthTextureFormats[] = {gpu::TextureFormat::D32Float, gpu::TextureFormat::D24UnormS8Uint,
                                                   gpu::TextureFormat::D16Unorm};

// The depth target's failure is told once in the life of the process.
std::atomic<bool> g_depth_failure_logged{false};

void draw_flat(gpu::GraphicsPipeline* pipeline, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
               gpu::Sampler* sampler, const void* uniforms, std::uint32_t size) {
    gpu::bind_graphics_pipeline(pass, pipeline);
    const gpu::TextureSamplerBinding binding{texture, sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    gpu::push_vertex_uniform_data(cb, 0, uniforms, size);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

}  // namespace

gpu::RenderPass* mesh_renderer_begin_world_pass(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::Texture* target,
                                                std::int32_t width, std::int32_t height, bool continue_pass) {
    if (!r || !cb || !target || width <= 0 || height <= 0) return nullptr;
    if (!r->depth_texture || r->depth_width != width || r->depth_height != height) {
        // A continued pass needs the depth of the earlier one.
        if (continue_pass) return nullptr;
        gpu::release_texture(r->device, r->depth_texture);
        r->depth_texture = nullptr;
        r->depth_width = r->depth_height = 0;
        gpu::TextureCreateInfo info;
        info.format = kDepthTextureFormats[r->depth_format - 1];
        info.usage = gpu::kTextureUsageDepthStencilTarget;
        info.width = std::uint32_t(width);
        info.height = std::uint32_t(height);
        r->depth_texture = gpu::create_texture(r->device, info);
        if (!r->depth_texture) {
            if (!g_depth_failure_logged.exchange(true))
                screens::log_message(screens::Warning, "render",
                                     "ship meshes: the depth target could not be created (%s); ships stay sprites",
                                     gpu::last_error());
            return nullptr;
        }
        r->depth_width = width;
        r->depth_height = height;
    }
    gpu::ColorTargetInfo colour;
    colour.texture = target;
    colour.load_op = gpu::LoadOp::Load;
    colour.store_op = gpu::StoreOp::Store;
    gpu::DepthTargetInfo depth;
    depth.texture = r->depth_texture;
    depth.clear_depth = 0.0f;  // reverse Z: 0 is the far plane
    depth.load_op = continue_pass ? gpu::LoadOp::Load : gpu::LoadOp::Clear;
    depth.store_op = gpu::StoreOp::Store;
    return gpu::begin_render_pass(cb, &colour, 1, &depth);
}

void mesh_renderer_draw_model(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                              const ShipModelGpu* model, std::int32_t lod, const MeshTransformUniforms& transform,
                              const MeshLightingUniforms& lighting, MeshMaterialPass material_pass) {
    if (!r || !cb || !pass || !model || lod < 0 || std::size_t(lod) >= model->lods.size()) return;
    const ShipModelGpu::Lod& l = model->lods[std::size_t(lod)];
    const bool blend_pass = material_pass == MeshMaterialPass::Blend;
    gpu::GraphicsPipeline* bound = nullptr;
    for (const ModelDrawRange& range : l.ranges) {
        if (range.index_count == 0 || range.material < 0 || std::size_t(range.material) >= model->materials.size())
            continue;
        const ModelMaterial& m = model->materials[std::size_t(range.material)];
        if (blend_pass != (m.alpha_mode == 2)) continue;
        gpu::GraphicsPipeline* pipeline = r->mesh_pipelines[(blend_pass ? 2 : 0) + (m.double_sided ? 1 : 0)];
        if (pipeline != bound) {
            gpu::bind_graphics_pipeline(pass, pipeline);
            const gpu::BufferBinding vertices{l.vertex_buffer, 0};
            gpu::bind_vertex_buffers(pass, 0, &vertices, 1);
            gpu::bind_index_buffer(pass, {l.index_buffer, 0}, gpu::IndexElementSize::Bits32);
            gpu::push_vertex_uniform_data(cb, 0, &transform, sizeof transform);
            bound = pipeline;
        }
        const bool has_image = m.image >= 0 && std::size_t(m.image) < model->textures.size();
        const bool has_lut = r->palette_lut && r->lut_sampler;
        const gpu::TextureSamplerBinding samplers[2] = {
            {has_image ? model->textures[std::size_t(m.image)] : r->white_texture, r->model_sampler},
            {has_lut ? r->palette_lut : r->white_texture, has_lut ? r->lut_sampler : r->linear_sampler},
        };
        gpu::bind_fragment_samplers(pass, 0, samplers, 2);
        MeshLightingUniforms block = lighting;
        for (int c = 0; c < 4; ++c) block.baseColor[c] *= m.base_colour[c];
        block.material[0] = m.alpha_mode == 1 ? m.alpha_cutoff : 0.0f;
        block.material[1] = m.alpha_mode == 2 ? 0.0f : 1.0f;
        gpu::push_fragment_uniform_data(cb, 0, &block, sizeof block);
        gpu::draw_indexed_primitives(pass, range.index_count, 1, range.first_index, 0, 0);
        r->counters.triangles += range.index_count / 3;
    }
}

void mesh_renderer_draw_billboard(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                  gpu::Texture* texture, gpu::Sampler* sampler, const QuadUniforms& uniforms) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    draw_flat(r->billboard_pipeline, cb, pass, texture, sampler, &uniforms, sizeof uniforms);
}

void mesh_renderer_draw_line(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                             gpu::Sampler* sampler, const WorldLineUniforms& uniforms) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    draw_flat(r->line_pipeline, cb, pass, texture, sampler, &uniforms, sizeof uniforms);
}

void mesh_renderer_draw_polygon(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass,
                                gpu::Texture* texture, gpu::Sampler* sampler, const WorldPolyUniforms& uniforms) {
    if (!r || !cb || !pass || !texture || !sampler) return;
    draw_flat(r->polygon_pipeline, cb, pass, texture, sampler, &uniforms, sizeof uniforms);
}

void mesh_renderer_draw_flame(MeshRenderer* r, gpu::CommandBuffer* cb, gpu::RenderPass* pass, gpu::Texture* texture,
                              const WorldPolyUniforms& uniforms, float intensity) {
    if (!r || !cb || !pass || !texture || !(intensity > 0.0f)) return;
    gpu::bind_graphics_pipeline(pass, r->flame_pipeline);
    gpu::set_blend_constants(pass, {intensity, intensity, intensity, 1.0f});
    const gpu::TextureSamplerBinding binding{texture, r->linear_sampler};
    gpu::bind_fragment_samplers(pass, 0, &binding, 1);
    gpu::push_vertex_uniform_data(cb, 0, &uniforms, sizeof uniforms);
    gpu::draw_primitives(pass, 4, 1, 0, 0);
}

}  // namespace voidhaul::render
