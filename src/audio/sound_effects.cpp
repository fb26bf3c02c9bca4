#include "audio/sound_effects.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

// Noted once plain and once with the sample, so callers can tell which sound would have played.
void play_sfx(const voc::Sample& sample) {
    stand_ins::note("audio::play_sfx");
    stand_ins::note_with("audio::play_sfx", &sample);
}

}  // namespace voidhaul::audio
