#pragma once

#include "platform/sdl/events.h"

// The in-game settings and debug overlay. Its toolkit windows are not built yet: the record
// keeps whether it shows and takes no event. Main thread.
struct DebugOverlay {
    bool visible = false;
};

DebugOverlay* debug_overlay_create();
// Ignores null.
void debug_overlay_destroy(DebugOverlay* overlay);
bool debug_overlay_visible(const DebugOverlay* overlay);
void debug_overlay_toggle(DebugOverlay* overlay);
// True when the overlay took the event.
bool debug_overlay_handle_event(DebugOverlay* overlay, const voidhaul::platform::sdl::Event& event);

namespace voidhaul::debug {

// The overlay's request to open the mod manager, which the frame answers with a relaunch.
void request_mod_manager();
// Takes and clears the request.
bool take_mod_manager_request();

}  // namespace voidhaul::debug
