#include "audio/sound_effects.h"

#include <array>

#include "audio/sample_mixer.h"
#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

static_assert(kLoopStreams == kSampleSlots);
namespace {

std::array<const voc::Sample*, kLoopStreams>& loop_samples() {
    static std::array<const voc::Sample*, kLoopStreams> samples{};
    return samples;
}

PhaseDecodeMusic& decode_music() {
    static PhaseDecodeMusic music;
    return music;
}

}  // namespace

void play_sfx(const voc::Sample& sample) {
    if (const SfxMixer& mixer = sfx_mixer_slot()) {
        mixer(sample);
        return;
    }
    // Noted once plain and once with the sample, so callers can tell which sound would have played.
    stand_ins::note("audio::play_sfx");
    stand_ins::note_with("audio::play_sfx", &sample);
}

SfxLoopMixer& sfx_loop_mixer_slot() {
    static SfxLoopMixer mixer;
    return mixer;
}

SfxMixer& sfx_mixer_slot() {
    static SfxMixer mixer;
    return mixer;
}

// Loops take voice slots of the sample mixer like any other sound; beside each slot we keep
// which sample loops there.
int start_looping_sfx(const voc::Sample& sample) {
    if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) return mixer(&sample, -1);
    DigiSample digi;
    digi.data = sample.data.data();
    digi.length = sample.data.size();
    digi.repeat = kDigiRepeatUntilStopped;
    digi.pitch = digi_pitch_for_rate(sample.rate);
    const int slot = DIGISampleStart(digi);
    if (slot < 0) return -1;
    loop_samples()[static_cast<std::size_t>(slot)] = &sample;
    stand_ins::note_with("audio::start_looping_sfx", &sample);
    return slot;
}

void stop_looping_sfx(int handle) {
    if (handle < 0) return;
    if (handle < kLoopStreams) {
        if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) {
            mixer(nullptr, handle);
            return;
        }
        loop_samples()[static_cast<std::size_t>(handle)] = nullptr;
    }
    DIGIStopSample(handle);  // logs a handle past the slots
}

const voc::Sample* looping_sfx(int handle) {
    if (handle < 0 || handle >= kLoopStreams || DIGISampleDone(handle)) return nullptr;
    return loop_samples()[static_cast<std::size_t>(handle)];
}

void phase_decode_music_update(bool on, unsigned target) {
    decode_music() = {on, on ? target : 0u};
}

const PhaseDecodeMusic& phase_decode_music() { return decode_music(); }

}  // namespace voidhaul::audio
