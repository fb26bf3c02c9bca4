#pragma once

#include "formats/assets/voc.h"
#include "game/mod_records/weapon_defs.h"
#include "mods/mod_folder_map.h"
#include "screens/combat/gun_presentation.h"
#include "sim/weapons/lock_cues.h"

#include <map>
#include <string>
#include <vector>

// The weapons mods' sounds appended to the game's sample list, with the cue tables that point
// into it: a cue is a sample's position, -1 where the stock sound plays. A file that does not
// load costs its own cue and one warning.
namespace voidhaul::screens {

// Gun cues under the stock type of an override or the runtime type of a new gun.
void add_mod_gun_sounds(std::vector<voc::Sample>& samples, const weapons_mods::WeaponMods& mods,
                        const mod_loader::ModFolderMap& folders, std::map<int, GunPresentationOverride>& overrides,
                        std::vector<std::string>& warnings);

// The tables below are indexed by round id.
std::vector<sim::LockCues> add_mod_ordnance_sounds(std::vector<voc::Sample>& samples,
                                                   const weapons_mods::WeaponMods& mods,
                                                   const mod_loader::ModFolderMap& folders,
                                                   std::vector<std::string>& warnings);
std::vector<int> add_mod_ordnance_launch_sounds(std::vector<voc::Sample>& samples,
                                                const weapons_mods::WeaponMods& mods,
                                                const mod_loader::ModFolderMap& folders,
                                                std::vector<std::string>& warnings);
std::vector<int> add_mod_ordnance_detonate_sounds(std::vector<voc::Sample>& samples,
                                                  const weapons_mods::WeaponMods& mods,
                                                  const mod_loader::ModFolderMap& folders,
                                                  std::vector<std::string>& warnings);

}  // namespace voidhaul::screens
