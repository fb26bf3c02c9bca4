#pragma once

#include "screens/combat/sfx.h"

// One named sample for every combat sound, to tell them apart in a fake mixer's record.
namespace voidhaul::test {

struct CombatSounds {
    voc::Sample armour{"armour"};
    voc::Sample shield{"shield"};
    voc::Sample big{"big"};
    voc::Sample hull{"hull"};
    voc::Sample deflect{"deflect"};
    voc::Sample crack{"crack"};
    voc::Sample impact{"impact"};
    voc::Sample missile{"missile"};
    voc::Sample torpedo{"torpedo"};
    std::vector<voc::Sample> detonations{voc::Sample{"cue0"}, voc::Sample{"cue1"}};

    screens::CombatSfx sfx() const {
        screens::CombatSfx out;
        out.npc_armour_hit_sfx = &armour;
        out.npc_shield_hit_sfx = &shield;
        out.big_explosion_sfx = &big;
        out.player_hull_hit_sfx = &hull;
        out.player_deflect_sfx = &deflect;
        out.cockpit_crack_sfx = &crack;
        out.impact_sfx = &impact;
        out.missile_blast_sfx = &missile;
        out.torpedo_blast_sfx = &torpedo;
        out.mod_detonation_sfx = &detonations;
        return out;
    }
};

}  // namespace voidhaul::test
