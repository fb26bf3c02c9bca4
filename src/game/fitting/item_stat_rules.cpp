#include "game/fitting/item_stat_rules.h"

#include "game/fitting/hull_profile.h"

#include <cmath>
#include <cstdio>

namespace voidhaul::game {

namespace {

using shipstuff_mods::ItemOverride;
using shipstuff_mods::StatList;

std::string g(double v) { return fmt("%g", v); }

// "<mod>/shipstuff.json: <its own place, else items["<key>"]>.<label>.<stat>"
std::string list_place(const shipstuff_mods::Sourced<shipstuff_mods::StatChange>& found, const ItemOverride& item,
                       std::string_view label, std::string_view stat) {
    std::string place = found.mod + "/shipstuff.json: ";
    if (!found.value->path.empty()) {
        place += found.value->path;
    } else {
        place.append("items[\"").append(item.key).append("\"]");
    }
    place.append(".").append(label).append(".").append(stat);
    return place;
}

// "<mod>/ships.json: <hull>: <place>.<stat>"
std::string ships_place(const shipstuff_mods::Sourced<shipstuff_mods::StatChange>& found, const std::string& hull,
                        std::string_view stat) {
    std::string place = found.mod + "/ships.json: ";
    place.append(hull).append(": ").append(found.value->path).append(".").append(stat);
    return place;
}

// A pair with a change; a pair emptied by a later mod counts as absent.
const shipstuff_mods::Sourced<shipstuff_mods::StatChange>* find_change(const StatList* list, std::string_view stat) {
    if (!list) return nullptr;
    const auto* found = shipstuff_mods::find_stat(*list, stat);
    return found && found->value ? found : nullptr;
}

StatPick pick_in(const StatList* list, const ItemOverride& item, std::string_view label, std::string_view stat) {
    StatPick pick;
    if (const auto* found = find_change(list, stat)) {
        pick.change = &*found->value;
        pick.place = list_place(*found, item, label, stat);
    }
    return pick;
}

}  // namespace

StatPick pick_stat(const ItemOverride& item, const RowSources& sources, std::string_view stat, std::uint64_t hull_slot,
                   bool per_hull) {
    if (sources.single_hull) {
        StatPick pick = pick_in(sources.hull_list, item, sources.hull_list_label, stat);
        if (!pick) {
            if (const auto* found = find_change(sources.ship_changes, stat)) {
                pick.change = &*found->value;
                pick.place = ships_place(*found, sources.ship_hull, stat);
            }
        }
        if (!pick) pick = pick_in(sources.slot_list, item, sources.slot_list_label, stat);
        if (!pick) return pick_in(&item.stats, item, "stats", stat);
        if (sources.set_by) sources.set_by->push_back(std::string(stat) + " " + pick.place);
        return pick;
    }
    if (per_hull && hull_slot < item.hull_stats.size()) {
        if (const HullProfile* p = hull_profile_by_save_code(static_cast<int>(hull_slot))) {
            const std::string label = std::string("hull_stats.") + (p->key ? p->key : "");
            StatPick pick = pick_in(&item.hull_stats[hull_slot], item, label, stat);
            if (pick) return pick;
        }
    }
    return pick_in(&item.stats, item, "stats", stat);
}

std::optional<double> settle_stat(double value, const shipstuff_mods::StatRule* rule, const std::string& place,
                                  std::vector<std::string>& report) {
    if (std::isnan(value)) {
        report.push_back(place + ": the result is not a number; the stock value is kept");
        return std::nullopt;
    }
    if (!rule) return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    const double v = rule->integer ? std::round(value) : value;
    if (v < rule->min || v > rule->max) {
        double used = v < rule->min ? rule->min : v;
        if (used > rule->max) used = rule->max;
        report.push_back(place + ": the result " + g(v) + " is outside " + g(rule->min) + " to " + g(rule->max) +
                         "; " + g(used) + " is used");
        return used;
    }
    return v;
}

const ItemOverride* find_override(const std::vector<ItemOverride>& overrides, std::string_view key) {
    for (const ItemOverride& o : overrides) {
        if (o.key == key) return &o;
    }
    return nullptr;
}

std::string fmt(const char* format, double value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string damage_units_text(const std::vector<double>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += "/";
        out += fmt("%.0f", values[i]);
    }
    out += " (";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += "/";
        out += fmt("%.1f", values[i] / 10.0);
    }
    out += " cm)";
    return out;
}

void append_stat_line(std::string& text, std::string_view label, const std::string& stock,
                      const std::string& effective) {
    text.append(kReportIndent).append(label).append(" ").append(stock);
    if (effective != stock) text.append(" -> ").append(effective).append("*");
    text += '\n';
}

void append_seat_line(std::string& text, std::string_view name, const std::string& value) {
    text.append(kReportIndent).append(name).append(" the seat's -> ").append(value).append("*\n");
}

std::string value_column(const std::string& stock, const std::string& effective) {
    std::string out = stock == effective ? stock : stock + " -> " + effective + "*";
    if (out.size() < 18) out.resize(18, ' ');
    return out;
}

std::string hull_column(std::string_view hull) {
    std::string out(hull.substr(0, 11));
    if (out.size() < 10) out.resize(10, ' ');
    return out;
}

std::string pair_text(double first, double second) { return "[" + g(first) + ", " + g(second) + "]"; }

}  // namespace voidhaul::game
