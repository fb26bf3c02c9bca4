#pragma once

#include "game/shipstuff_records.h"

#include <string>
#include <vector>

// Ships-mod hulls as the loadouts see them. The ship mod registries build ModHull records
// from the ships mods and register profiles that share them.
namespace voidhaul::game {

struct HullProfile;
struct ShipLoadout;

// The ships-mod data of a player hull, shared by its profiles through a pointer to const;
// built once and never changed.
struct ModHull {
    std::string key;  // "<mod>/<key>", or the stock hull key of a player_hulls override
    std::string display_name;
    std::string ship_class;
    std::vector<shipstuff_mods::HullItemStats> item_stats;  // its "player.item_stats"
    std::string mod;  // the ships mod it comes from
};

// Sets the loadout's hull class, mod hull key and hold from the profile, with or without a
// cargo expansion. A player_hulls override stores its plain stock hull: the override applies
// while it is in effect, not in the loadout.
void set_ship_hull(ShipLoadout& loadout, const HullProfile& profile, bool cargo_expansion);

}  // namespace voidhaul::game
