#pragma once

#include "game/mod_records/weapon_defs.h"
#include "mods/media/mod_palette.h"
#include "mods/mod_folder_map.h"
#include "screens/base/mod_dealer_row.h"

#include <string>
#include <string_view>
#include <vector>

// The equipment dealer's rows for the weapons mods' new guns, their ammunition, new rounds
// and new launchers. Picture problems are warnings; a row is made without its picture.
namespace voidhaul::screens {

// Gun rows, then ammunition rows.
std::vector<ModDealerRow> mod_gun_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                              const mod_loader::ModFolderMap& folders,
                                              const mod_media::Palette& palette, std::vector<std::string>& warnings);
// By round id.
std::vector<ModDealerRow> mod_ordnance_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                                   const mod_loader::ModFolderMap& folders,
                                                   const mod_media::Palette& palette,
                                                   std::vector<std::string>& warnings);
// By launcher id.
std::vector<ModDealerRow> mod_launcher_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                                   const mod_loader::ModFolderMap& folders,
                                                   const mod_media::Palette& palette,
                                                   std::vector<std::string>& warnings);

// Type 11 becomes the mods' substitute for it; the result clamped to 0-255.
int alias_weapon_type(const weapons_mods::WeaponMods& mods, int type);

}  // namespace voidhaul::screens
