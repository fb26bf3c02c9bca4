#include <algorithm>
#include <cmath>

#include "render/gpu/gpu_internal.h"

namespace voidhaul::gpu {

namespace {

bool idle_since(Device* d, std::uint64_t last_use) {
    return d->live_serials.empty() || *d->live_serials.begin() > last_use;
}

void defer_or_destroy(Device* d, PendingRelease::Kind kind, void* object, std::uint64_t last_use);

VkFilter to_vk(Filter f) { return f == Filter::Linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }
VkSamplerAddressMode to_vk(AddressMode m) {
    return m == AddressMode::Repeat ? VK_SAMPLER_ADDRESS_MODE_REPEAT : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
}

bool make_buffer(Device* d, VkDeviceSize size, VkBufferUsageFlags usage, VkMemoryPropertyFlags memory,
                 VkBuffer* buffer, Allocation* allocation) {
    VkBufferCreateInfo bci{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    bci.size = size;
    bci.usage = usage;
    bci.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkResult r = vkCreateBuffer(d->device, &bci, nullptr, buffer);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateBuffer failed: %s", vk_result_name(r));
        return false;
    }
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(d->device, *buffer, &req);
    if (!d->allocator.allocate(req, memory, true, allocation)) {
        vkDestroyBuffer(d->device, *buffer, nullptr);
        *buffer = VK_NULL_HANDLE;
        return false;
    }
    vkBindBufferMemory(d->device, *buffer, allocation->block->memory, allocation->offset);
    return true;
}

}  // namespace

bool make_uniform_block(Device* d, VkDeviceSize size, UniformBlock* out) {
    return make_buffer(d, size, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                       VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, &out->buffer,
                       &out->memory);
}

VkFormat to_vk_format(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8G8B8A8Unorm: return VK_FORMAT_R8G8B8A8_UNORM;
        case TextureFormat::B8G8R8A8Unorm: return VK_FORMAT_B8G8R8A8_UNORM;
        case TextureFormat::D16Unorm: return VK_FORMAT_D16_UNORM;
        case TextureFormat::D24UnormS8Uint: return VK_FORMAT_D24_UNORM_S8_UINT;
        case TextureFormat::D32Float: return VK_FORMAT_D32_SFLOAT;
        default: return VK_FORMAT_UNDEFINED;
    }
}

bool is_depth_format(TextureFormat format) {
    return format == TextureFormat::D16Unorm || format == TextureFormat::D24UnormS8Uint ||
           format == TextureFormat::D32Float;
}

const char* texture_format_name(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8G8B8A8Unorm: return "R8G8B8A8_UNORM";
        case TextureFormat::B8G8R8A8Unorm: return "B8G8R8A8_UNORM";
        case TextureFormat::D16Unorm: return "D16_UNORM";
        case TextureFormat::D24UnormS8Uint: return "D24_UNORM_S8_UINT";
        case TextureFormat::D32Float: return "D32_FLOAT";
        default: return "INVALID";
    }
}

std::uint32_t texture_format_texel_bytes(TextureFormat format) {
    switch (format) {
        case TextureFormat::D16Unorm: return 2;
        case TextureFormat::Invalid: return 0;
        default: return 4;
    }
}

std::uint32_t mip_level_count(std::uint32_t width, std::uint32_t height) {
    std::uint32_t n = std::max(width, height);
    std::uint32_t levels = 1;
    while (n > 1) {
        n >>= 1;
        ++levels;
    }
    return levels;
}

namespace {

bool format_supported(Device* device, TextureFormat format, TextureUsage usage) {
    if (!device) return false;
    VkFormat vf = to_vk_format(format);
    if (vf == VK_FORMAT_UNDEFINED) return false;
    VkFormatProperties props;
    vkGetPhysicalDeviceFormatProperties(device->physical, vf, &props);
    VkFormatFeatureFlags need = 0;
    if (usage & kTextureUsageSampler) need |= VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT;
    if (usage & kTextureUsageColorTarget) need |= VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT;
    if (usage & kTextureUsageDepthStencilTarget) need |= VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT;
    return (props.optimalTilingFeatures & need) == need;
}

}  // namespace

bool texture_supports_format(Device* device, TextureFormat format, TextureUsage usage) {
    if (!device || fault_injected(FaultPoint::TextureSupportsFormat)) return false;
    return format_supported(device, format, usage);
}

