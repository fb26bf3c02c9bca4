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

int start_looping_sfx(const voc::Sample& sample) {
    if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) return mixer(&sample, -1);
    stand_ins::note("audio::start_looping_sfx");
    static int next = 0;
    return next++;
}

void stop_looping_sfx(int handle) {
    if (handle < 0) return;
    if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) mixer(nullptr, handle);
}

SfxLoopMixer& sfx_loop_mixer_slot() {
    static SfxLoopMixer mixer;
    return mixer;
}

SfxMixer& sfx_mixer_slot() {
    static SfxMixer mixer;
    return mixer;
}

}  // namespace voidhaul::audio
