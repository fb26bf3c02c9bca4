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

}  // namespace voidhaul::audio
