#include "platform/sdl/keyboard.h"

#include <SDL2/SDL.h>

namespace voidhaul::platform::sdl {

void pump_events() { SDL_PumpEvents(); }

std::uint16_t mod_state() { return static_cast<std::uint16_t>(SDL_GetModState()); }

bool key_down(std::int32_t scancode) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state && scancode >= 0 && scancode < count && state[scancode] != 0;
}

std::uint32_t mouse_button_mask() { return SDL_GetMouseState(nullptr, nullptr); }

}  // namespace voidhaul::platform::sdl
