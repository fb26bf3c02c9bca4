#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/logging/client_log.h"
#include "render/gpu/gpu_internal.h"

namespace voidhaul::gpu {

namespace {

thread_local std::string t_error;

VKAPI_ATTR VkBool32 VKAPI_CALL on_debug_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                VkDebugUtilsMessageTypeFlagsEXT,
                                                const VkDebugUtilsMessengerCallbackDataEXT* data, void* user) {
    if (severity < VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT) return VK_FALSE;
    auto* device = static_cast<Device*>(user);
    ++device->validation_messages;
    screens::log_message(severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT ? screens::Error
                                                                                  : screens::Warning,
                         "render", "vulkan: %s", data && data->pMessage ? data->pMessage : "");
    return VK_FALSE;
}

bool has_extension(const std::vector<VkExtensionProperties>& list, const char* name) {
    for (const auto& e : list)
        if (std::strcmp(e.extensionName, name) == 0) return true;
    return false;
}

bool has_layer(const char* name) {
    std::uint32_t count = 0;
    vkEnumerateInstanceLayerProperties(&count, nullptr);
    std::vector<VkLayerProperties> layers(count);
    vkEnumerateInstanceLayerProperties(&count, layers.data());
    for (const auto& l : layers)
        if (std::strcmp(l.layerName, name) == 0) return true;
    return false;
}

// Lower ranks are tried first.
int device_rank(VkPhysicalDeviceType type, bool prefer_low_power) {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return prefer_low_power ? 1 : 0;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return prefer_low_power ? 0 : 1;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
        case VK_PHYSICAL_DEVICE_TYPE_CPU: return 3;
        default: return 4;
    }
}

struct Candidate {
    VkPhysicalDevice physical;
    std::uint32_t queue_family;
    int rank;
};

bool suitable(VkPhysicalDevice physical, std::uint32_t* queue_family) {
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(physical, &props);
    if (props.apiVersion < VK_API_VERSION_1_3) return false;
    std::uint32_t count = 0;
    vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> exts(count);
    vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, exts.data());
    if (!has_extension(exts, VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME)) return false;
    VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    VkPhysicalDeviceFeatures2 f2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    f2.pNext = &f13;
    vkGetPhysicalDeviceFeatures2(physical, &f2);
    if (!f13.dynamicRendering || !f13.synchronization2) return false;
    vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, families.data());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
            *queue_family = i;
            return true;
        }
    }
    return false;
}

void destroy_partial(Device* d) {
    if (d->device) {
        d->allocator.shutdown();
        if (d->pool) vkDestroyCommandPool(d->device, d->pool, nullptr);
        vkDestroyDevice(d->device, nullptr);
    }
    if (d->messenger) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(d->instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(d->instance, d->messenger, nullptr);
    }
    if (d->instance) vkDestroyInstance(d->instance, nullptr);
    delete d;
}

}  // namespace

const char* last_error() { return t_error.c_str(); }
void set_error(const char* text) { t_error = text ? text : ""; }
void clear_error() { t_error.clear(); }

void set_errorf(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    t_error = buf;
}

const char* vk_result_name(VkResult result) {
    switch (result) {
        case VK_SUCCESS: return "VK_SUCCESS";
        case VK_NOT_READY: return "VK_NOT_READY";
        case VK_TIMEOUT: return "VK_TIMEOUT";
        case VK_SUBOPTIMAL_KHR: return "VK_SUBOPTIMAL_KHR";
        case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
        case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
        case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
        case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
        case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
        case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
        case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
        case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
        case VK_ERROR_FORMAT_NOT_SUPPORTED: return "VK_ERROR_FORMAT_NOT_SUPPORTED";
        case VK_ERROR_SURFACE_LOST_KHR: return "VK_ERROR_SURFACE_LOST_KHR";
        case VK_ERROR_OUT_OF_DATE_KHR: return "VK_ERROR_OUT_OF_DATE_KHR";
        default: return "VkResult error";
    }
}

bool supports_shader_formats(ShaderFormat formats, const char* driver_name) {
    if (!driver_name || std::strcmp(driver_name, "vulkan") != 0) {
        set_errorf("unknown GPU driver %s", driver_name ? driver_name : "(null)");
        return false;
    }
    if (!(formats & kShaderFormatSpirv)) {
        set_error("the vulkan driver takes SPIR-V shaders only");
        return false;
    }
    return true;
}

