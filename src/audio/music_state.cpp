#include "audio/music_state.h"

namespace voidhaul::audio {

bool g_bCurrentScreenHasMusic = false;

}  // namespace voidhaul::audio

void VOIDHAULSoundFontPoll(void) {}
