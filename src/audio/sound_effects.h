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

// A sound repeated until stopped, by the handle start answers (never negative). Without a
// loop mixer in its slot a start is only noted and answers the next handle.
using SfxLoopMixer = std::function<int(const voc::Sample* start, int stop_handle)>;
int start_looping_sfx(const voc::Sample& sample);
void stop_looping_sfx(int handle);
SfxLoopMixer& sfx_loop_mixer_slot();

}  // namespace voidhaul::audio
