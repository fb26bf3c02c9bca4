#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ship_mod_records.h"

// The NPC hulls of a star system as the simulation and the kill credit read them.
namespace voidhaul::game {

struct NpcHullStats {
    std::string class_name;  // a name holding "/" is a ships-mod hull
    const ship_mods::ShipVariant* variant = nullptr;  // null for a stock hull
    // Standing changes for the killer of a ship of this hull, in tally order.
    std::array<std::int8_t, 9> standing_deltas{};
    bool has_standing_deltas = false;
};

struct NpcHullSet {
    std::vector<NpcHullStats> hulls;  // new hulls are appended
};

}  // namespace voidhaul::game
