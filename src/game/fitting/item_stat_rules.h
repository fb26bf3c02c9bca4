#pragma once

#include "game/mod_records/shipstuff_mods.h"
#include "game/fitting/shipstuff_stats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one stat of an item override is found among its sources and settled against its rule,
// and the text pieces of the dealer report's stat blocks.
namespace voidhaul::game {

// Where the stats of one application come from. The default: the player tables, no hull.
struct RowSources {
    std::uint64_t hull_slot = 0;  // hull save code
    bool single_hull = false;
    std::string hull_name;
    const shipstuff_mods::StatList* hull_list = nullptr;  // the override's own list for this hull
    std::string hull_list_label;
    const shipstuff_mods::StatList* ship_changes = nullptr;  // ships.json changes of the item on this hull
    std::string ship_hull;
    const shipstuff_mods::StatList* slot_list = nullptr;  // a ships-mod hull's fallback: its stock slot's list
    std::string slot_list_label;
    std::vector<std::string>* set_by = nullptr;  // gets "<stat> <place>" for every hull-specific find
};

struct StatPick {
    const shipstuff_mods::StatChange* change = nullptr;  // none: no source names the stat
    std::string place;  // "<mod>/shipstuff.json: items[...].stats.rating" and the like

    explicit operator bool() const { return change != nullptr; }
};

// The change for `stat`: on one hull its own list, its ships.json changes, its stock slot's
// list, then the general stats; on the player tables the list of `hull_slot` when `per_hull`
// (launchers and engine upgrades), then the general stats.
StatPick pick_stat(const shipstuff_mods::ItemOverride& item, const RowSources& sources, std::string_view stat,
                   std::uint64_t hull_slot, bool per_hull);

// Rounded (halves away from zero) when the rule is whole, then held inside its bounds with
// one report line; an infinity goes to the nearer bound the same way. A NaN is refused with a
// line and gives nothing: the stock value stays.
std::optional<double> settle_stat(double value, const shipstuff_mods::StatRule* rule, const std::string& place,
                                  std::vector<std::string>& report);

// The first override with exactly that key.
const shipstuff_mods::ItemOverride* find_override(const std::vector<shipstuff_mods::ItemOverride>& overrides,
                                                  std::string_view key);

// Text pieces; numbers in the C locale.
inline constexpr std::string_view kReportIndent = "                         ";  // 25 blanks

// A double through a printf format; at most 47 characters.
std::string fmt(const char* format, double value);
// "250/500 (25.0/50.0 cm)".
std::string damage_units_text(const std::vector<double>& values);
// "<indent><label> <stock>[ -> <effective>*]\n"
void append_stat_line(std::string& text, std::string_view label, const std::string& stock,
                      const std::string& effective);
// "<indent><name> the seat's -> <value>*\n"
void append_seat_line(std::string& text, std::string_view name, const std::string& value);
// The stock text, or "<stock> -> <effective>*"; padded to 18 characters.
std::string value_column(const std::string& stock, const std::string& effective);
// The hull name with "%-10s", cut after 11 characters.
std::string hull_column(std::string_view hull);
// "[<a>, <b>]" with "%g".
std::string pair_text(double first, double second);

}  // namespace voidhaul::game
