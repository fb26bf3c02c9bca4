#include "audio/sound_effects.h"

#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

void play_sfx(const voc::Sample&) { stand_ins::note("audio::play_sfx"); }

}  // namespace voidhaul::audio
