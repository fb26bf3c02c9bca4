#include "audio/sound_effects.h"

#include <array>

#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {
namespace {

std::array<const voc::Sample*, kLoopStreams>& loop_streams() {
    static std::array<const voc::Sample*, kLoopStreams> streams{};
    return streams;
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

int start_looping_sfx(const voc::Sample& sample) {
    if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) return mixer(&sample, -1);
    auto& streams = loop_streams();
    for (int i = 0; i < kLoopStreams; ++i) {
        if (streams[static_cast<std::size_t>(i)] == nullptr) {
            streams[static_cast<std::size_t>(i)] = &sample;
            stand_ins::note_with("audio::start_looping_sfx", &sample);
            return i;
        }
    }
    return -1;
}

void stop_looping_sfx(int handle) {
    if (handle < 0) return;
    if (handle >= kLoopStreams) {
        voidhaul::screens::log_message(voidhaul::screens::Warning, "audio", "DIGIStopSample: Invalid stream index: %d",
                                       handle);
        return;
    }
    if (const SfxLoopMixer& mixer = sfx_loop_mixer_slot()) {
        mixer(nullptr, handle);
        return;
    }
    loop_streams()[static_cast<std::size_t>(handle)] = nullptr;
}

const voc::Sample* looping_sfx(int handle) {
    if (handle < 0 || handle >= kLoopStreams) return nullptr;
    return loop_streams()[static_cast<std::size_t>(handle)];
}

void phase_decode_music_update(bool on, unsigned target) {
    decode_music() = {on, on ? target : 0u};
}

const PhaseDecodeMusic& phase_decode_music() { return decode_music(); }

}  // namespace voidhaul::audio
