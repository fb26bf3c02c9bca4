#include "input/debug_overlay.h"

DebugOverlay* debug_overlay_create() { return new DebugOverlay{}; }

void debug_overlay_destroy(DebugOverlay* overlay) { delete overlay; }

bool debug_overlay_visible(const DebugOverlay* overlay) { return overlay && overlay->visible; }

void debug_overlay_toggle(DebugOverlay* overlay) {
    if (overlay) overlay->visible = !overlay->visible;
}

bool debug_overlay_handle_event(DebugOverlay*, const voidhaul::platform::sdl::Event&) { return false; }

namespace voidhaul::debug {

namespace {
bool g_mod_manager_requested = false;
}  // namespace

void request_mod_manager() { g_mod_manager_requested = true; }

bool take_mod_manager_request() {
    const bool requested = g_mod_manager_requested;
    g_mod_manager_requested = false;
    return requested;
}

}  // namespace voidhaul::debug
