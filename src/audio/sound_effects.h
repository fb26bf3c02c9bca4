#pragma once

#include "audio/voc.h"

// Sound effects. The mixer is not built yet: a sample played is only noted.
namespace voidhaul::audio {

void play_sfx(const voc::Sample& sample);

}  // namespace voidhaul::audio
