#pragma once

#include <cstdint>

#include "platform/sdl/events.h"

// Key and mouse-button events in the SDL layer's record.
namespace voidhaul::test {

inline platform::sdl::Event key_down(std::int32_t scancode, std::uint16_t mod = 0, bool repeat = false,
                                     std::int32_t key = 0) {
    platform::sdl::Event e;
    e.type = platform::sdl::EventType::KeyDown;
    e.key.scancode = scancode;
    e.key.key = key;
    e.key.mod = mod;
    e.key.down = true;
    e.key.repeat = repeat;
    return e;
}

inline platform::sdl::Event mouse_button(bool down, std::uint8_t button, float x = 10, float y = 10,
                                         std::uint32_t which = 0) {
    platform::sdl::Event e;
    e.type = down ? platform::sdl::EventType::MouseButtonDown : platform::sdl::EventType::MouseButtonUp;
    e.mouse.button = button;
    e.mouse.down = down;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.which = which;
    return e;
}

}  // namespace voidhaul::test
