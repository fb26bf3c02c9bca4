#include "audio/combat_music.h"

namespace voidhaul::audio::combat_music {

std::array<std::uint8_t, 4>& event_flags() {
    static std::array<std::uint8_t, 4> flags{};
    return flags;
}

}  // namespace voidhaul::audio::combat_music

namespace voidhaul::audio {

CombatMusicRecord& combat_music_record() {
    static CombatMusicRecord record;
    return record;
}

bool playing_combat_track() { return combat_music_record().playing; }

void combat_music_update(float seconds, const CombatMusicInputs& inputs) {
    CombatMusicRecord& r = combat_music_record();
    ++r.updates;
    r.last_seconds = seconds;
    r.last_inputs = inputs;
}

void combat_music_hard_start(int piece) {
    CombatMusicRecord& r = combat_music_record();
    r.hard_starts.push_back(piece);
    r.playing = true;
}

}  // namespace voidhaul::audio
