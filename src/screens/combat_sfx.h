#pragma once

#include <vector>

#include "audio/voc.h"

// The combat sounds the flight frame hands to the combat rules; a null sample plays nothing.
namespace voidhaul::screens {

struct CombatSfx {
    const voc::Sample* npc_armour_hit_sfx = nullptr;
    const voc::Sample* npc_shield_hit_sfx = nullptr;
    const voc::Sample* big_explosion_sfx = nullptr;
    const voc::Sample* player_hull_hit_sfx = nullptr;
    const voc::Sample* player_deflect_sfx = nullptr;
    const voc::Sample* cockpit_crack_sfx = nullptr;
    const voc::Sample* impact_sfx = nullptr;
    const voc::Sample* missile_blast_sfx = nullptr;
    const voc::Sample* torpedo_blast_sfx = nullptr;
    const std::vector<voc::Sample>* mod_detonation_sfx = nullptr;  // by detonation cue
};

// audio::play_sfx of the sample, nothing for null.
void play_combat_sfx(const voc::Sample* sample);

}  // namespace voidhaul::screens
