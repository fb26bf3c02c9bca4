#include "audio/sound_effects.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

void play_sfx(const voc::Sample& sample) {
    if (const SfxMixer& mixer = sfx_mixer_slot()) {
        mixer(sample);
        return;
    }
    // Noted once plain and once with the sample, so callers can tell which sound would have played.
    stand_ins::note("audio::play_sfx");
    stand_ins::note_with("audio::play_sfx", &sample);
}

SfxMixer& sfx_mixer_slot() {
    static SfxMixer mixer;
    return mixer;
}

}  // namespace voidhaul::audio
