#include <algorithm>

#include "render/gpu/gpu_internal.h"
#include "shaders/blit_vert.h"
#include "shaders/texture_frag.h"

namespace voidhaul::gpu {

namespace {

GraphicsPipeline* blit_pipeline(Device* d, TextureFormat format) {
    VkFormat vf = to_vk_format(format);
    auto it = d->blit_pipelines.find({vf});
    if (it != d->blit_pipelines.end()) return it->second;
    if (!d->blit_vertex) {
        ShaderCreateInfo vs;
        vs.code = shaders::kBlitVert;
        vs.code_size = sizeof shaders::kBlitVert;
        vs.stage = ShaderStage::Vertex;
        vs.num_uniform_buffers = 1;
        d->blit_vertex = create_shader(d, vs);
        ShaderCreateInfo fs;
        fs.code = shaders::kTextureFrag;
        fs.code_size = sizeof shaders::kTextureFrag;
        fs.stage = ShaderStage::Fragment;
        fs.num_samplers = 1;
        d->blit_fragment = create_shader(d, fs);
        SamplerCreateInfo sci;
        d->blit_nearest = create_sampler(d, sci);
        sci.min_filter = sci.mag_filter = Filter::Linear;
        d->blit_linear = create_sampler(d, sci);
    }
    if (!d->blit_vertex || !d->blit_fragment || !d->blit_nearest || !d->blit_linear) return nullptr;
    GraphicsPipelineCreateInfo pci;
    pci.vertex_shader = d->blit_vertex;
    pci.fragment_shader = d->blit_fragment;
    pci.color_targets[0].format = format;
    GraphicsPipeline* p = create_graphics_pipeline(d, pci);
    if (p) d->blit_pipelines[{vf}] = p;
    return p;
}

bool resolve(const BlitRegion& r, std::uint32_t* x, std::uint32_t* y, std::uint32_t* w, std::uint32_t* h,
             std::uint32_t* lw, std::uint32_t* lh) {
    if (!r.texture || r.mip_level >= r.texture->info.num_levels) return false;
    *lw = std::max(1u, r.texture->info.width >> r.mip_level);
    *lh = std::max(1u, r.texture->info.height >> r.mip_level);
    *x = r.x;
    *y = r.y;
    *w = r.w ? r.w : *lw;
    *h = r.h ? r.h : *lh;
    return *x <= *lw && *y <= *lh && *w <= *lw - *x && *h <= *lh - *y;
}

}  // namespace

void release_blit_resources(Device* d) {
    for (auto& [key, p] : d->blit_pipelines) destroy_graphics_pipeline_now(d, p);
    d->blit_pipelines.clear();
    release_shader(d, d->blit_vertex);
    release_shader(d, d->blit_fragment);
    d->blit_vertex = d->blit_fragment = nullptr;
    for (Sampler* s : {d->blit_nearest, d->blit_linear}) {
        if (!s) continue;
        vkDestroySampler(d->device, s->sampler, nullptr);
        d->samplers.erase(s);
        delete s;
    }
    d->blit_nearest = d->blit_linear = nullptr;
}

void blit_texture(CommandBuffer* cb, const BlitInfo& info) {
    if (!cb) return;
    if (cb->in_render_pass || cb->in_copy_pass) {
        set_error("blit_texture: a pass is open");
        return;
    }
    std::uint32_t sx, sy, sw, sh, slw, slh, dx, dy, dw, dh, dlw, dlh;
    if (!resolve(info.source, &sx, &sy, &sw, &sh, &slw, &slh) ||
        !resolve(info.destination, &dx, &dy, &dw, &dh, &dlw, &dlh)) {
        set_error("blit_texture: a region lies outside its texture");
        return;
    }
    Texture* src = info.source.texture;
    Texture* dst = info.destination.texture;
    if (src == dst || src->swapchain || is_depth_format(src->info.format) || is_depth_format(dst->info.format)) {
        set_error("blit_texture: needs two different colour textures, the source not a swapchain image");
        return;
    }
    Device* d = cb->device;
    GraphicsPipeline* p = blit_pipeline(d, dst->info.format);
    if (!p) return;
    prepare_texture(cb, src);
    mark_use(cb, src);
    const VkImageLayout read = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    transition(cb, src, info.source.mip_level, 1, src->resting, read);
    ColorTargetInfo target;
    target.texture = dst;
    target.mip_level = info.destination.mip_level;
    target.load_op = info.load_op;
    target.clear_color = info.clear_color;
    RenderPass* pass = begin_render_pass(cb, &target, 1, nullptr);
    if (pass) {
        set_viewport(pass, Viewport{float(dx), float(dy), float(dw), float(dh), 0, 1});
        set_scissor(pass, Rect{std::int32_t(dx), std::int32_t(dy), std::int32_t(dw), std::int32_t(dh)});
        bind_graphics_pipeline(pass, p);
        const float uniforms[4] = {float(sx) / float(slw), float(sy) / float(slh), float(sw) / float(slw),
                                   float(sh) / float(slh)};
        push_vertex_uniform_data(cb, 0, uniforms, sizeof uniforms);
        Sampler* s = info.filter == Filter::Linear ? d->blit_linear : d->blit_nearest;
        mark_use(cb, s);
        cb->fragment_samplers[0] = SamplerBinding{src, s, src->level_views[info.source.mip_level], read};
        cb->descriptors_dirty = true;
        draw_primitives(pass, 3, 1, 0, 0);
        cb->fragment_samplers[0] = SamplerBinding{};
        end_render_pass(pass);
    }
    transition(cb, src, info.source.mip_level, 1, read, src->resting);
}

}  // namespace voidhaul::gpu
