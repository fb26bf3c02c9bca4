#pragma once

#include <cstdint>
#include <span>

// The keyboard and mouse state SDL keeps from the events it has seen.
namespace voidhaul::platform::sdl {

// Lets SDL read the window system's pending input into its state and queue.
void pump_events();
// Held modifiers (keymod bits of keys.h).
std::uint16_t mod_state();
bool key_down(std::int32_t scancode);
// Held mouse buttons, bit n-1 for button n.
std::uint32_t mouse_button_mask();
// The key-down flags by scancode; empty before SDL runs.
std::span<const std::uint8_t> keyboard_state();
// The pointer in window units, and the held buttons.
std::uint32_t mouse_state(float* x, float* y);

}  // namespace voidhaul::platform::sdl
