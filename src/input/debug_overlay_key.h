#pragma once

#include <cstdint>

// The key that shows and hides the debug overlay. The built-in default is the key left of 1,
// which matches whatever modifiers are held; a chosen key matches with exactly its modifiers.
namespace voidhaul::input {

struct DebugOverlayKey {
    std::int32_t scancode = 0;
    std::uint16_t mod = 0;
    bool builtin_default = false;
};

DebugOverlayKey builtin_debug_overlay_key();
// The key in effect (the built-in default until the settings choose another).
DebugOverlayKey& active_debug_overlay_key();
bool debug_overlay_key_matches(const DebugOverlayKey& key, std::int32_t scancode, std::uint16_t mod);

}  // namespace voidhaul::input
