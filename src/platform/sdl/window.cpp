#include "platform/sdl/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_vulkan.h>

namespace voidhaul::platform::sdl {

struct Window {
    SDL_Window* window = nullptr;
};

bool video_init() { return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
void video_quit() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
void shutdown() { SDL_Quit(); }
const char* sdl_error() { return SDL_GetError(); }
void set_error(const char* text) { SDL_SetError("%s", text ? text : ""); }

Window* window_create(const char* title, int width, int height, bool resizable, bool hidden) {
    Uint32 flags = SDL_WINDOW_VULKAN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* sw = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                      height, flags);
    if (!sw) return nullptr;
    return new Window{sw};
}

void window_show(Window* window) {
    if (window) SDL_ShowWindow(window->window);
}

void window_hide(Window* window) {
    if (window) SDL_HideWindow(window->window);
}

void window_destroy(Window* window) {
    if (!window) return;
    SDL_DestroyWindow(window->window);
    delete window;
}

void window_set_size(Window* window, int width, int height) {
    if (window) SDL_SetWindowSize(window->window, width, height);
}

bool window_minimised(Window* window) {
    return window && (SDL_GetWindowFlags(window->window) & SDL_WINDOW_MINIMIZED) != 0;
}

void window_drawable_size(Window* window, std::uint32_t* width, std::uint32_t* height) {
    int w = 0, h = 0;
    if (window && !window_hidden_or_minimised(window)) SDL_Vulkan_GetDrawableSize(window->window, &w, &h);
    if (width) *width = w > 0 ? std::uint32_t(w) : 0;
    if (height) *height = h > 0 ? std::uint32_t(h) : 0;
}

bool window_create_vulkan_surface(Window* window, void* vk_instance, std::uint64_t* surface) {
    if (!window || !surface) return false;
    VkSurfaceKHR s = 0;
    if (!SDL_Vulkan_CreateSurface(window->window, static_cast<VkInstance>(vk_instance), &s)) return false;
    *surface = reinterpret_cast<std::uint64_t>(s);
    return true;
}

bool sdl_was_init() { return SDL_WasInit(0) != 0; }

SDL_Window* window_sdl_handle(Window* window) { return window ? window->window : nullptr; }

bool window_set_fullscreen(Window* window, bool on) {
    if (!window) return false;
    return SDL_SetWindowFullscreen(window->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void window_sync(Window* window) {
    // SDL2 has no SDL_SyncWindow: one pump lets the window system's answers in.
    if (window) SDL_PumpEvents();
}

bool window_is_fullscreen(Window* window) {
    return window && (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool window_hidden_or_minimised(Window* window) {
    return window && (SDL_GetWindowFlags(window->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void window_set_always_on_top(Window* window, bool on) {
    if (window) SDL_SetWindowAlwaysOnTop(window->window, on ? SDL_TRUE : SDL_FALSE);
}

void window_size(Window* window, int* width, int* height) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window->window, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

bool window_has_keyboard_focus(Window* window) { return window && SDL_GetKeyboardFocus() == window->window; }
bool window_has_mouse_focus(Window* window) { return window && SDL_GetMouseFocus() == window->window; }

void window_warp_mouse(Window* window, float x, float y) {
    if (window) SDL_WarpMouseInWindow(window->window, static_cast<int>(x), static_cast<int>(y));
}

bool relative_mouse_mode() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

bool set_relative_mouse_mode(bool on) { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }

void window_set_mouse_grab(Window* window, bool on) {
    if (window) SDL_SetWindowMouseGrab(window->window, on ? SDL_TRUE : SDL_FALSE);
}

void show_cursor(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace voidhaul::platform::sdl
