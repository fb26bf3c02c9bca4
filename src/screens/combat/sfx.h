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

// NPC weapon, hit and collision sounds are heard only from sources nearer than this to the
// player's ship.
inline constexpr float kNpcSoundRange = 5000.0f;

// audio::play_sfx of the sample, nothing for null.
void play_combat_sfx(const voc::Sample* sample);
// The same for a sound at that distance from the player's ship: nothing from 5000 on.
void play_npc_combat_sfx(const voc::Sample* sample, float listener_distance);
// A round's detonation: its mod cue's sound when the mod bank holds it, else the missile or
// torpedo blast.
void play_ordnance_detonate_cue(int ordnance_type, int missile, const CombatSfx& sounds);

}  // namespace voidhaul::screens
