#include <algorithm>
#include <cstring>
#include <vector>

#include "render/gpu/gpu_internal.h"

// Command buffers, their submission and fences, the per-command-buffer uniform ring, and the
// barriers every pass records.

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

void push_uniform(CommandBuffer* cb, UniformBinding* slots, std::uint32_t slot, const void* data, std::uint32_t size) {
    if (!cb || !data || slot >= kMaxUniformSlots) return;
    if (size > kMaxUniformBytes) {
        set_errorf("uniform data of %u bytes is above the limit of %u", size, kMaxUniformBytes);
        return;
    }
    if (ring_push(cb, data, size, &slots[slot])) cb->descriptors_dirty = true;
}

}  // namespace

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

}  // namespace voidhaul::gpu
