#pragma once

#include "util/json.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The stats a dealer-items mod (shipstuff.json) or a ships mod ("player.item_stats") may
// change on a Ship Dealer item: the built-in rules per stat category, one stat edit as read,
// the mod-tagged lists the mods lay over each other, and the reader of one stats block.
namespace voidhaul::shipstuff_mods {

enum class StatCategory : std::uint8_t {
    none = 0,
    shield_generator = 1,
    engine_upgrade = 2,
    armour = 3,
    ecm_package = 4,
    repair_droid = 5,
    improver = 6,  // gun cooler, shield regenerator, speed enhancer, thrust enhancer
    cargo_expansion = 7,
    launcher = 8,  // Missile Launcher and Torpedo Launcher
    afterburner = 9,
    jump_drive = 10,
    turret = 11,
};

// "a shield generator", "an engine upgrade" ...; "an item" for none and unknown values.
const char* stat_category_name(StatCategory category);

// The JSON form of a stat.
enum class StatShape : std::uint8_t {
    number = 0,           // a number, { mul, add }, or four numbers when four_facings is set
    min_max = 1,          // [min, max]
    min_max_or_free = 2,  // [min, max], or null for a free turn
    yaw_pitch = 3,        // [yaw, pitch]; the pitch is bounded to -90..90
};

struct StatRule {
    StatCategory category = StatCategory::none;
    const char* name = "";
    double min = 0.0;
    double max = 0.0;
    bool integer = false;
    bool four_facings = false;
    const char* description = "";
    StatShape shape = StatShape::number;
};

// The 21 rules, built once (thread-safe) and never changed.
std::span<const StatRule> stat_rules();
// The first rule of the category with exactly that name; null when there is none.
const StatRule* stat_rule(StatCategory category, std::string_view name);
// The category's stat names in table order, joined by ", "; empty for none.
std::string stat_keys_text(StatCategory category);

// One stat edit as a mod wrote it.
struct StatChange {
    bool absolute = false;  // `value` itself, or a range or direction stat
    double value = 0.0;
    std::vector<double> facings;  // empty, or left, right, front, back
    double mul = 1.0;
    double add = 0.0;
    std::optional<std::pair<double, double>> range;  // [min, max] of yaw and pitch, [yaw, pitch] of rest
    bool free_turn = false;  // yaw given as null
    std::string path;  // the item block it came from; empty as read

    // The facing's own value (the first one past the list), else the absolute value, else
    // stock × mul + add. Neither rounds nor bounds.
    double apply(double stock, unsigned facing) const;

    bool operator==(const StatChange&) const = default;
};

// A value a mod set, with the mod that set it last.
template <typename T>
struct Sourced {
    std::optional<T> value;
    std::string mod;
    bool from_weapons = false;  // a weapons mod's dealer field won over the items mods
    std::string replaced_mod;

    bool operator==(const Sourced&) const = default;
};

// (stat key, change) pairs, each key once, in the order first set.
using StatList = std::vector<std::pair<std::string, Sourced<StatChange>>>;

// The first pair with exactly that key; null when there is none.
const Sourced<StatChange>* find_stat(const StatList& list, std::string_view name);

// Lays `over` onto `base` as set by `mod`: a key already there has its change replaced whole
// in place, a new key is appended.
void layer_stat_changes(StatList& base, StatList over, std::string_view mod);

// Reads one stats block of the category and appends a pair per member to `out`. On the first
// fault: false and "<field path>: <message>" in *error; pairs appended before it stay.
bool parse_stat_block(const json::Value& block, const std::string& path, StatCategory category, StatList& out,
                      std::string* error);

}  // namespace voidhaul::shipstuff_mods
