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

std::span<const std::uint8_t> keyboard_state() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr || count <= 0) return {};
    return {state, static_cast<std::size_t>(count)};
}

std::uint32_t mouse_state(float* x, float* y) {
    int ix = 0;
    int iy = 0;
    const std::uint32_t buttons = SDL_GetMouseState(&ix, &iy);
    if (x) *x = static_cast<float>(ix);
    if (y) *y = static_cast<float>(iy);
    return buttons;
}

}  // namespace voidhaul::platform::sdl
