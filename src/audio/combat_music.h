#pragma once

#include <array>

// The combat music's event flags: game code raises an event, the music picks it up and
// clears it. Main thread.
namespace voidhaul::audio::combat_music {

inline constexpr int kEventLaunch = 1;  // a homing round was launched

std::array<int, 8>& event_flags();

}  // namespace voidhaul::audio::combat_music
