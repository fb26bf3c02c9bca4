#pragma once

#include <functional>

#include "audio/voc.h"

// Sound effects. The mixer is not built yet: a sample played goes to the mixer in the slot
// (tests put a fake there) or, with none, is only noted.
namespace voidhaul::audio {

using SfxMixer = std::function<void(const voc::Sample&)>;

void play_sfx(const voc::Sample& sample);

// Main thread.
SfxMixer& sfx_mixer_slot();

// Looping sounds on the mixer's 32 streams: the handle is the stream slot, -1 when none is
// free. Stopping a negative handle does nothing; one above 31 is logged and ignored. A loop
// mixer in its slot (tests, a later mixer) takes starts and stops instead of the streams.
inline constexpr int kLoopStreams = 32;  // the sample mixer's voice slots
using SfxLoopMixer = std::function<int(const voc::Sample* start, int stop_handle)>;
int start_looping_sfx(const voc::Sample& sample);
void stop_looping_sfx(int handle);
SfxLoopMixer& sfx_loop_mixer_slot();
// The sample looping on the stream; null when none.
const voc::Sample* looping_sfx(int handle);

// The phase-decode music cue: on for a target, or off.
void phase_decode_music_update(bool on, unsigned target);
struct PhaseDecodeMusic {
    bool on = false;
    unsigned target = 0;
};
const PhaseDecodeMusic& phase_decode_music();

}  // namespace voidhaul::audio
