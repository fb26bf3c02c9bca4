#include <algorithm>

#include "render/gpu/gpu_internal.h"

// Copy passes: uploads to textures and buffers, read-backs from textures.

namespace voidhaul::gpu {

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

// One copy between a texture level and a transfer buffer, the level held in the transfer
// layout meanwhile; a read-back is made visible to the host.
void copy_texture(CopyPass* pass, const TextureRegion& region, const TextureTransferInfo& info, bool upload) {
    if (!pass || !pass->cb->in_copy_pass) return;
    VkBufferImageCopy copy{};
    if (!resolve_region(region, &copy.imageOffset, &copy.imageExtent) ||
        !copy_fits(info, region, copy.imageExtent, &copy)) {
        set_error(upload ? "upload_to_texture: the region or the transfer buffer does not fit"
                         : "download_from_texture: the region or the transfer buffer does not fit");
        return;
    }
    CommandBuffer* cb = pass->cb;
    Texture* t = region.texture;
    prepare_texture(cb, t);
    mark_use(cb, t);
    mark_use(cb, info.transfer_buffer);
    const VkImageLayout layout = upload ? VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL : VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    transition(cb, t, region.mip_level, 1, t->resting, layout);
    if (upload) {
        vkCmdCopyBufferToImage(cb->vk, info.transfer_buffer->buffer, t->image, layout, 1, &copy);
    } else {
        vkCmdCopyImageToBuffer(cb->vk, t->image, layout, info.transfer_buffer->buffer, 1, &copy);
    }
    transition(cb, t, region.mip_level, 1, layout, t->resting);
    if (!upload) memory_barrier(cb);
}

}  // namespace

void upload_to_texture(CopyPass* pass, const TextureTransferInfo& source, const TextureRegion& destination) {
    copy_texture(pass, destination, source, true);
}

void download_from_texture(CopyPass* pass, const TextureRegion& source, const TextureTransferInfo& destination) {
    copy_texture(pass, source, destination, false);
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
