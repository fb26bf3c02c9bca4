#pragma once

#include <vector>

#include "formats/tables/guns.h"
#include "game/mod_records/weapon_defs.h"

// Switching between the stock guns and ordnance and the weapons mods' while the game runs.
// The weapons mods' own catalogues arrive with their reader; until then both choices give the
// stock lists, and only the source changes.
namespace voidhaul::weapons_mods {

// Source 0 stock GUNS.IFF, 1 weapons mods (on and the mods define guns). Copies the catalogue
// of that choice into `in_effect` when the choice or the list size changed; true then.
bool sync_live_gun_catalog(std::vector<guns::GunType>& in_effect, const std::vector<guns::GunType>& stock,
                           const WeaponMods& mods, bool on, int& source);
// The same for the rounds and launchers (source 0 stock WEAPONS.IFF).
bool sync_live_ordnance(std::vector<guns::MissileType>& missiles, std::vector<guns::LauncherType>& launchers,
                        const guns::WeaponsCatalog& stock, const WeaponMods& mods, bool on, int& source);

}  // namespace voidhaul::weapons_mods
