#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/clock.h"
#include "platform/sdl/events.h"
#include "platform/sdl/keyboard.h"
#include "platform/sdl/skipped_present.h"
#include "platform/sdl/window.h"

// The SDL services the application reads outside its window phase: the event queue and the
// keyboard and mouse state. Tests put their own in place; headless, the application makes no
// SDL video, window or GPU call at all.
namespace voidhaul::app {

struct PlatformHooks {
    // No SDL video, window or GPU device: start-up and frames run without them.
    bool headless = false;
    std::function<void(std::vector<platform::sdl::Event>&)> poll_events = platform::sdl::poll_events;
    std::function<void()> pump_events = platform::sdl::pump_events;
    std::function<std::uint16_t()> mod_state = platform::sdl::mod_state;
    std::function<bool(std::int32_t)> key_down = platform::sdl::key_down;
    std::function<std::uint32_t()> mouse_buttons = platform::sdl::mouse_button_mask;
    std::function<bool(platform::sdl::Window*, bool)> set_fullscreen = platform::sdl::window_set_fullscreen;
    std::function<void(platform::sdl::Window*, bool)> set_always_on_top = platform::sdl::window_set_always_on_top;
    std::function<void(platform::sdl::Window*, float, float)> warp_mouse = platform::sdl::window_warp_mouse;
    // The monotonic clock the calibration and the timed messages read (SDL_GetTicksNS).
    std::function<std::uint64_t()> ticks_ns = platform::ticks_ns;
    // After a frame without a swapchain image: waits up to 50 ms for input.
    std::function<bool()> wait_after_skipped_present = screens::wait_after_skipped_present;
    std::function<std::uint32_t(float*, float*)> mouse_state = platform::sdl::mouse_state;
    std::function<bool(bool)> set_relative_mouse_mode = platform::sdl::set_relative_mouse_mode;
    std::function<void(bool)> show_cursor = platform::sdl::show_cursor;
    std::function<void(platform::sdl::Window*, bool)> set_mouse_grab = platform::sdl::window_set_mouse_grab;
};

}  // namespace voidhaul::app
