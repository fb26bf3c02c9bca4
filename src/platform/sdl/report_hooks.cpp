#include "platform/sdl/report_hooks.h"

#include <SDL2/SDL.h>

#include "platform/logging/startup_report.h"

namespace voidhaul::platform::sdl {
namespace {

const char* last_error() { return SDL_GetError(); }
bool video_running() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
const char* current_video_driver() { return SDL_GetCurrentVideoDriver(); }
int video_driver_count() { return SDL_GetNumVideoDrivers(); }
const char* video_driver(int index) { return SDL_GetVideoDriver(index); }

bool show_error_box(const char* title, const char* text, SDL_Window* window) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, window) == 0;
}

}  // namespace

void install_report_hooks() {
    client_log::ReportHooks hooks;
    hooks.last_error = &last_error;
    hooks.video_running = &video_running;
    hooks.current_video_driver = &current_video_driver;
    hooks.video_driver_count = &video_driver_count;
    hooks.video_driver = &video_driver;
    hooks.show_error_box = &show_error_box;
    client_log::set_report_hooks(hooks);
}

}  // namespace voidhaul::platform::sdl
