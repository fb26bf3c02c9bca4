#include "input/debug_overlay_key.h"

#include "input/input_actions.h"
#include "platform/sdl/keys.h"

namespace voidhaul::input {

DebugOverlayKey builtin_debug_overlay_key() { return DebugOverlayKey{platform::sdl::scancode::kGrave, 0, true}; }

DebugOverlayKey& active_debug_overlay_key() {
    static DebugOverlayKey key = builtin_debug_overlay_key();
    return key;
}

bool debug_overlay_key_matches(const DebugOverlayKey& key, std::int32_t scancode, std::uint16_t mod) {
    if (scancode != key.scancode) return false;
    if (key.builtin_default) return true;
    return modifiers_match(key.mod, mod);
}

}  // namespace voidhaul::input