Texture* create_texture(Device* d, const TextureCreateInfo& info) {
    if (!d || fault_injected(FaultPoint::CreateTexture)) return nullptr;
    VkFormat vf = to_vk_format(info.format);
    if (vf == VK_FORMAT_UNDEFINED || info.width == 0 || info.height == 0 || info.num_levels == 0 ||
        info.num_levels > mip_level_count(info.width, info.height) || info.usage == 0) {
        set_errorf("create_texture: bad description (%s, %ux%u, %u levels)", texture_format_name(info.format),
                   info.width, info.height, info.num_levels);
        return nullptr;
    }
    if ((info.usage & kTextureUsageDepthStencilTarget) != 0 && !is_depth_format(info.format)) {
        set_error("create_texture: a depth target needs a depth format");
        return nullptr;
    }
    if (!format_supported(d, info.format, info.usage)) {
        set_errorf("create_texture: %s does not support the usage asked", texture_format_name(info.format));
        return nullptr;
    }
    auto* t = new Texture();
    t->info = info;
    t->vk_format = vf;
    t->aspect = !is_depth_format(info.format) ? VK_IMAGE_ASPECT_COLOR_BIT
                : info.format == TextureFormat::D24UnormS8Uint ? VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT
                                                               : VK_IMAGE_ASPECT_DEPTH_BIT;
    VkImageUsageFlags usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    if (info.usage & kTextureUsageSampler) usage |= VK_IMAGE_USAGE_SAMPLED_BIT;
    if (info.usage & kTextureUsageColorTarget) usage |= VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    // Colour targets can always be blit sources.
    if ((info.usage & kTextureUsageColorTarget) && format_supported(d, info.format, kTextureUsageSampler))
        usage |= VK_IMAGE_USAGE_SAMPLED_BIT;
    if (info.usage & kTextureUsageDepthStencilTarget) usage |= VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
    t->resting = (info.usage & kTextureUsageSampler)       ? VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL
                 : (info.usage & kTextureUsageColorTarget) ? VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL
                                                           : VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
    VkImageCreateInfo ici{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    ici.imageType = VK_IMAGE_TYPE_2D;
    ici.format = vf;
    ici.extent = {info.width, info.height, 1};
    ici.mipLevels = info.num_levels;
    ici.arrayLayers = 1;
    ici.samples = VK_SAMPLE_COUNT_1_BIT;
    ici.tiling = VK_IMAGE_TILING_OPTIMAL;
    ici.usage = usage;
    ici.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    ici.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkResult r = vkCreateImage(d->device, &ici, nullptr, &t->image);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateImage failed: %s", vk_result_name(r));
        delete t;
        return nullptr;
    }
    VkMemoryRequirements req;
    vkGetImageMemoryRequirements(d->device, t->image, &req);
    if (!d->allocator.allocate(req, 0, false, &t->memory)) {
        vkDestroyImage(d->device, t->image, nullptr);
        delete t;
        return nullptr;
    }
    vkBindImageMemory(d->device, t->image, t->memory.block->memory, t->memory.offset);
    VkImageViewCreateInfo vci{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    vci.image = t->image;
    vci.viewType = VK_IMAGE_VIEW_TYPE_2D;
    vci.format = vf;
    // Sampling a depth-stencil image reads depth only.
    vci.subresourceRange = {t->aspect & ~VkImageAspectFlags(VK_IMAGE_ASPECT_STENCIL_BIT), 0, info.num_levels, 0, 1};
    d->textures.insert(t);  // from here on destroy_texture_now cleans up
    if (vkCreateImageView(d->device, &vci, nullptr, &t->view) != VK_SUCCESS) {
        set_error("vkCreateImageView failed");
        destroy_texture_now(d, t);
        return nullptr;
    }
    for (std::uint32_t level = 0; level < info.num_levels; ++level) {
        vci.subresourceRange = {t->aspect, level, 1, 0, 1};
        VkImageView view = VK_NULL_HANDLE;
        if (vkCreateImageView(d->device, &vci, nullptr, &view) != VK_SUCCESS) {
            set_error("vkCreateImageView failed");
            destroy_texture_now(d, t);
            return nullptr;
        }
        t->level_views.push_back(view);
    }
    return t;
}

void destroy_texture_now(Device* d, Texture* t) {
    for (VkImageView v : t->level_views) vkDestroyImageView(d->device, v, nullptr);
    if (t->view) vkDestroyImageView(d->device, t->view, nullptr);
    if (t->image) vkDestroyImage(d->device, t->image, nullptr);
    d->allocator.free(t->memory);
    d->textures.erase(t);
    delete t;
}

void release_texture(Device* d, Texture* t) {
    if (!d || !t || t->swapchain) return;
    defer_or_destroy(d, PendingRelease::KTexture, t, t->last_use);
}

std::uint32_t texture_width(const Texture* t) { return t ? t->info.width : 0; }
std::uint32_t texture_height(const Texture* t) { return t ? t->info.height : 0; }
TextureFormat texture_format(const Texture* t) { return t ? t->info.format : TextureFormat::Invalid; }

Sampler* create_sampler(Device* d, const SamplerCreateInfo& info) {
    if (!d) return nullptr;
    VkSamplerCreateInfo sci{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sci.magFilter = to_vk(info.mag_filter);
    sci.minFilter = to_vk(info.min_filter);
    sci.mipmapMode = info.mipmap_mode == SamplerMipmapMode::Linear ? VK_SAMPLER_MIPMAP_MODE_LINEAR
                                                                   : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    sci.addressModeU = to_vk(info.address_mode_u);
    sci.addressModeV = to_vk(info.address_mode_v);
    sci.addressModeW = to_vk(info.address_mode_w);
    sci.minLod = info.min_lod;
    sci.maxLod = info.max_lod;
    if (info.enable_anisotropy && d->anisotropy) {
        sci.anisotropyEnable = VK_TRUE;
        sci.maxAnisotropy = std::clamp(info.max_anisotropy, 1.0f, d->props.limits.maxSamplerAnisotropy);
    }
    auto* s = new Sampler();
    VkResult r = vkCreateSampler(d->device, &sci, nullptr, &s->sampler);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateSampler failed: %s", vk_result_name(r));
        delete s;
        return nullptr;
    }
    d->samplers.insert(s);
    return s;
}

void release_sampler(Device* d, Sampler* s) {
    if (!d || !s) return;
    defer_or_destroy(d, PendingRelease::KSampler, s, s->last_use);
}

Buffer* create_buffer(Device* d, const BufferCreateInfo& info) {
    if (!d) return nullptr;
    if (info.size == 0 || info.usage == 0) {
        set_error("create_buffer: size and usage must not be 0");
        return nullptr;
    }
    VkBufferUsageFlags usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    if (info.usage & kBufferUsageVertex) usage |= VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
    if (info.usage & kBufferUsageIndex) usage |= VK_BUFFER_USAGE_INDEX_BUFFER_BIT;
    auto* b = new Buffer();
    b->size = info.size;
    if (!make_buffer(d, info.size, usage, 0, &b->buffer, &b->memory)) {
        delete b;
        return nullptr;
    }
    d->buffers.insert(b);
    return b;
}

void release_buffer(Device* d, Buffer* b) {
    if (!d || !b) return;
    defer_or_destroy(d, PendingRelease::KBuffer, b, b->last_use);
}

TransferBuffer* create_transfer_buffer(Device* d, const TransferBufferCreateInfo& info) {
    if (!d || fault_injected(FaultPoint::CreateTransferBuffer)) return nullptr;
    if (info.size == 0) {
        set_error("create_transfer_buffer: size must not be 0");
        return nullptr;
    }
    auto* b = new TransferBuffer();
    b->usage = info.usage;
    b->size = info.size;
    VkMemoryPropertyFlags memory = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    if (!make_buffer(d, info.size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, memory,
                     &b->buffer, &b->memory) ||
        !b->memory.mapped()) {
        if (b->buffer) {
            vkDestroyBuffer(d->device, b->buffer, nullptr);
            d->allocator.free(b->memory);
            set_error("create_transfer_buffer: memory cannot be mapped");
        }
        delete b;
        return nullptr;
    }
    d->transfer_buffers.insert(b);
    return b;
}

void release_transfer_buffer(Device* d, TransferBuffer* b) {
    if (!d || !b) return;
    defer_or_destroy(d, PendingRelease::KTransferBuffer, b, b->last_use);
}

void* map_transfer_buffer(Device* d, TransferBuffer* b, bool cycle) {
    if (!d || !b || fault_injected(FaultPoint::MapTransferBuffer)) return nullptr;
    collect(d);
    if (cycle && !idle_since(d, b->last_use)) {
        // The GPU still reads or writes the old store: hand it to a stand-in that is released
        // when that work ends, and give this handle a fresh store.
        auto* old = new TransferBuffer(*b);
        d->transfer_buffers.insert(old);
        VkBuffer fresh = VK_NULL_HANDLE;
        Allocation memory;
        VkMemoryPropertyFlags flags = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        if (!make_buffer(d, b->size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, flags,
                         &fresh, &memory)) {
            d->transfer_buffers.erase(old);
            delete old;
            return nullptr;
        }
        b->buffer = fresh;
        b->memory = memory;
        b->last_use = 0;
        release_transfer_buffer(d, old);
    }
    return b->memory.mapped();
}

void unmap_transfer_buffer(Device*, TransferBuffer*) {
    // Transfer memory is coherent and stays mapped for the buffer's life.
}

Shader* create_shader(Device* d, const ShaderCreateInfo& info) {
    if (!d) return nullptr;
    if (info.format != kShaderFormatSpirv || !(d->shader_formats & info.format)) {
        set_error("create_shader: the vulkan driver takes SPIR-V shaders only");
        return nullptr;
    }
    if (!info.code || info.code_size == 0 || info.code_size % 4 != 0) {
        set_error("create_shader: no SPIR-V code");
        return nullptr;
    }
    std::uint32_t max_samplers = info.stage == ShaderStage::Vertex ? kMaxVertexSamplers : kMaxFragmentSamplers;
    if (info.num_samplers > max_samplers || info.num_uniform_buffers > kMaxUniformSlots) {
        set_error("create_shader: too many samplers or uniform buffers");
        return nullptr;
    }
    VkShaderModuleCreateInfo smci{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    smci.codeSize = info.code_size;
    smci.pCode = info.code;
    auto* s = new Shader();
    VkResult r = vkCreateShaderModule(d->device, &smci, nullptr, &s->module);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateShaderModule failed: %s", vk_result_name(r));
        delete s;
        return nullptr;
    }
    s->stage = info.stage;
    s->entrypoint = info.entrypoint ? info.entrypoint : "main";
    s->num_samplers = info.num_samplers;
    s->num_uniform_buffers = info.num_uniform_buffers;
    return s;
}

void release_shader(Device* d, Shader* s) {
    // A pipeline keeps its own copy of the code, so a shader can go at once.
    if (!d || !s) return;
    vkDestroyShaderModule(d->device, s->module, nullptr);
    delete s;
}

void release_graphics_pipeline(Device* d, GraphicsPipeline* p) {
    if (!d || !p) return;
    defer_or_destroy(d, PendingRelease::KPipeline, p, p->last_use);
}

void destroy_graphics_pipeline_now(Device* d, GraphicsPipeline* p) {
    vkDestroyPipeline(d->device, p->pipeline, nullptr);
    vkDestroyPipelineLayout(d->device, p->layout, nullptr);
    vkDestroyDescriptorSetLayout(d->device, p->set_layout, nullptr);
    d->pipelines.erase(p);
    delete p;
}

namespace {

void destroy_now(Device* d, const PendingRelease& p) {
    switch (p.kind) {
        case PendingRelease::KTexture: destroy_texture_now(d, static_cast<Texture*>(p.object)); break;
        case PendingRelease::KSampler: {
            auto* s = static_cast<Sampler*>(p.object);
            vkDestroySampler(d->device, s->sampler, nullptr);
            d->samplers.erase(s);
            delete s;
            break;
        }
        case PendingRelease::KBuffer: {
            auto* b = static_cast<Buffer*>(p.object);
            vkDestroyBuffer(d->device, b->buffer, nullptr);
            d->allocator.free(b->memory);
            d->buffers.erase(b);
            delete b;
            break;
        }
        case PendingRelease::KTransferBuffer: {
            auto* b = static_cast<TransferBuffer*>(p.object);
            vkDestroyBuffer(d->device, b->buffer, nullptr);
            d->allocator.free(b->memory);
            d->transfer_buffers.erase(b);
            delete b;
            break;
        }
        case PendingRelease::KPipeline: destroy_graphics_pipeline_now(d, static_cast<GraphicsPipeline*>(p.object)); break;
    }
}

void defer_or_destroy(Device* d, PendingRelease::Kind kind, void* object, std::uint64_t last_use) {
    PendingRelease p{kind, object, last_use};
    if (idle_since(d, last_use)) destroy_now(d, p);
    else d->pending.push_back(p);
}

}  // namespace

void run_pending_releases(Device* d) {
    std::vector<PendingRelease> still;
    std::vector<PendingRelease> ready;
    for (const auto& p : d->pending) (idle_since(d, p.last_use) ? ready : still).push_back(p);
    d->pending = std::move(still);
    for (const auto& p : ready) destroy_now(d, p);
}

}  // namespace voidhaul::gpu
