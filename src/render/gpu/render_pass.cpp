#include <algorithm>

#include "render/gpu/gpu_internal.h"

// Render passes: targets, dynamic state, bindings and draws.

namespace voidhaul::gpu {

namespace {

// Pushes the bound pipeline's descriptors when anything changed since the last draw.
bool flush_descriptors(CommandBuffer* cb) {
    GraphicsPipeline* p = cb->pipeline;
    if (!p) return false;
    if (!cb->descriptors_dirty) return true;
    VkWriteDescriptorSet writes[2 * kMaxUniformSlots + kMaxFragmentSamplers + kMaxVertexSamplers];
    VkDescriptorBufferInfo buffers[2 * kMaxUniformSlots];
    VkDescriptorImageInfo images[kMaxFragmentSamplers + kMaxVertexSamplers];
    std::uint32_t n = 0, nb = 0, ni = 0;
    static const unsigned char zeros[kMaxUniformBytes] = {};
    auto add_uniforms = [&](UniformBinding* slots, std::uint32_t count, std::uint32_t base) {
        for (std::uint32_t s = 0; s < count; ++s) {
            if (!slots[s].buffer && !ring_push(cb, zeros, 0, &slots[s])) return false;
            buffers[nb] = {slots[s].buffer, slots[s].offset, kMaxUniformBytes};
            writes[n] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
            writes[n].dstBinding = base + s;
            writes[n].descriptorCount = 1;
            writes[n].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
            writes[n].pBufferInfo = &buffers[nb++];
            ++n;
        }
        return true;
    };
    auto add_samplers = [&](SamplerBinding* slots, std::uint32_t count, std::uint32_t base) {
        for (std::uint32_t s = 0; s < count; ++s) {
            if (!slots[s].texture || !slots[s].sampler) {
                set_error("draw: a sampler slot the pipeline uses has nothing bound");
                return false;
            }
            images[ni] = {slots[s].sampler->sampler, slots[s].view ? slots[s].view : slots[s].texture->view,
                          slots[s].view ? slots[s].layout : slots[s].texture->resting};
            writes[n] = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
            writes[n].dstBinding = base + s;
            writes[n].descriptorCount = 1;
            writes[n].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            writes[n].pImageInfo = &images[ni++];
            ++n;
        }
        return true;
    };
    if (!add_uniforms(cb->vertex_uniforms, p->vertex_uniforms, 0) ||
        !add_uniforms(cb->fragment_uniforms, p->fragment_uniforms, 4) ||
        !add_samplers(cb->fragment_samplers, p->fragment_samplers, 8) ||
        !add_samplers(cb->vertex_samplers, p->vertex_samplers, 16))
        return false;
    if (n > 0) cb->device->push_descriptor_set(cb->vk, VK_PIPELINE_BIND_POINT_GRAPHICS, p->layout, 0, n, writes);
    cb->descriptors_dirty = false;
    return true;
}

void bind_samplers(RenderPass* pass, SamplerBinding* slots, std::uint32_t max, std::uint32_t first,
                   const TextureSamplerBinding* bindings, std::uint32_t count) {
    if (!pass || !bindings) return;
    CommandBuffer* cb = pass->cb;
    for (std::uint32_t i = 0; i < count && first + i < max; ++i) {
        Texture* t = bindings[i].texture;
        Sampler* s = bindings[i].sampler;
        if (t) {
            prepare_texture(cb, t);
            mark_use(cb, t);
        }
        if (s) mark_use(cb, s);
        slots[first + i] = SamplerBinding{t, s};
    }
    cb->descriptors_dirty = true;
}

}  // namespace

RenderPass* begin_render_pass(CommandBuffer* cb, const ColorTargetInfo* color_targets, std::uint32_t num_color_targets,
                              const DepthTargetInfo* depth_target) {
    if (!cb || cb->in_render_pass || cb->in_copy_pass) {
        set_error("begin_render_pass: no command buffer, or a pass is already open");
        return nullptr;
    }
    if (num_color_targets > kMaxColorTargets || (num_color_targets > 0 && !color_targets) ||
        (num_color_targets == 0 && (!depth_target || !depth_target->texture))) {
        set_error("begin_render_pass: bad targets");
        return nullptr;
    }
    static const VkAttachmentLoadOp kLoad[] = {VK_ATTACHMENT_LOAD_OP_LOAD, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                               VK_ATTACHMENT_LOAD_OP_DONT_CARE};
    VkRenderingAttachmentInfo colors[kMaxColorTargets];
    VkRenderingAttachmentInfo depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    VkExtent2D extent{0, 0};
    cb->pass_targets.clear();
    for (std::uint32_t i = 0; i < num_color_targets; ++i) {
        const ColorTargetInfo& c = color_targets[i];
        Texture* t = c.texture;
        if (!t || c.mip_level >= t->info.num_levels || is_depth_format(t->info.format)) {
            set_error("begin_render_pass: a colour target is missing or not a colour texture");
            return nullptr;
        }
        prepare_texture(cb, t);
        mark_use(cb, t);
        transition(cb, t, c.mip_level, 1, t->resting, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        cb->pass_targets.push_back({t, c.mip_level});
        VkExtent2D e{std::max(1u, t->info.width >> c.mip_level), std::max(1u, t->info.height >> c.mip_level)};
        if (i == 0) extent = e;
        colors[i] = {VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
        colors[i].imageView = t->swapchain ? t->view : t->level_views[c.mip_level];
        colors[i].imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        colors[i].loadOp = kLoad[static_cast<int>(c.load_op)];
        colors[i].storeOp = c.store_op == StoreOp::Store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
        colors[i].clearValue.color = {{c.clear_color.r, c.clear_color.g, c.clear_color.b, c.clear_color.a}};
    }
    Texture* dt = depth_target ? depth_target->texture : nullptr;
    if (dt) {
        if (!is_depth_format(dt->info.format)) {
            set_error("begin_render_pass: the depth target is not a depth texture");
            for (auto& target : cb->pass_targets)
                transition(cb, target.texture, target.level, 1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                           target.texture->resting);
            cb->pass_targets.clear();
            return nullptr;
        }
        prepare_texture(cb, dt);
        mark_use(cb, dt);
        transition(cb, dt, 0, 1, dt->resting, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
        cb->pass_targets.push_back({dt, 0});
        if (num_color_targets == 0) extent = {dt->info.width, dt->info.height};
        depth.imageView = dt->level_views[0];
        depth.imageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        depth.loadOp = kLoad[static_cast<int>(depth_target->load_op)];
        depth.storeOp = depth_target->store_op == StoreOp::Store ? VK_ATTACHMENT_STORE_OP_STORE
                                                                  : VK_ATTACHMENT_STORE_OP_DONT_CARE;
        depth.clearValue.depthStencil = {depth_target->clear_depth, 0};
    }
    VkRenderingInfo ri{VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, extent};
    ri.layerCount = 1;
    ri.colorAttachmentCount = num_color_targets;
    ri.pColorAttachments = colors;
    ri.pDepthAttachment = dt ? &depth : nullptr;
    ri.pStencilAttachment = dt && dt->info.format == TextureFormat::D24UnormS8Uint ? &depth : nullptr;
    vkCmdBeginRendering(cb->vk, &ri);
    cb->in_render_pass = true;
    cb->pass_extent = extent;
    cb->pipeline = nullptr;
    set_viewport(&cb->render_pass, Viewport{0, 0, float(extent.width), float(extent.height), 0, 1});
    set_scissor(&cb->render_pass, Rect{0, 0, std::int32_t(extent.width), std::int32_t(extent.height)});
    set_blend_constants(&cb->render_pass, FColor{1, 1, 1, 1});
    return &cb->render_pass;
}

void end_render_pass(RenderPass* pass) {
    if (!pass || !pass->cb->in_render_pass) return;
    CommandBuffer* cb = pass->cb;
    vkCmdEndRendering(cb->vk);
    for (auto& target : cb->pass_targets) {
        VkImageLayout used = is_depth_format(target.texture->info.format) ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL
                                                                        : VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        transition(cb, target.texture, target.level, 1, used, target.texture->resting);
    }
    cb->pass_targets.clear();
    cb->in_render_pass = false;
}

void set_viewport(RenderPass* pass, const Viewport& v) {
    if (!pass || !pass->cb->in_render_pass) return;
    // Flipped so that clip space is y up.
    VkViewport vp{v.x, v.y + v.h, v.w, -v.h, v.min_depth, v.max_depth};
    vkCmdSetViewport(pass->cb->vk, 0, 1, &vp);
}

void set_scissor(RenderPass* pass, const Rect& s) {
    if (!pass || !pass->cb->in_render_pass) return;
    // Vulkan refuses negative offsets: clip the rectangle to the target's positive quarter.
    std::int32_t x = std::max(0, s.x), y = std::max(0, s.y);
    std::int32_t w = std::max(0, s.x + s.w - x), h = std::max(0, s.y + s.h - y);
    VkRect2D r{{x, y}, {std::uint32_t(w), std::uint32_t(h)}};
    vkCmdSetScissor(pass->cb->vk, 0, 1, &r);
}

void set_blend_constants(RenderPass* pass, FColor c) {
    if (!pass || !pass->cb->in_render_pass) return;
    const float k[4] = {c.r, c.g, c.b, c.a};
    vkCmdSetBlendConstants(pass->cb->vk, k);
}

void bind_graphics_pipeline(RenderPass* pass, GraphicsPipeline* p) {
    if (!pass || !p || !pass->cb->in_render_pass) return;
    CommandBuffer* cb = pass->cb;
    mark_use(cb, p);
    vkCmdBindPipeline(cb->vk, VK_PIPELINE_BIND_POINT_GRAPHICS, p->pipeline);
    cb->pipeline = p;
    cb->descriptors_dirty = true;
}

void bind_vertex_buffers(RenderPass* pass, std::uint32_t first_slot, const BufferBinding* bindings, std::uint32_t count) {
    if (!pass || !bindings || !pass->cb->in_render_pass || first_slot + count > kMaxVertexBuffers) return;
    VkBuffer buffers[kMaxVertexBuffers];
    VkDeviceSize offsets[kMaxVertexBuffers];
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!bindings[i].buffer) return;
        mark_use(pass->cb, bindings[i].buffer);
        buffers[i] = bindings[i].buffer->buffer;
        offsets[i] = bindings[i].offset;
    }
    vkCmdBindVertexBuffers(pass->cb->vk, first_slot, count, buffers, offsets);
}

void bind_index_buffer(RenderPass* pass, const BufferBinding& binding, IndexElementSize size) {
    if (!pass || !binding.buffer || !pass->cb->in_render_pass) return;
    mark_use(pass->cb, binding.buffer);
    vkCmdBindIndexBuffer(pass->cb->vk, binding.buffer->buffer, binding.offset,
                         size == IndexElementSize::Bits16 ? VK_INDEX_TYPE_UINT16 : VK_INDEX_TYPE_UINT32);
}

void bind_fragment_samplers(RenderPass* pass, std::uint32_t first_slot, const TextureSamplerBinding* bindings,
                            std::uint32_t count) {
    if (pass) bind_samplers(pass, pass->cb->fragment_samplers, kMaxFragmentSamplers, first_slot, bindings, count);
}

void bind_vertex_samplers(RenderPass* pass, std::uint32_t first_slot, const TextureSamplerBinding* bindings,
                          std::uint32_t count) {
    if (pass) bind_samplers(pass, pass->cb->vertex_samplers, kMaxVertexSamplers, first_slot, bindings, count);
}

void draw_primitives(RenderPass* pass, std::uint32_t num_vertices, std::uint32_t num_instances, std::uint32_t first_vertex,
                     std::uint32_t first_instance) {
    if (!pass || !pass->cb->in_render_pass || !flush_descriptors(pass->cb)) return;
    vkCmdDraw(pass->cb->vk, num_vertices, num_instances, first_vertex, first_instance);
}

void draw_indexed_primitives(RenderPass* pass, std::uint32_t num_indices, std::uint32_t num_instances,
                             std::uint32_t first_index, std::int32_t vertex_offset, std::uint32_t first_instance) {
    if (!pass || !pass->cb->in_render_pass || !flush_descriptors(pass->cb)) return;
    vkCmdDrawIndexed(pass->cb->vk, num_indices, num_instances, first_index, vertex_offset, first_instance);
}

}  // namespace voidhaul::gpu
