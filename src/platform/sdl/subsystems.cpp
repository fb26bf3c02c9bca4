#include "platform/sdl/subsystems.h"

#include <SDL2/SDL.h>

#include "platform/logging/session_log.h"

namespace voidhaul::platform::sdl {

namespace {

// SDL3 numbers the priorities one above SDL2 (it added TRACE below VERBOSE); the categories
// up to SDL_LOG_CATEGORY_TEST are the same.
void forward_to_session_log(void*, int category, SDL_LogPriority priority, const char* message) {
    client_log::SessionFileLogCallback(nullptr, category, static_cast<int>(priority) + 1, message);
}

}  // namespace

bool audio_init() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
const char* current_audio_driver() { return SDL_GetCurrentAudioDriver(); }
const char* current_video_driver() { return SDL_GetCurrentVideoDriver(); }
bool gamepad_init() { return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0; }

void route_log_output_to_session_log() { SDL_LogSetOutputFunction(&forward_to_session_log, nullptr); }

}  // namespace voidhaul::platform::sdl
