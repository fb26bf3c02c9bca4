#include "audio/combat_music.h"
#include "platform/os/stand_in_journal.h"

namespace voidhaul::audio {

// The tracks arrive with the music director; until then the start is noted.
void combat_music_hard_start(int) { stand_ins::note("audio::combat_music_hard_start"); }

}  // namespace voidhaul::audio
