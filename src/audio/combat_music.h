#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The combat music is not built yet: what the game's events tell it.
namespace voidhaul::audio::combat_music {

// Process-wide event flags: 0 a kill, 1 a homing round launched, 2 landing, 3 a jump.
// Main thread.
inline constexpr int kEventLaunch = 1;  // a homing round was launched
inline constexpr int kEventLanding = 2;

std::array<std::uint8_t, 4>& event_flags();

}  // namespace voidhaul::audio::combat_music

namespace voidhaul::audio {

// What the frame tells the combat music about the fight.
struct CombatMusicInputs {
    bool flying = false;             // the player flies and lives
    std::int32_t hostiles = 0;       // hostile ships counted
    std::int32_t nearest = 32767;    // distance to the nearest, 32767 when none or farther
    bool operator==(const CombatMusicInputs&) const = default;
};

// Until the sequencer arrives: whether a combat track plays and what it was told. Main thread.
struct CombatMusicRecord {
    bool playing = false;
    std::uint32_t updates = 0;
    float last_seconds = 0.0f;
    CombatMusicInputs last_inputs;
    std::vector<int> hard_starts;  // situation pieces, in order
};
CombatMusicRecord& combat_music_record();

// True while a combat music track plays.
bool playing_combat_track();
// Advances the sequencer by the frame's time with the frame's inputs.
void combat_music_update(float seconds, const CombatMusicInputs& inputs);
// Starts combat music at once with that situation piece (the death uses 6).
void combat_music_hard_start(int piece);

}  // namespace voidhaul::audio
