#pragma once

#include <cstdint>
#include <vector>

// Our event record with SDL3's meanings, filled once per frame from SDL2's events. Keys carry
// a keyboard id; the virtual controller key events (keyboard id kVirtualKeyboardId, the action
// in `raw`) that SDL2 cannot carry are posted by the input layer into the same record.
namespace voidhaul::platform::sdl {

inline constexpr std::uint32_t kVirtualKeyboardId = 0xAC710000u;

enum class EventType : std::uint32_t {
    None,
    Quit,
    KeyDown,
    KeyUp,
    TextInput,
    MouseMotion,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    WindowResized,       // data1 x data2: the new size in pixels
    WindowMinimized,
    WindowRestored,
    WindowFocusGained,
    WindowFocusLost,
    WindowCloseRequested,
    GamepadAdded,
    GamepadRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMotion,
};

struct Event {
    EventType type = EventType::None;
    std::uint64_t timestamp_ns = 0;
    std::uint32_t window_id = 0;
    struct {
        std::uint32_t keyboard_id = 0;  // 0 for SDL2's keyboard, kVirtualKeyboardId for virtual keys
        std::int32_t scancode = 0;
        std::int32_t key = 0;
        std::uint16_t mod = 0;
        std::uint16_t raw = 0;  // the action of a virtual key event
        bool down = false;
        bool repeat = false;
    } key;
    char text[32] = {};  // UTF-8, zero-terminated
    struct {
        float x = 0, y = 0, xrel = 0, yrel = 0;
        std::uint8_t button = 0;
        bool down = false;
        std::uint8_t clicks = 0;
        float wheel_x = 0, wheel_y = 0;  // positive y: away from the user
    } mouse;
    struct {
        std::int32_t which = 0;
        std::uint8_t button = 0;
        std::uint8_t axis = 0;
        std::int16_t value = 0;
        bool down = false;
    } gamepad;
    std::int32_t data1 = 0, data2 = 0;
};

// Takes every pending SDL event and appends its translation (events with no meaning here are
// dropped). The only place SDL events are read.
void poll_events(std::vector<Event>& out);

// A virtual controller key event for the action code.
Event virtual_key_event(std::uint16_t action, bool down, std::uint64_t timestamp_ns);

}  // namespace voidhaul::platform::sdl
