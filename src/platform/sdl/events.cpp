#include "platform/sdl/events.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/sdl/clock.h"

namespace voidhaul::platform::sdl {

namespace {

bool translate(const SDL_Event& e, Event* out) {
    Event ev;
    ev.timestamp_ns = ticks_ns();
    switch (e.type) {
        case SDL_QUIT: ev.type = EventType::Quit; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            ev.window_id = e.key.windowID;
            ev.key.scancode = e.key.keysym.scancode;
            ev.key.key = e.key.keysym.sym;
            ev.key.mod = e.key.keysym.mod;
            ev.key.down = e.key.state == SDL_PRESSED;
            ev.key.repeat = e.key.repeat != 0;
            break;
        case SDL_TEXTINPUT:
            ev.type = EventType::TextInput;
            ev.window_id = e.text.windowID;
            std::snprintf(ev.text, sizeof ev.text, "%s", e.text.text);
            break;
        case SDL_MOUSEMOTION:
            ev.type = EventType::MouseMotion;
            ev.window_id = e.motion.windowID;
            ev.mouse.x = float(e.motion.x);
            ev.mouse.y = float(e.motion.y);
            ev.mouse.xrel = float(e.motion.xrel);
            ev.mouse.yrel = float(e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
            ev.window_id = e.button.windowID;
            ev.mouse.button = e.button.button;
            ev.mouse.down = e.button.state == SDL_PRESSED;
            ev.mouse.clicks = e.button.clicks;
            ev.mouse.x = float(e.button.x);
            ev.mouse.y = float(e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            ev.type = EventType::MouseWheel;
            ev.window_id = e.wheel.windowID;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.mouse.wheel_x = e.wheel.preciseX * flip;
            ev.mouse.wheel_y = e.wheel.preciseY * flip;
            ev.mouse.x = float(e.wheel.mouseX);
            ev.mouse.y = float(e.wheel.mouseY);
            break;
        }
        case SDL_WINDOWEVENT:
            ev.window_id = e.window.windowID;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ev.type = EventType::WindowResized;
                    ev.data1 = e.window.data1;
                    ev.data2 = e.window.data2;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: ev.type = EventType::WindowMinimized; break;
                case SDL_WINDOWEVENT_RESTORED: ev.type = EventType::WindowRestored; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = EventType::WindowFocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = EventType::WindowFocusLost; break;
                case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::WindowCloseRequested; break;
                default: return false;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            ev.type = e.type == SDL_CONTROLLERDEVICEADDED ? EventType::GamepadAdded : EventType::GamepadRemoved;
            ev.gamepad.which = e.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::GamepadButtonDown : EventType::GamepadButtonUp;
            ev.gamepad.which = e.cbutton.which;
            ev.gamepad.button = e.cbutton.button;
            ev.gamepad.down = e.cbutton.state == SDL_PRESSED;
            break;
        case SDL_CONTROLLERAXISMOTION:
            ev.type = EventType::GamepadAxisMotion;
            ev.gamepad.which = e.caxis.which;
            ev.gamepad.axis = e.caxis.axis;
            ev.gamepad.value = e.caxis.value;
            break;
        default: return false;
    }
    *out = ev;
    return true;
}

}  // namespace

void poll_events(std::vector<Event>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Event ev;
        if (translate(e, &ev)) out.push_back(ev);
    }
}

Event virtual_key_event(std::uint16_t action, bool down, std::uint64_t timestamp_ns) {
    Event ev;
    ev.type = down ? EventType::KeyDown : EventType::KeyUp;
    ev.timestamp_ns = timestamp_ns;
    ev.key.keyboard_id = kVirtualKeyboardId;
    ev.key.raw = action;
    ev.key.down = down;
    return ev;
}

}  // namespace voidhaul::platform::sdl
