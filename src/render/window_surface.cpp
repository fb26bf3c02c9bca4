#include "render/window_surface.h"

namespace voidhaul::platform::sdl {

namespace {

bool create_surface(void* user, void* vk_instance, std::uint64_t* surface) {
    if (window_create_vulkan_surface(static_cast<Window*>(user), vk_instance, surface)) return true;
    gpu::set_error(sdl_error());
    return false;
}

void drawable_size(void* user, std::uint32_t* width, std::uint32_t* height) {
    window_drawable_size(static_cast<Window*>(user), width, height);
}

}  // namespace

gpu::WindowSurfaceSource window_surface_source(Window* window) {
    gpu::WindowSurfaceSource source;
    source.user = window;
    source.create_surface = &create_surface;
    source.drawable_size = &drawable_size;
    return source;
}

}  // namespace voidhaul::platform::sdl
