#include "audio/sound_effects.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

void play_sfx(const voc::Sample& sample) {
    if (const SfxMixer& mixer = sfx_mixer_slot()) {
        mixer(sample);
        return;
    }
    stand_ins::note("audio::play_sfx");
}

SfxMixer& sfx_mixer_slot() {
    static SfxMixer mixer;
    return mixer;
}

}  // namespace voidhaul::audio
