#pragma once

#include "formats/assets/shp.h"
#include "formats/assets/skeleton.h"
#include "game/mod_records/shipstuff_mods.h"

#include <memory>
#include <string>
#include <vector>

// Ships-mod hulls as the loadouts see them. The ship mod registries build ModHull records
// from the ships mods and register profiles that share them.
namespace voidhaul::ship_mods {
struct PlayerHullCockpit;
}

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
    // The weapons page: its own silhouette (none: the stock hull's), its own skeleton entry,
    // the icon points it moves or adds, and whether the stock points are rescaled onto it.
    std::shared_ptr<const shp::Image> weapons_mfd_picture;
    std::shared_ptr<const skeleton::Entry> skeleton_entry;
    std::vector<skeleton::Hardpoint> weapons_mfd_gun_points;
    std::vector<skeleton::Hardpoint> weapons_mfd_launcher_points;
    bool weapons_mfd_scale_stock_points = false;
    // Its own cockpit over the alias's, when the mod gives one (read by the client only).
    std::shared_ptr<const ship_mods::PlayerHullCockpit> cockpit;
};

// Sets the loadout's hull class, mod hull key and hold from the profile, with or without a
// cargo expansion. A player_hulls override stores its plain stock hull: the override applies
// while it is in effect, not in the loadout.
void set_ship_hull(ShipLoadout& loadout, const HullProfile& profile, bool cargo_expansion);

}  // namespace voidhaul::game
