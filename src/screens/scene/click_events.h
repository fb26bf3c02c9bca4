#pragma once

#include <cstdint>

#include "screens/contexts.h"

// Scene clicks with the held modifiers and the clock given, so a test can set them;
// handle_scene_click_event reads the modifiers and the context's game clock and calls this.
namespace voidhaul::screens {

// The mouse id of a click the application makes from a key or controller press.
inline constexpr std::uint32_t kSynthesizedClickMouseId = 0x4B455942u;
inline constexpr std::uint16_t kCtrlModMask = 0x00C0;
inline constexpr std::uint16_t kShiftModMask = 0x0003;

void handle_scene_click(const SceneClickContext& context, const platform::sdl::Event& event, std::uint16_t mods,
                        std::uint64_t now_ns);

// The launch of the player's ship from the base (a region of action 7).
void launch_player_ship(const SceneClickContext& context, const ClickRegion& region, std::uint64_t now_ns);

}  // namespace voidhaul::screens
