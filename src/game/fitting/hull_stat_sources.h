#pragma once

#include "game/mod_records/shipstuff_mods.h"

#include <cstdint>
#include <string>
#include <vector>

// The hulls whose item stats can differ from the player's in general: the four stock hulls,
// every registered ships-mod hull and every stock hull a ships mod changes.
namespace voidhaul::game {

struct HullProfile;

struct HullStatSource {
    std::string hull;  // the hull key; "player_hulls.<key>" for a changed stock hull
    std::int32_t save_code = -1;
    bool mod_hull = false;
    bool changed_stock = false;
    std::string mod;  // the ships mod of a changed stock hull; else empty
    std::vector<shipstuff_mods::HullItemStats> items;

    bool operator==(const HullStatSource&) const = default;
};

// The four stock hulls of the registry, then the ships-mod hulls among `profiles`, then the
// changed stock hulls (null entries and profiles without ships-mod data add nothing).
std::vector<HullStatSource> hull_stat_sources(const std::vector<HullProfile>& profiles,
                                              const std::vector<const HullProfile*>& changed);
// Of everything the hull profile registry holds.
std::vector<HullStatSource> registered_hull_stat_sources();

}  // namespace voidhaul::game
