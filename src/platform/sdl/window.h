#pragma once

#include <cstdint>

struct SDL_Window;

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
// Sets SDL's error text (the start-up failure report shows it), the text passed as "%s".
void set_error(const char* text);

Window* window_create(const char* title, int width, int height, bool resizable, bool hidden = false);
void window_show(Window* window);
void window_hide(Window* window);
void window_destroy(Window* window);
void window_set_size(Window* window, int width, int height);
// The drawable size in pixels; 0 x 0 while minimised or hidden (nothing to present into).
void window_drawable_size(Window* window, std::uint32_t* width, std::uint32_t* height);
bool window_minimised(Window* window);
// Makes a VkSurfaceKHR of the window for the instance (a VkInstance; the surface comes back as
// its 64-bit handle). False with the reason in sdl_error(). The render layer hands this and the
// drawable size to the GPU layer (render/window_surface.h).
bool window_create_vulkan_surface(Window* window, void* vk_instance, std::uint64_t* surface);

// Whether any SDL subsystem runs (SDL_WasInit(0)).
bool sdl_was_init();
// SDL's own window, for the reports that show a message box over it; null for null.
SDL_Window* window_sdl_handle(Window* window);
// Desktop fullscreen on or off; false with the reason in sdl_error().
bool window_set_fullscreen(Window* window, bool on);
// Lets the window system catch up with size and state changes.
void window_sync(Window* window);
bool window_is_fullscreen(Window* window);
bool window_hidden_or_minimised(Window* window);
void window_set_always_on_top(Window* window, bool on);
// The size in window units; 0 x 0 for null.
void window_size(Window* window, int* width, int* height);
bool window_has_keyboard_focus(Window* window);
bool window_has_mouse_focus(Window* window);
// Moves the pointer to a point of the window (window units).
void window_warp_mouse(Window* window, float x, float y);
bool relative_mouse_mode();
// SDL2's relative mouse mode is one switch for the whole process, not one per window; false
// with the reason in sdl_error().
bool set_relative_mouse_mode(bool on);
// Keeps the pointer inside the window, or lets it go.
void window_set_mouse_grab(Window* window, bool on);
void show_cursor(bool on);

}  // namespace voidhaul::platform::sdl
