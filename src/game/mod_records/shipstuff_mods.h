#pragma once

#include "game/fitting/shipstuff_stats.h"
#include "util/json.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the dealer-items mods (shipstuff.json) and the ships mods say about dealer items, as
// far as the player session reads it, and the context an items mod is read against.
namespace voidhaul::shipstuff_mods {

// The stock hull keys in hull save code order; the four-slot lists below use this order.
inline constexpr std::array<const char*, 4> kHullKeyNames{"dozeva", "zaziz", "dazivazaz", "zadave"};

// A dealer row as the items mods see it.
struct DealerRowName {
    std::string label;
    bool repair_only = false;
    StatCategory category = StatCategory::none;
    std::int32_t variant = 0;     // which stock item of its category: level, grade or index
    std::uint8_t row_class = 0;   // 1 gun, 2 launcher or ordnance, 3 afterburner, 4 jump drive, 5 turret

    bool operator==(const DealerRowName&) const = default;
};

// A base as base selectors see it.
struct DealerBase {
    std::int32_t code = -1;  // stock base code; -1 for a base of an added system
    std::string name;
    std::int32_t type = 0;
    std::string system;
    std::string quadrant;
    std::string mod_key;  // "<system key>#<nav key>" of a base of an added system
    std::int32_t faction = -1;
    std::int32_t faction2 = -1;
    bool repair_only = false;

    bool operator==(const DealerBase&) const = default;
};

struct ItemModsContext {
    std::vector<DealerRowName> rows;
    std::vector<std::string> other_game_labels;  // stock labels no catalogue row carries
    std::vector<DealerBase> bases;
    std::vector<std::string> mod_base_systems;
    std::vector<std::string> mod_base_keys;
    std::array<std::vector<std::uint8_t>, 4> stock_launcher_positions;  // by hull save code
    std::vector<std::string> player_hulls;  // left to the caller

    bool operator==(const ItemModsContext&) const = default;
};

// What the items mods say about one dealer row (its stats).
struct ItemOverride {
    std::string key;  // a stock dealer label, or a new item's "<mod>/<key>"
    StatList stats;
    std::array<StatList, 4> hull_stats;  // by hull save code
    std::vector<std::pair<std::string, StatList>> mod_hull_stats;  // by ships-mod hull key

    bool operator==(const ItemOverride&) const = default;
};

// The launcher positions the items mods keep on one stock hull (no value: all of them).
struct HullOverride {
    Sourced<std::vector<std::uint8_t>> launcher_hardpoints;

    bool operator==(const HullOverride&) const = default;
};

struct NewItem {
    std::string id;  // "<mod>/<key>"
    std::string mod;
    std::string key;
    std::string like;
    std::string stock_label;  // the stock dealer label its like chain ends on
    StatCategory category = StatCategory::none;
    std::int32_t variant = 0;
    std::uint8_t scanner_id = 0;

    bool operator==(const NewItem&) const = default;
};

// One "player.item_stats" entry of a ships-mod hull. The stat blocks of new items stay raw:
// their category is known only once the items mods are loaded.
struct HullItemStats {
    std::string item;  // a dealer label or a new item's "<mod>/<key>"
    StatList stats;
    std::vector<json::Value> raw_stats;

    bool operator==(const HullItemStats&) const = default;
};

}  // namespace voidhaul::shipstuff_mods