Device* create_device(const DeviceCreateInfo& info) {
    if (!supports_shader_formats(info.shader_formats, "vulkan")) return nullptr;
    auto* d = new Device();
    d->shader_formats = kShaderFormatSpirv;

    std::uint32_t count = 0;
    vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> inst_exts(count);
    vkEnumerateInstanceExtensionProperties(nullptr, &count, inst_exts.data());
    std::vector<const char*> extensions;
    // Every surface kind the loader offers, so any window system's surface can be claimed later.
    for (const char* name : {"VK_KHR_surface", "VK_KHR_xlib_surface", "VK_KHR_xcb_surface", "VK_KHR_wayland_surface"})
        if (has_extension(inst_exts, name)) extensions.push_back(name);
    std::vector<const char*> layers;
    bool debug_utils = false;
    if (info.debug_mode) {
        if (has_layer("VK_LAYER_KHRONOS_validation")) layers.push_back("VK_LAYER_KHRONOS_validation");
        else screens::log_message(screens::Warning, "render", "GPU debug mode: the Vulkan validation layer is not installed");
        if (has_extension(inst_exts, VK_EXT_DEBUG_UTILS_EXTENSION_NAME)) {
            extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
            debug_utils = true;
        }
    }

    VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
    app.pApplicationName = "voidhauler";
    app.pEngineName = "voidhaul";
    app.apiVersion = VK_API_VERSION_1_3;
    VkInstanceCreateInfo ici{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    ici.pApplicationInfo = &app;
    ici.enabledExtensionCount = static_cast<std::uint32_t>(extensions.size());
    ici.ppEnabledExtensionNames = extensions.data();
    ici.enabledLayerCount = static_cast<std::uint32_t>(layers.size());
    ici.ppEnabledLayerNames = layers.data();
    VkDebugUtilsMessengerCreateInfoEXT mci{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
    mci.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    mci.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT |
                      VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
    mci.pfnUserCallback = on_debug_message;
    mci.pUserData = d;
    if (debug_utils) ici.pNext = &mci;
    VkResult r = vkCreateInstance(&ici, nullptr, &d->instance);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateInstance failed: %s", vk_result_name(r));
        d->instance = VK_NULL_HANDLE;
        destroy_partial(d);
        return nullptr;
    }
    if (debug_utils) {
        auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
            vkGetInstanceProcAddr(d->instance, "vkCreateDebugUtilsMessengerEXT"));
        if (create) create(d->instance, &mci, nullptr, &d->messenger);
    }

    vkEnumeratePhysicalDevices(d->instance, &count, nullptr);
    std::vector<VkPhysicalDevice> physicals(count);
    vkEnumeratePhysicalDevices(d->instance, &count, physicals.data());
    const Candidate* best = nullptr;
    std::vector<Candidate> candidates;
    for (VkPhysicalDevice p : physicals) {
        std::uint32_t family = 0;
        if (!suitable(p, &family)) continue;
        VkPhysicalDeviceProperties props;
        vkGetPhysicalDeviceProperties(p, &props);
        candidates.push_back({p, family, device_rank(props.deviceType, info.prefer_low_power)});
    }
    for (const auto& c : candidates)
        if (!best || c.rank < best->rank) best = &c;
    if (!best) {
        set_errorf("no Vulkan 1.3 device with dynamic rendering, synchronization2 and push descriptors (%u devices)",
                   count);
        destroy_partial(d);
        return nullptr;
    }
    d->physical = best->physical;
    d->queue_family = best->queue_family;
    vkGetPhysicalDeviceProperties(d->physical, &d->props);

    vkEnumerateDeviceExtensionProperties(d->physical, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> dev_exts(count);
    vkEnumerateDeviceExtensionProperties(d->physical, nullptr, &count, dev_exts.data());
    std::vector<const char*> device_extensions{VK_KHR_PUSH_DESCRIPTOR_EXTENSION_NAME};
    d->has_swapchain_ext = has_extension(dev_exts, VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    if (d->has_swapchain_ext) device_extensions.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);

    VkPhysicalDeviceFeatures supported;
    vkGetPhysicalDeviceFeatures(d->physical, &supported);
    d->anisotropy = supported.samplerAnisotropy == VK_TRUE;
    VkPhysicalDeviceVulkan13Features f13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
    f13.dynamicRendering = VK_TRUE;
    f13.synchronization2 = VK_TRUE;
    VkPhysicalDeviceFeatures2 f2{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    f2.pNext = &f13;
    f2.features.samplerAnisotropy = d->anisotropy ? VK_TRUE : VK_FALSE;

    float priority = 1.0f;
    VkDeviceQueueCreateInfo qci{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    qci.queueFamilyIndex = d->queue_family;
    qci.queueCount = 1;
    qci.pQueuePriorities = &priority;
    VkDeviceCreateInfo dci{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    dci.pNext = &f2;
    dci.queueCreateInfoCount = 1;
    dci.pQueueCreateInfos = &qci;
    dci.enabledExtensionCount = static_cast<std::uint32_t>(device_extensions.size());
    dci.ppEnabledExtensionNames = device_extensions.data();
    r = vkCreateDevice(d->physical, &dci, nullptr, &d->device);
    if (r != VK_SUCCESS) {
        set_errorf("vkCreateDevice failed: %s", vk_result_name(r));
        d->device = VK_NULL_HANDLE;
        destroy_partial(d);
        return nullptr;
    }
    vkGetDeviceQueue(d->device, d->queue_family, 0, &d->queue);
    d->push_descriptor_set =
        reinterpret_cast<PFN_vkCmdPushDescriptorSetKHR>(vkGetDeviceProcAddr(d->device, "vkCmdPushDescriptorSetKHR"));
    VkCommandPoolCreateInfo pci{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pci.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pci.queueFamilyIndex = d->queue_family;
    if (!d->push_descriptor_set || vkCreateCommandPool(d->device, &pci, nullptr, &d->pool) != VK_SUCCESS) {
        set_error("vkCreateCommandPool failed");
        destroy_partial(d);
        return nullptr;
    }
    d->allocator.init(d->device, d->physical);
    return d;
}

void destroy_device(Device* d) {
    if (!d) return;
    vkDeviceWaitIdle(d->device);
    collect(d);
    while (!d->windows.empty()) release_window(d, *d->windows.begin());
    release_blit_resources(d);
    collect(d);
    // Command buffers never submitted hold nothing the GPU still runs.
    d->live_serials.clear();
    run_pending_releases(d);
    // What the caller never released goes now.
    for (auto* t : std::vector<Texture*>(d->textures.begin(), d->textures.end())) destroy_texture_now(d, t);
    for (auto* p : std::vector<GraphicsPipeline*>(d->pipelines.begin(), d->pipelines.end()))
        destroy_graphics_pipeline_now(d, p);
    for (auto* s : d->samplers) {
        vkDestroySampler(d->device, s->sampler, nullptr);
        delete s;
    }
    for (auto* b : d->buffers) {
        vkDestroyBuffer(d->device, b->buffer, nullptr);
        delete b;
    }
    for (auto* b : d->transfer_buffers) {
        vkDestroyBuffer(d->device, b->buffer, nullptr);
        delete b;
    }
    for (CommandBuffer* cb : d->free_command_buffers) delete cb;
    for (Fence* f : d->free_fences) {
        vkDestroyFence(d->device, f->fence, nullptr);
        delete f;
    }
    for (auto& u : d->free_uniform_blocks) vkDestroyBuffer(d->device, u.buffer, nullptr);
    destroy_partial(d);
}

const char* device_driver(Device* device) { return device ? "vulkan" : nullptr; }

std::uint32_t max_texture_dimension_2d(Device* device) { return device ? device->props.limits.maxImageDimension2D : 0; }
ShaderFormat device_shader_formats(Device* device) { return device ? device->shader_formats : 0; }
std::string device_name(Device* device) { return device ? device->props.deviceName : ""; }

bool wait_for_idle(Device* device) {
    if (!device) return false;
    if (fault_injected(FaultPoint::WaitForIdle)) {
        collect(device);
        return false;
    }
    VkResult r = vkDeviceWaitIdle(device->device);
    collect(device);
    if (r != VK_SUCCESS) {
        set_errorf("vkDeviceWaitIdle failed: %s", vk_result_name(r));
        return false;
    }
    return true;
}

DeviceStats device_stats(Device* device) {
    DeviceStats s;
    if (!device) return s;
    s.textures = static_cast<std::uint32_t>(device->textures.size());
    s.buffers = static_cast<std::uint32_t>(device->buffers.size());
    s.transfer_buffers = static_cast<std::uint32_t>(device->transfer_buffers.size());
    s.pending_releases = static_cast<std::uint32_t>(device->pending.size());
    s.memory_blocks = device->allocator.block_count();
    s.validation_messages = device->validation_messages;
    return s;
}

}  // namespace voidhaul::gpu
