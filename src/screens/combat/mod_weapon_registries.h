#pragma once

#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/mod_records/weapon_defs.h"
#include "screens/base/widgets.h"

#include <string>
#include <string_view>
#include <vector>

// The registries of the weapons mods' guns, rounds and launchers, built from the mods in
// effect and the dealer's catalogue rows, which give the names, prices and hulls of what the
// dealer sells. Pure functions: the caller installs the results.
namespace voidhaul::screens {

// The key after its first "/"; the whole key without one.
std::string key_after_slash(std::string_view key);

// The stock round code of a like key: "torpedo" 1, "heat_seeker" 2, "friend_or_foe" 3,
// "dumbfire" 4, "image_rec" 5; 0 for any other.
int stock_round_code(std::string_view like);

// New guns with a runtime type, by type.
game::ModGunRegistry build_mod_gun_registry(const weapons_mods::WeaponMods& mods, const std::vector<VendorItem>& rows);
// New rounds (like a stock round, or decoys and mines) and launchers (dispensers or like a
// stock launcher) with a runtime id, each list by id, and the texts of their families.
game::ModOrdnanceRegistry build_mod_ordnance_registry(const weapons_mods::WeaponMods& mods,
                                                      const std::vector<VendorItem>& rows, std::string_view language);

}  // namespace voidhaul::screens
