#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "app/client_app.h"
#include "platform/sdl/events.h"
#include "platform/sdl/keys.h"
#include "support/input_events.h"

// A ClientApp without SDL video, window or GPU device, whose events, keyboard state, mouse
// buttons and clock come from the test. The frame arguments are bound as the start-up phases
// bind them, so frames run at once.
namespace voidhaul::test {

namespace sdl = platform::sdl;

class HeadlessApp {
public:
    HeadlessApp() {
        app.platform.headless = true;
        app.platform.poll_events = [this](std::vector<sdl::Event>& out) {
            out.insert(out.end(), queue.begin(), queue.end());
            queue.clear();
        };
        app.platform.pump_events = [] {};
        app.platform.mod_state = [this] { return mods; };
        app.platform.key_down = [this](std::int32_t scancode) { return keys_down.count(scancode) != 0; };
        app.platform.mouse_buttons = [this] { return buttons_down; };
        app.platform.set_fullscreen = [this](sdl::Window*, bool on) {
            fullscreen_requests.push_back(on);
            return true;
        };
        app.platform.set_always_on_top = [](sdl::Window*, bool) {};
        app.platform.warp_mouse = [this](sdl::Window*, float x, float y) { warps.push_back({x, y}); };
        app.platform.ticks_ns = [this] { return clock_ns; };
        app.debug_overlay = debug_overlay_create();
        app.bind_session_frame_refs(locals);
        app.bind_rng_frame_refs(locals);
        app.bind_render_target_frame_refs(locals);
        args.emplace(app::frame_args_from(locals));
    }
    ~HeadlessApp() {
        debug_overlay_destroy(app.debug_overlay);
        app.debug_overlay = nullptr;
    }

    // Queues the events and runs one frame.
    void frame(const std::vector<sdl::Event>& events = {}) {
        queue.insert(queue.end(), events.begin(), events.end());
        app.run_frame(*args);
    }

    ClientApp app;
    app::StartupLocals locals;
    std::optional<app::FrameArgs> args;
    std::vector<sdl::Event> queue;
    std::uint16_t mods = 0;
    std::set<std::int32_t> keys_down;
    std::uint32_t buttons_down = 0;
    std::uint64_t clock_ns = 1'000'000'000;
    std::vector<bool> fullscreen_requests;
    std::vector<std::pair<float, float>> warps;
};

// The key of an action's first default binding.
inline sdl::Event action_key(input::ActionId action, bool repeat = false) {
    const input::KeyChord chord = input::default_bindings().keys[static_cast<std::size_t>(action)].front();
    return key_down(chord.scancode, chord.mod, repeat);
}

inline sdl::Event escape_key(bool repeat = false) {
    return key_down(sdl::scancode::kEscape, 0, repeat, sdl::keycode::kEscape);
}

inline sdl::Event virtual_key(input::ActionId action) {
    return sdl::virtual_key_event(static_cast<std::uint16_t>(action), true, 0);
}

inline sdl::Event text_input(const char* text) {
    sdl::Event e;
    e.type = sdl::EventType::TextInput;
    std::snprintf(e.text, sizeof e.text, "%s", text);
    return e;
}

inline sdl::Event mouse_motion(float x, float y, float xrel = 0, float yrel = 0, std::uint32_t which = 0) {
    sdl::Event e;
    e.type = sdl::EventType::MouseMotion;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.xrel = xrel;
    e.mouse.yrel = yrel;
    e.mouse.which = which;
    return e;
}

inline sdl::Event of_type(sdl::EventType type) {
    sdl::Event e;
    e.type = type;
    return e;
}

}  // namespace voidhaul::test
