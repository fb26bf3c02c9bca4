#pragma once

#include <cstdint>
#include <vector>

// Our event record with SDL3's meanings, filled once per frame from SDL2's events. Keys carry
// a keyboard id; the virtual controller key events (keyboard id kVirtualKeyboardId, the action
// in `raw`) that SDL2 cannot carry are posted by the input layer into the same record.
namespace voidhaul::platform::sdl {

inline constexpr std::uint32_t kVirtualKeyboardId = 0xAC710000u;
// The mouse id of pointer events made from touches, and the touch ids of finger events made
// from the mouse and the pen (SDL3's values).
inline constexpr std::uint32_t kTouchMouseId = 0xFFFFFFFFu;
inline constexpr std::int64_t kMouseTouchId = -1;
inline constexpr std::int64_t kPenTouchId = -2;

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
    WindowShown,
    WindowHidden,
    WindowExposed,
    WindowOccluded,
    MouseEnter,
    MouseLeave,
    MouseAdded,
    MouseRemoved,
    JoystickAdded,
    JoystickRemoved,
    JoystickButtonDown,
    JoystickButtonUp,
    JoystickAxisMotion,
    JoystickHatMotion,  // gamepad.value: the hat position, 0 centred
    FingerDown,
    FingerUp,
    FingerMotion,
    FingerCanceled,
    Pen,
    Other,  // kept for the event tallies; nothing handles it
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
        std::uint32_t which = 0;  // mouse id: 0 for the ordinary pointer, kTouchMouseId from touches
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
    } gamepad;  // also the joystick events
    struct {
        std::int64_t touch_id = 0;
        std::int64_t finger_id = 0;
        float x = 0, y = 0;  // 0 to 1 over the touch surface
    } finger;
    std::int32_t data1 = 0, data2 = 0;
};

// Takes every pending SDL event and appends its translation (events with no meaning here are
// dropped), then the events posted since the last call. The only place SDL events are read.
void poll_events(std::vector<Event>& out);
// Queues an event of ours (a virtual key event of the controller actions) for the next poll.
void post_event(const Event& event);
// Puts a quit request on SDL's own queue, as closing the window does.
bool push_quit_event();

// A virtual controller key event for the action code.
Event virtual_key_event(std::uint16_t action, bool down, std::uint64_t timestamp_ns);

}  // namespace voidhaul::platform::sdl
