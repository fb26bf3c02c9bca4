#include "screens/combat/sfx.h"

#include "audio/sound_effects.h"
#include "screens/combat/gun_presentation.h"

namespace voidhaul::screens {

void play_combat_sfx(const voc::Sample* sample) {
    if (sample) audio::play_sfx(*sample);
}

void play_npc_combat_sfx(const voc::Sample* sample, float listener_distance) {
    if (listener_distance < kNpcSoundRange) play_combat_sfx(sample);
}

void play_ordnance_detonate_cue(int ordnance_type, int missile, const CombatSfx& sounds) {
    const int cue = ordnance_detonate_cue(ordnance_type);
    if (cue >= 0 && sounds.mod_detonation_sfx && static_cast<std::size_t>(cue) < sounds.mod_detonation_sfx->size()) {
        play_combat_sfx(&(*sounds.mod_detonation_sfx)[static_cast<std::size_t>(cue)]);
        return;
    }
    play_combat_sfx(missile != 0 ? sounds.missile_blast_sfx : sounds.torpedo_blast_sfx);
}

}  // namespace voidhaul::screens
