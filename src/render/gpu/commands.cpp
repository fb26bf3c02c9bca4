#include <algorithm>
#include <cstring>

#include "render/gpu/gpu_internal.h"

namespace voidhaul::gpu {

namespace {

constexpr VkDeviceSize kUniformBlockSize = 64 * 1024;

Fence* take_fence(Device* d) {
    if (!d->free_fences.empty()) {
        Fence* f = d->free_fences.back();
        d->free_fences.pop_back();
        vkResetFences(d->device, 1, &f->fence);
        return f;
    }
    auto* f = new Fence();
    VkFenceCreateInfo fci{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    if (vkCreateFence(d->device, &fci, nullptr, &f->fence) != VK_SUCCESS) {
        delete f;
        set_error("vkCreateFence failed");
        return nullptr;
    }
    return f;
}

// Gives a finished (or cancelled) command buffer back to the pools.
void recycle(Device* d, CommandBuffer* cb) {
    d->live_serials.erase(cb->serial);
    for (auto& u : cb->uniform_blocks) {
        u.used = 0;
        d->free_uniform_blocks.push_back(u);
    }
    cb->uniform_blocks.clear();
    if (cb->fence) fence_unref(d, cb->fence);
    cb->fence = nullptr;
    cb->presents.clear();
    cb->pass_targets.clear();
    cb->submitted = false;
    vkResetCommandBuffer(cb->vk, 0);
    d->free_command_buffers.push_back(cb);
}

VkDeviceSize uniform_alignment(Device* d) {
    return std::max<VkDeviceSize>(d->props.limits.minUniformBufferOffsetAlignment, 16);
}

// Copies uniform data into the command buffer's ring; every slot gets kMaxUniformBytes so a
// shader's block never reads past the end.
bool ring_push(CommandBuffer* cb, const void* data, std::uint32_t size, UniformBinding* out) {
    Device* d = cb->device;
    VkDeviceSize align = uniform_alignment(d);
    UniformBlock* block = cb->uniform_blocks.empty() ? nullptr : &cb->uniform_blocks.back();
    VkDeviceSize offset = block ? (block->used + align - 1) & ~(align - 1) : 0;
    if (!block || offset + kMaxUniformBytes > kUniformBlockSize) {
        UniformBlock fresh;
        if (!d->free_uniform_blocks.empty()) {
            fresh = d->free_uniform_blocks.back();
            d->free_uniform_blocks.pop_back();
        } else if (!make_uniform_block(d, kUniformBlockSize, &fresh)) {
            return false;
        }
        cb->uniform_blocks.push_back(fresh);
        block = &cb->uniform_blocks.back();
        offset = 0;
    }
    auto* dst = static_cast<unsigned char*>(block->memory.mapped()) + offset;
    std::memcpy(dst, data, size);
    if (size < kMaxUniformBytes) std::memset(dst + size, 0, kMaxUniformBytes - size);
    block->used = offset + kMaxUniformBytes;
    *out = UniformBinding{block->buffer, offset};
    return true;
}

void push_uniform(CommandBuffer* cb, UniformBinding* slots, std::uint32_t slot, const void* data, std::uint32_t size) {
    if (!cb || !data || slot >= kMaxUniformSlots) return;
    if (size > kMaxUniformBytes) {
        set_errorf("uniform data of %u bytes is above the limit of %u", size, kMaxUniformBytes);
        return;
    }
    if (ring_push(cb, data, size, &slots[slot])) cb->descriptors_dirty = true;
}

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

void fence_unref(Device* d, Fence* f) {
    if (--f->refs == 0) d->free_fences.push_back(f);
}

void mark_use(CommandBuffer* cb, Tracked* object) {
    if (object && object->last_use < cb->serial) object->last_use = cb->serial;
}

void transition(CommandBuffer* cb, Texture* t, std::uint32_t base_level, std::uint32_t level_count,
                VkImageLayout from, VkImageLayout to) {
    if (from == to) return;
    VkImageMemoryBarrier2 b{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
    b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
    b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    b.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
    b.oldLayout = from;
    b.newLayout = to;
    b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = t->image;
    b.subresourceRange = {t->aspect, base_level, level_count, 0, 1};
    VkDependencyInfo dep{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
    dep.imageMemoryBarrierCount = 1;
    dep.pImageMemoryBarriers = &b;
    vkCmdPipelineBarrier2(cb->vk, &dep);
}

void prepare_texture(CommandBuffer* cb, Texture* t) {
    if (t->initialized) return;
    transition(cb, t, 0, t->info.num_levels, VK_IMAGE_LAYOUT_UNDEFINED, t->resting);
    t->initialized = true;
}

void memory_barrier(CommandBuffer* cb) {
    VkMemoryBarrier2 b{VK_STRUCTURE_TYPE_MEMORY_BARRIER_2};
    b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
    b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT | VK_PIPELINE_STAGE_2_HOST_BIT;
    b.dstAccessMask = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT | VK_ACCESS_2_HOST_READ_BIT;
    VkDependencyInfo dep{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
    dep.memoryBarrierCount = 1;
    dep.pMemoryBarriers = &b;
    vkCmdPipelineBarrier2(cb->vk, &dep);
}

void collect(Device* d) {
    std::vector<CommandBuffer*> still;
    for (CommandBuffer* cb : d->submitted) {
        if (vkGetFenceStatus(d->device, cb->fence->fence) == VK_SUCCESS) recycle(d, cb);
        else still.push_back(cb);
    }
    d->submitted = std::move(still);
    run_pending_releases(d);
}

CommandBuffer* acquire_command_buffer(Device* d) {
    if (!d || fault_injected(FaultPoint::AcquireCommandBuffer)) return nullptr;
    collect(d);
    CommandBuffer* cb = nullptr;
    if (!d->free_command_buffers.empty()) {
        cb = d->free_command_buffers.back();
        d->free_command_buffers.pop_back();
    } else {
        cb = new CommandBuffer();
        cb->device = d;
        VkCommandBufferAllocateInfo ai{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = d->pool;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        VkResult r = vkAllocateCommandBuffers(d->device, &ai, &cb->vk);
        if (r != VK_SUCCESS) {
            set_errorf("vkAllocateCommandBuffers failed: %s", vk_result_name(r));
            delete cb;
            return nullptr;
        }
    }
    cb->serial = d->next_serial++;
    d->live_serials.insert(cb->serial);
    for (auto& u : cb->vertex_uniforms) u = {};
    for (auto& u : cb->fragment_uniforms) u = {};
    for (auto& s : cb->vertex_samplers) s = {};
    for (auto& s : cb->fragment_samplers) s = {};
    cb->pipeline = nullptr;
    cb->descriptors_dirty = true;
    cb->in_render_pass = cb->in_copy_pass = false;
    cb->render_pass.cb = cb;
    cb->copy_pass.cb = cb;
    VkCommandBufferBeginInfo bi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(cb->vk, &bi);
    return cb;
}

namespace {

bool submit_internal(CommandBuffer* cb) {
    Device* d = cb->device;
    if (cb->in_render_pass) end_render_pass(&cb->render_pass);
    if (cb->in_copy_pass) end_copy_pass(&cb->copy_pass);
    record_present_transitions(cb);
    vkEndCommandBuffer(cb->vk);
    cb->fence = take_fence(d);
    if (!cb->fence) {
        recycle(d, cb);
        return false;
    }
    cb->fence->refs = 1;
    std::vector<VkSemaphoreSubmitInfo> waits, signals;
    present_semaphores(cb, waits, signals);
    VkCommandBufferSubmitInfo cbi{VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO};
    cbi.commandBuffer = cb->vk;
    VkSubmitInfo2 si{VK_STRUCTURE_TYPE_SUBMIT_INFO_2};
    si.waitSemaphoreInfoCount = static_cast<std::uint32_t>(waits.size());
    si.pWaitSemaphoreInfos = waits.data();
    si.commandBufferInfoCount = 1;
    si.pCommandBufferInfos = &cbi;
    si.signalSemaphoreInfoCount = static_cast<std::uint32_t>(signals.size());
    si.pSignalSemaphoreInfos = signals.data();
    VkResult r = vkQueueSubmit2(d->queue, 1, &si, cb->fence->fence);
    if (r != VK_SUCCESS) {
        set_errorf("vkQueueSubmit2 failed: %s", vk_result_name(r));
        // Nothing runs; the fence never signals, so it is dropped rather than pooled.
        vkDestroyFence(d->device, cb->fence->fence, nullptr);
        delete cb->fence;
        cb->fence = nullptr;
        cb->presents.clear();
        recycle(d, cb);
        return false;
    }
    cb->submitted = true;
    d->submitted.push_back(cb);
    present_after_submit(cb);
    return true;
}

}  // namespace

bool submit(CommandBuffer* cb) {
    if (!cb) return false;
    return submit_internal(cb);
}

Fence* submit_and_acquire_fence(CommandBuffer* cb) {
    if (!cb || !submit_internal(cb)) return nullptr;
    Fence* f = cb->fence;
    ++f->refs;
    return f;
}

void cancel(CommandBuffer* cb) {
    if (!cb) return;
    vkEndCommandBuffer(cb->vk);
    cb->presents.clear();
    recycle(cb->device, cb);
    run_pending_releases(cb->device);
}

bool query_fence(Device* d, Fence* f) {
    if (!d || !f) return false;
    return vkGetFenceStatus(d->device, f->fence) == VK_SUCCESS;
}

bool wait_for_fences(Device* d, bool wait_all, Fence* const* fences, std::uint32_t count) {
    if (!d || !fences || count == 0) return false;
    std::vector<VkFence> vk;
    for (std::uint32_t i = 0; i < count; ++i)
        if (fences[i]) vk.push_back(fences[i]->fence);
    if (vk.empty()) return false;
    VkResult r = vkWaitForFences(d->device, static_cast<std::uint32_t>(vk.size()), vk.data(), wait_all, UINT64_MAX);
    collect(d);
    if (r != VK_SUCCESS) {
        set_errorf("vkWaitForFences failed: %s", vk_result_name(r));
        return false;
    }
    return true;
}

void release_fence(Device* d, Fence* f) {
    if (!d || !f) return;
    fence_unref(d, f);
}

void push_vertex_uniform_data(CommandBuffer* cb, std::uint32_t slot, const void* data, std::uint32_t size) {
    if (cb) push_uniform(cb, cb->vertex_uniforms, slot, data, size);
}

void push_fragment_uniform_data(CommandBuffer* cb, std::uint32_t slot, const void* data, std::uint32_t size) {
    if (cb) push_uniform(cb, cb->fragment_uniforms, slot, data, size);
}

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

CopyPass* begin_copy_pass(CommandBuffer* cb) {
    if (!cb || cb->in_render_pass || cb->in_copy_pass) {
        set_error("begin_copy_pass: no command buffer, or a pass is already open");
        return nullptr;
    }
    cb->in_copy_pass = true;
    return &cb->copy_pass;
}

void end_copy_pass(CopyPass* pass) {
    if (!pass || !pass->cb->in_copy_pass) return;
    pass->cb->in_copy_pass = false;
}

namespace {

// Checks a texture region against its level and fills in a whole-level default.
bool resolve_region(const TextureRegion& region, VkOffset3D* offset, VkExtent3D* extent) {
    Texture* t = region.texture;
    if (!t || region.mip_level >= t->info.num_levels) return false;
    std::uint32_t lw = std::max(1u, t->info.width >> region.mip_level);
    std::uint32_t lh = std::max(1u, t->info.height >> region.mip_level);
    std::uint32_t w = region.w ? region.w : lw, h = region.h ? region.h : lh;
    if (region.x > lw || region.y > lh || w > lw - region.x || h > lh - region.y) return false;
    *offset = {std::int32_t(region.x), std::int32_t(region.y), 0};
    *extent = {w, h, 1};
    return true;
}

bool copy_fits(const TextureTransferInfo& info, const TextureRegion& region, const VkExtent3D& extent,
               VkBufferImageCopy* copy) {
    TransferBuffer* b = info.transfer_buffer;
    if (!b) return false;
    std::uint64_t row = info.pixels_per_row ? info.pixels_per_row : extent.width;
    std::uint64_t rows = info.rows_per_layer ? info.rows_per_layer : extent.height;
    if (row < extent.width || rows < extent.height) return false;
    std::uint64_t texel = texture_format_texel_bytes(region.texture->info.format);
    std::uint64_t bytes = (row * (extent.height - 1) + extent.width) * texel;
    if (info.offset > b->size || bytes > b->size - info.offset) return false;
    copy->bufferOffset = info.offset;
    copy->bufferRowLength = info.pixels_per_row;
    copy->bufferImageHeight = info.rows_per_layer;
    // Buffer copies of a depth-stencil image move one aspect at a time: depth here.
    VkImageAspectFlags aspect = region.texture->aspect & ~VkImageAspectFlags(VK_IMAGE_ASPECT_STENCIL_BIT);
    copy->imageSubresource = {aspect, region.mip_level, 0, 1};
    return true;
}

}  // namespace

void upload_to_texture(CopyPass* pass, const TextureTransferInfo& source, const TextureRegion& destination) {
    if (!pass || !pass->cb->in_copy_pass) return;
    VkBufferImageCopy copy{};
    if (!resolve_region(destination, &copy.imageOffset, &copy.imageExtent) ||
        !copy_fits(source, destination, copy.imageExtent, &copy)) {
        set_error("upload_to_texture: the region or the transfer buffer does not fit");
        return;
    }
    CommandBuffer* cb = pass->cb;
    Texture* t = destination.texture;
    prepare_texture(cb, t);
    mark_use(cb, t);
    mark_use(cb, source.transfer_buffer);
    transition(cb, t, destination.mip_level, 1, t->resting, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    vkCmdCopyBufferToImage(cb->vk, source.transfer_buffer->buffer, t->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                           &copy);
    transition(cb, t, destination.mip_level, 1, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, t->resting);
}

void download_from_texture(CopyPass* pass, const TextureRegion& source, const TextureTransferInfo& destination) {
    if (!pass || !pass->cb->in_copy_pass) return;
    VkBufferImageCopy copy{};
    if (!resolve_region(source, &copy.imageOffset, &copy.imageExtent) ||
        !copy_fits(destination, source, copy.imageExtent, &copy)) {
        set_error("download_from_texture: the region or the transfer buffer does not fit");
        return;
    }
    CommandBuffer* cb = pass->cb;
    Texture* t = source.texture;
    prepare_texture(cb, t);
    mark_use(cb, t);
    mark_use(cb, destination.transfer_buffer);
    transition(cb, t, source.mip_level, 1, t->resting, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    vkCmdCopyImageToBuffer(cb->vk, t->image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, destination.transfer_buffer->buffer, 1,
                           &copy);
    transition(cb, t, source.mip_level, 1, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, t->resting);
    memory_barrier(cb);
}

void upload_to_buffer(CopyPass* pass, const TransferBufferLocation& source, const BufferRegion& destination) {
    if (!pass || !pass->cb->in_copy_pass || !source.transfer_buffer || !destination.buffer) return;
    TransferBuffer* s = source.transfer_buffer;
    Buffer* b = destination.buffer;
    if (destination.size == 0 || source.offset > s->size || destination.size > s->size - source.offset ||
        destination.offset > b->size || destination.size > b->size - destination.offset) {
        set_error("upload_to_buffer: the region does not fit");
        return;
    }
    CommandBuffer* cb = pass->cb;
    mark_use(cb, s);
    mark_use(cb, b);
    VkBufferCopy copy{source.offset, destination.offset, destination.size};
    vkCmdCopyBuffer(cb->vk, s->buffer, b->buffer, 1, &copy);
    memory_barrier(cb);
}

}  // namespace voidhaul::gpu
