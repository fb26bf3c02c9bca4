#include <algorithm>

#include "render/gpu/gpu_internal.h"
#include "render/gpu/present_mode.h"

namespace voidhaul::gpu {

namespace {

constexpr std::uint32_t kFramesInFlight = 3;

VkPresentModeKHR to_vk(PresentMode mode) {
    switch (mode) {
        case PresentMode::Immediate: return VK_PRESENT_MODE_IMMEDIATE_KHR;
        case PresentMode::Mailbox: return VK_PRESENT_MODE_MAILBOX_KHR;
        default: return VK_PRESENT_MODE_FIFO_KHR;
    }
}

std::vector<PresentMode> supported_modes(Device* d, Window* w) {
    std::uint32_t count = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(d->physical, w->surface, &count, nullptr);
    std::vector<VkPresentModeKHR> modes(count);
    vkGetPhysicalDeviceSurfacePresentModesKHR(d->physical, w->surface, &count, modes.data());
    std::vector<PresentMode> out;
    for (VkPresentModeKHR m : modes) {
        if (m == VK_PRESENT_MODE_FIFO_KHR) out.push_back(PresentMode::Vsync);
        if (m == VK_PRESENT_MODE_IMMEDIATE_KHR) out.push_back(PresentMode::Immediate);
        if (m == VK_PRESENT_MODE_MAILBOX_KHR) out.push_back(PresentMode::Mailbox);
    }
    return out;
}

void destroy_images(Device* d, Window* w) {
    for (auto& t : w->images) vkDestroyImageView(d->device, t->view, nullptr);
    w->images.clear();
    for (VkSemaphore s : w->rendered) vkDestroySemaphore(d->device, s, nullptr);
    w->rendered.clear();
}

bool create_swapchain(Device* d, Window* w, std::uint32_t width, std::uint32_t height) {
    VkSurfaceCapabilitiesKHR caps;
    VkResult r = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(d->physical, w->surface, &caps);
    if (r != VK_SUCCESS) {
        set_errorf("vkGetPhysicalDeviceSurfaceCapabilitiesKHR failed: %s", vk_result_name(r));
        return false;
    }
    VkExtent2D extent{width, height};
    if (caps.currentExtent.width != 0xFFFFFFFFu) extent = caps.currentExtent;
    extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
    extent.height = std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
    if (extent.width == 0 || extent.height == 0) return false;
    std::uint32_t images = std::max(caps.minImageCount, 2u);
    if (caps.maxImageCount) images = std::min(images, caps.maxImageCount);
    VkSwapchainCreateInfoKHR sci{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    sci.surface = w->surface;
    sci.minImageCount = images;
    sci.imageFormat = w->format.format;
    sci.imageColorSpace = w->format.colorSpace;
    sci.imageExtent = extent;
    sci.imageArrayLayers = 1;
    sci.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                     VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    sci.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    sci.preTransform = caps.currentTransform;
    sci.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                             ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                             : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha & -caps.supportedCompositeAlpha);
    sci.presentMode = to_vk(w->present_mode);
    sci.clipped = VK_TRUE;
    VkSwapchainKHR old = w->swapchain;
    sci.oldSwapchain = old;
    VkSwapchainKHR fresh = VK_NULL_HANDLE;
    r = vkCreateSwapchainKHR(d->device, &sci, nullptr, &fresh);
    destroy_images(d, w);
    if (old) vkDestroySwapchainKHR(d->device, old, nullptr);
    w->swapchain = VK_NULL_HANDLE;
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateSwapchainKHR failed: %s", vk_result_name(r));
        return false;
    }
    w->swapchain = fresh;
    w->extent = extent;
    std::uint32_t count = 0;
    vkGetSwapchainImagesKHR(d->device, fresh, &count, nullptr);
    std::vector<VkImage> vk_images(count);
    vkGetSwapchainImagesKHR(d->device, fresh, &count, vk_images.data());
    for (VkImage image : vk_images) {
        auto t = std::make_unique<Texture>();
        t->info.format = w->format.format == VK_FORMAT_R8G8B8A8_UNORM ? TextureFormat::R8G8B8A8Unorm
                                                                       : TextureFormat::B8G8R8A8Unorm;
        t->info.usage = kTextureUsageColorTarget;
        t->info.width = extent.width;
        t->info.height = extent.height;
        t->vk_format = w->format.format;
        t->image = image;
        t->aspect = VK_IMAGE_ASPECT_COLOR_BIT;
        t->resting = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        t->initialized = true;
        t->swapchain = true;
        VkImageViewCreateInfo vci{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        vci.image = image;
        vci.viewType = VK_IMAGE_VIEW_TYPE_2D;
        vci.format = w->format.format;
        vci.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        vkCreateImageView(d->device, &vci, nullptr, &t->view);
        w->images.push_back(std::move(t));
        VkSemaphoreCreateInfo semi{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        VkSemaphore s = VK_NULL_HANDLE;
        vkCreateSemaphore(d->device, &semi, nullptr, &s);
        w->rendered.push_back(s);
    }
    w->needs_recreate = false;
    return true;
}

bool recreate(Device* d, Window* w, std::uint32_t width, std::uint32_t height) {
    vkDeviceWaitIdle(d->device);
    collect(d);
    return create_swapchain(d, w, width, height);
}

}  // namespace

const char* present_mode_name(PresentMode mode) {
    switch (mode) {
        case PresentMode::Immediate: return "immediate";
        case PresentMode::Mailbox: return "mailbox";
        default: return "vsync";
    }
}

PresentMode choose_present_mode(PresentMode wanted, const std::vector<PresentMode>& supported) {
    if (std::find(supported.begin(), supported.end(), wanted) != supported.end()) return wanted;
    return PresentMode::Vsync;
}

Window* claim_window(Device* d, const WindowSurfaceSource& source) {
    if (!d) return nullptr;
    if (!d->has_swapchain_ext || !source.create_surface || !source.drawable_size) {
        set_error("claim_window: this device cannot present, or the window gives no surface");
        return nullptr;
    }
    auto* w = new Window();
    w->source = source;
    std::uint64_t surface = 0;
    if (!source.create_surface(source.user, d->instance, &surface) || surface == 0) {
        if (last_error()[0] == '\0') set_error("claim_window: the window could not make a Vulkan surface");
        delete w;
        return nullptr;
    }
    w->surface = reinterpret_cast<VkSurfaceKHR>(surface);
    VkBool32 present = VK_FALSE;
    vkGetPhysicalDeviceSurfaceSupportKHR(d->physical, d->queue_family, w->surface, &present);
    std::uint32_t count = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(d->physical, w->surface, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    vkGetPhysicalDeviceSurfaceFormatsKHR(d->physical, w->surface, &count, formats.data());
    bool found = false;
    for (VkFormat want : {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM}) {
        for (const auto& f : formats) {
            if (!found && f.format == want && f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) {
                w->format = f;
                found = true;
            }
        }
    }
    if (!present || !found) {
        set_error("claim_window: the surface offers no queue or no 8-bit BGRA/RGBA format");
        vkDestroySurfaceKHR(d->instance, w->surface, nullptr);
        delete w;
        return nullptr;
    }
    for (std::uint32_t i = 0; i < kFramesInFlight; ++i) {
        SwapchainFrame frame;
        VkSemaphoreCreateInfo semi{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
        vkCreateSemaphore(d->device, &semi, nullptr, &frame.acquired);
        w->frames.push_back(frame);
    }
    d->windows.insert(w);
    std::uint32_t width = 0, height = 0;
    source.drawable_size(source.user, &width, &height);
    if (width > 0 && height > 0 && !create_swapchain(d, w, width, height)) {
        release_window(d, w);
        return nullptr;
    }
    return w;
}

void destroy_window_swapchain(Device* d, Window* w) {
    destroy_images(d, w);
    if (w->swapchain) vkDestroySwapchainKHR(d->device, w->swapchain, nullptr);
    w->swapchain = VK_NULL_HANDLE;
}

void release_window(Device* d, Window* w) {
    if (!d || !w || !d->windows.count(w)) return;
    vkDeviceWaitIdle(d->device);
    collect(d);
    destroy_window_swapchain(d, w);
    for (auto& f : w->frames) {
        vkDestroySemaphore(d->device, f.acquired, nullptr);
        if (f.fence) fence_unref(d, f.fence);
    }
    vkDestroySurfaceKHR(d->instance, w->surface, nullptr);
    d->windows.erase(w);
    delete w;
}

bool window_supports_present_mode(Device* d, Window* w, PresentMode mode) {
    if (!d || !w) return false;
    auto modes = supported_modes(d, w);
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool set_swapchain_parameters(Device* d, Window* w, PresentMode mode) {
    if (!d || !w) return false;
    PresentMode chosen = choose_present_mode(mode, supported_modes(d, w));
    if (chosen != mode) {
        set_errorf("the window refuses the %s present mode", present_mode_name(mode));
        return false;
    }
    if (w->present_mode != mode) {
        w->present_mode = mode;
        w->needs_recreate = true;
    }
    return true;
}

PresentMode window_present_mode(Window* w) { return w ? w->present_mode : PresentMode::Vsync; }

TextureFormat swapchain_texture_format(Device* d, Window* w) {
    if (!d || !w) return TextureFormat::Invalid;
    return w->format.format == VK_FORMAT_R8G8B8A8_UNORM ? TextureFormat::R8G8B8A8Unorm : TextureFormat::B8G8R8A8Unorm;
}

bool wait_and_acquire_swapchain_texture(CommandBuffer* cb, Window* w, Texture** texture, std::uint32_t* width,
                                        std::uint32_t* height) {
    if (texture) *texture = nullptr;
    if (!cb || !w || !texture) return false;
    Device* d = cb->device;
    std::uint32_t dw = 0, dh = 0;
    w->source.drawable_size(w->source.user, &dw, &dh);
    if (dw == 0 || dh == 0) return true;  // minimised: nothing to draw this frame
    for (const auto& p : cb->presents)
        if (p.window == w) {
            set_error("wait_and_acquire_swapchain_texture: this command buffer already holds an image of the window");
            return false;
        }
    if (!w->swapchain || w->needs_recreate || dw != w->extent.width || dh != w->extent.height) {
        if (!recreate(d, w, dw, dh)) return !w->swapchain ? last_error()[0] == '\0' : false;
    }
    SwapchainFrame& frame = w->frames[w->frame_index];
    if (frame.fence) {
        vkWaitForFences(d->device, 1, &frame.fence->fence, VK_TRUE, UINT64_MAX);
        fence_unref(d, frame.fence);
        frame.fence = nullptr;
    }
    std::uint32_t index = 0;
    VkResult r = VK_ERROR_OUT_OF_DATE_KHR;
    for (int attempt = 0; attempt < 2 && r == VK_ERROR_OUT_OF_DATE_KHR; ++attempt) {
        if (attempt > 0 && !recreate(d, w, dw, dh)) return false;
        r = vkAcquireNextImageKHR(d->device, w->swapchain, UINT64_MAX, frame.acquired, VK_NULL_HANDLE, &index);
    }
    if (r == VK_SUBOPTIMAL_KHR) w->needs_recreate = true;
    else if (r != VK_SUCCESS) {
        set_errorf("vkAcquireNextImageKHR failed: %s", vk_result_name(r));
        return false;
    }
    Texture* t = w->images[index].get();
    mark_use(cb, t);
    transition(cb, t, 0, 1, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    cb->presents.push_back({w, index, w->frame_index});
    w->frame_index = (w->frame_index + 1) % kFramesInFlight;
    *texture = t;
    if (width) *width = w->extent.width;
    if (height) *height = w->extent.height;
    return true;
}

void record_present_transitions(CommandBuffer* cb) {
    for (const auto& p : cb->presents)
        transition(cb, p.window->images[p.image_index].get(), 0, 1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
                   VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
}

void present_semaphores(CommandBuffer* cb, std::vector<VkSemaphoreSubmitInfo>& waits,
                        std::vector<VkSemaphoreSubmitInfo>& signals) {
    for (const auto& p : cb->presents) {
        VkSemaphoreSubmitInfo wait{VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
        wait.semaphore = p.window->frames[p.frame_slot].acquired;
        wait.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
        waits.push_back(wait);
        VkSemaphoreSubmitInfo signal{VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
        signal.semaphore = p.window->rendered[p.image_index];
        signal.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
        signals.push_back(signal);
    }
}

void present_after_submit(CommandBuffer* cb) {
    Device* d = cb->device;
    for (const auto& p : cb->presents) {
        Window* w = p.window;
        SwapchainFrame& frame = w->frames[p.frame_slot];
        frame.fence = cb->fence;
        ++cb->fence->refs;
        VkPresentInfoKHR pi{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
        pi.waitSemaphoreCount = 1;
        pi.pWaitSemaphores = &w->rendered[p.image_index];
        pi.swapchainCount = 1;
        pi.pSwapchains = &w->swapchain;
        pi.pImageIndices = &p.image_index;
        VkResult r = vkQueuePresentKHR(d->queue, &pi);
        if (r == VK_ERROR_OUT_OF_DATE_KHR || r == VK_SUBOPTIMAL_KHR) w->needs_recreate = true;
    }
    cb->presents.clear();
}

}  // namespace voidhaul::gpu
