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

Window* window_create(const char* title, int width, int height, bool resizable) {
    Uint32 flags = SDL_WINDOW_VULKAN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sw = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                      height, flags);
    if (!sw) return nullptr;
    return new Window{sw};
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
    if (window && !window_minimised(window)) SDL_Vulkan_GetDrawableSize(window->window, &w, &h);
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

}  // namespace voidhaul::platform::sdl
