#include "render/gpu/gpu_internal.h"

namespace voidhaul::gpu {

void BlockAllocator::init(VkDevice device, VkPhysicalDevice physical) {
    device_ = device;
    vkGetPhysicalDeviceMemoryProperties(physical, &props_);
}

void BlockAllocator::shutdown() {
    for (auto& block : blocks_) {
        if (block->mapped) vkUnmapMemory(device_, block->memory);
        vkFreeMemory(device_, block->memory, nullptr);
    }
    blocks_.clear();
}

bool BlockAllocator::allocate(const VkMemoryRequirements& req, VkMemoryPropertyFlags wanted, bool linear,
                              Allocation* out) {
    // The first type that has every wanted property; device-local is a preference only.
    int type = -1;
    for (VkMemoryPropertyFlags want : {wanted | VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, wanted}) {
        for (std::uint32_t i = 0; i < props_.memoryTypeCount && type < 0; ++i) {
            if ((req.memoryTypeBits & (1u << i)) && (props_.memoryTypes[i].propertyFlags & want) == want)
                type = static_cast<int>(i);
        }
        if (type >= 0) break;
    }
    if (type < 0) {
        set_error("no memory type fits the request");
        return false;
    }
    const auto type_index = static_cast<std::uint32_t>(type);
    for (auto& block : blocks_) {
        if (block->type_index != type_index || block->linear != linear) continue;
        if (auto offset = block->ranges.allocate(req.size, req.alignment)) {
            *out = Allocation{block.get(), *offset, req.size};
            return true;
        }
    }
    VkDeviceSize size = req.size > kBlockSize ? req.size : kBlockSize;
    VkMemoryAllocateInfo ai{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = size;
    ai.memoryTypeIndex = type_index;
    auto block = std::make_unique<MemoryBlock>(size);
    block->type_index = type_index;
    block->linear = linear;
    VkResult r = vkAllocateMemory(device_, &ai, nullptr, &block->memory);
    if (r != VK_SUCCESS) {
        set_errorf("vkAllocateMemory of %llu bytes failed: %s", static_cast<unsigned long long>(size),
                   vk_result_name(r));
        return false;
    }
    if (props_.memoryTypes[type_index].propertyFlags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT) {
        if (vkMapMemory(device_, block->memory, 0, VK_WHOLE_SIZE, 0, &block->mapped) != VK_SUCCESS)
            block->mapped = nullptr;
    }
    auto offset = block->ranges.allocate(req.size, req.alignment);
    *out = Allocation{block.get(), offset.value_or(0), req.size};
    blocks_.push_back(std::move(block));
    return true;
}

void BlockAllocator::free(Allocation& allocation) {
    MemoryBlock* block = allocation.block;
    if (!block) return;
    block->ranges.free(allocation.offset, allocation.size);
    allocation = Allocation{};
    // An empty block beyond the first of its kind goes back to the driver.
    if (!block->ranges.empty()) return;
    int same_kind = 0;
    for (auto& b : blocks_)
        if (b->type_index == block->type_index && b->linear == block->linear) ++same_kind;
    if (same_kind <= 1) return;
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
        if (it->get() != block) continue;
        if (block->mapped) vkUnmapMemory(device_, block->memory);
        vkFreeMemory(device_, block->memory, nullptr);
        blocks_.erase(it);
        return;
    }
}

}  // namespace voidhaul::gpu
