#pragma once

#include <cstdint>

#include "render/gpu/gpu.h"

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
// What the GPU layer needs to present to this window.
gpu::WindowSurfaceSource window_surface_source(Window* window);

}  // namespace voidhaul::platform::sdl
