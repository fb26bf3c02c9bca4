#pragma once

#include <cstdint>

// The game window over SDL2, made for Vulkan presentation. The only place besides the event
// layer that includes SDL headers.
namespace voidhaul::platform::sdl {

struct Window;

// Starts SDL's video (and events) once; false with the reason in `error` text of sdl_error().
bool video_init();
void video_quit();
// Ends every SDL subsystem (at process end; also frees the D-Bus connection SDL keeps).
void shutdown();
const char* sdl_error();

Window* window_create(const char* title, int width, int height, bool resizable);
void window_destroy(Window* window);
void window_set_size(Window* window, int width, int height);
// The drawable size in pixels; 0 x 0 while minimised.
void window_drawable_size(Window* window, std::uint32_t* width, std::uint32_t* height);
bool window_minimised(Window* window);
// Makes a VkSurfaceKHR of the window for the instance (a VkInstance; the surface comes back as
// its 64-bit handle). False with the reason in sdl_error(). The render layer hands this and the
// drawable size to the GPU layer (render/window_surface.h).
bool window_create_vulkan_surface(Window* window, void* vk_instance, std::uint64_t* surface);

}  // namespace voidhaul::platform::sdl
