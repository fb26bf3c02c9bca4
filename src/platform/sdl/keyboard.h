#pragma once

#include <cstdint>

// The keyboard and mouse state SDL keeps from the events it has seen.
namespace voidhaul::platform::sdl {

// Lets SDL read the window system's pending input into its state and queue.
void pump_events();
// Held modifiers (keymod bits of keys.h).
std::uint16_t mod_state();
bool key_down(std::int32_t scancode);
// Held mouse buttons, bit n-1 for button n.
std::uint32_t mouse_button_mask();

}  // namespace voidhaul::platform::sdl
