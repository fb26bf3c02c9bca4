#include "screens/combat_sfx.h"

#include "audio/sound_effects.h"

namespace voidhaul::screens {

void play_combat_sfx(const voc::Sample* sample) {
    if (sample) audio::play_sfx(*sample);
}

}  // namespace voidhaul::screens
