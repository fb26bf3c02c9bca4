#pragma once

#include <array>
#include <cstdint>

// The combat music is not built yet: what the game's events tell it.
namespace voidhaul::audio::combat_music {

// Process-wide event flags: 0 a kill, 1 a homing round launched, 2 landing, 3 a jump.
// Main thread.
inline constexpr int kEventLaunch = 1;  // a homing round was launched

std::array<std::uint8_t, 4>& event_flags();

}  // namespace voidhaul::audio::combat_music

namespace voidhaul::audio {

// Starts the combat track of that number at once, over whatever plays.
void combat_music_hard_start(int track);

}  // namespace voidhaul::audio
