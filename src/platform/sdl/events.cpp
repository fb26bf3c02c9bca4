#include "platform/sdl/events.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/sdl/clock.h"

namespace voidhaul::platform::sdl {

namespace {

// Gamepad and joystick events share one part of the record.
void pad(Event& ev, EventType type, std::int32_t which, std::uint8_t button, std::uint8_t axis, std::int16_t value,
         bool down) {
    ev.type = type;
    ev.gamepad.which = which;
    ev.gamepad.button = button;
    ev.gamepad.axis = axis;
    ev.gamepad.value = value;
    ev.gamepad.down = down;
}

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
            ev.mouse.which = e.motion.which;
            ev.mouse.x = float(e.motion.x);
            ev.mouse.y = float(e.motion.y);
            ev.mouse.xrel = float(e.motion.xrel);
            ev.mouse.yrel = float(e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
            ev.window_id = e.button.windowID;
            ev.mouse.which = e.button.which;
            ev.mouse.button = e.button.button;
            ev.mouse.down = e.button.state == SDL_PRESSED;
            ev.mouse.clicks = e.button.clicks;
            ev.mouse.x = float(e.button.x);
            ev.mouse.y = float(e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            ev.type = EventType::MouseWheel;
            ev.window_id = e.wheel.windowID;
            ev.mouse.which = e.wheel.which;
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
                case SDL_WINDOWEVENT_SHOWN: ev.type = EventType::WindowShown; break;
                case SDL_WINDOWEVENT_HIDDEN: ev.type = EventType::WindowHidden; break;
                case SDL_WINDOWEVENT_EXPOSED: ev.type = EventType::WindowExposed; break;
                case SDL_WINDOWEVENT_ENTER: ev.type = EventType::MouseEnter; break;
                case SDL_WINDOWEVENT_LEAVE: ev.type = EventType::MouseLeave; break;
                default: return false;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            pad(ev, e.type == SDL_CONTROLLERDEVICEADDED ? EventType::GamepadAdded : EventType::GamepadRemoved,
                e.cdevice.which, 0, 0, 0, false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad(ev, e.type == SDL_CONTROLLERBUTTONDOWN ? EventType::GamepadButtonDown : EventType::GamepadButtonUp,
                e.cbutton.which, e.cbutton.button, 0, 0, e.cbutton.state == SDL_PRESSED);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pad(ev, EventType::GamepadAxisMotion, e.caxis.which, 0, e.caxis.axis, e.caxis.value, false);
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            pad(ev, e.type == SDL_JOYDEVICEADDED ? EventType::JoystickAdded : EventType::JoystickRemoved, e.jdevice.which,
                0, 0, 0, false);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            pad(ev, e.type == SDL_JOYBUTTONDOWN ? EventType::JoystickButtonDown : EventType::JoystickButtonUp,
                e.jbutton.which, e.jbutton.button, 0, 0, e.jbutton.state == SDL_PRESSED);
            break;
        case SDL_JOYAXISMOTION:
            pad(ev, EventType::JoystickAxisMotion, e.jaxis.which, 0, e.jaxis.axis, e.jaxis.value, false);
            break;
        case SDL_JOYHATMOTION:
            pad(ev, EventType::JoystickHatMotion, e.jhat.which, 0, e.jhat.hat, e.jhat.value, false);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.type = e.type == SDL_FINGERDOWN ? EventType::FingerDown
                      : e.type == SDL_FINGERUP ? EventType::FingerUp
                                               : EventType::FingerMotion;
            ev.window_id = e.tfinger.windowID;
            ev.finger.touch_id = e.tfinger.touchId;
            ev.finger.finger_id = e.tfinger.fingerId;
            ev.finger.x = e.tfinger.x;
            ev.finger.y = e.tfinger.y;
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            SDL_free(e.drop.file);
            ev.type = EventType::Other;
            break;
        default: return false;
    }
    *out = ev;
    return true;
}

std::vector<Event>& posted() {
    static std::vector<Event> queue;
    return queue;
}

}  // namespace

void poll_events(std::vector<Event>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Event ev;
        if (translate(e, &ev)) out.push_back(ev);
    }
    std::vector<Event>& queue = posted();
    out.insert(out.end(), queue.begin(), queue.end());
    queue.clear();
}

void post_event(const Event& event) { posted().push_back(event); }

bool push_quit_event() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return SDL_PushEvent(&e) == 1;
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
