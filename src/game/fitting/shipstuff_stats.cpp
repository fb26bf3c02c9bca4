#include "game/fitting/shipstuff_stats.h"

#include "game/mod_records/mod_fields.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace voidhaul::shipstuff_mods {

namespace {

using C = StatCategory;
using S = StatShape;

// Category, name, min, max, whole, four facings, description, shape. The order is the order
// of the key lists in messages.
constexpr std::array<StatRule, 21> kStatRules{{
    {C::shield_generator, "capacity", 1, 30000, true, true,
     "each facing's charge (SHIELDS.IFF INFO capacity), one value or four: left, right, front, back", S::number},
    {C::shield_generator, "regen", 0, 65535, true, false, "the regen rate (SHIELDS.IFF INFO bytes 5-6)", S::number},
    {C::shield_generator, "power", 0, 100000, true, false,
     "the power coefficient: the energy drawn per unit of charge held (INFO bytes 7-10)", S::number},
    {C::shield_generator, "damage_factor", 0.1, 4, false, false,
     "the multiplier on incoming damage before it reaches a facing (1 = as dealt)", S::number},
    {C::shield_generator, "ramp_steps", 1, 16, true, false, "the generator's power levels", S::number},
    {C::engine_upgrade, "capacity", 10, 30000, false, false, "the energy pool's capacity, in pool units", S::number},
    {C::engine_upgrade, "recharge", 0.5, 2000, false, false, "the pool's recharge, in units per second", S::number},
    {C::armour, "rating", 1, 30000, true, true, "each facing's armour, one value or four: left, right, front, back",
     S::number},
    {C::ecm_package, "percent", 0, 100, true, false, "the chance a guided missile loses its lock, in percent",
     S::number},
    {C::repair_droid, "period", 50, 4000, true, false, "the raw ticks between two repairs (162.6 ticks per second)",
     S::number},
    {C::improver, "multiplier", 1, 3, false, false, "the improver's multiplier", S::number},
    {C::cargo_expansion, "capacity_percent", 100, 1000, true, false,
     "the hold with the expansion, in percent of the hull's own hold (stock 150: Dozeva 100 -> 150)", S::number},
    {C::launcher, "rounds", 0, 500, true, false,
     "the rounds each launcher of this kind allows (stock 20; the Classic experience mode keeps the stock game's 10)",
     S::number},
    {C::afterburner, "speed", 0.5, 3, false, false, "a factor on the hull's afterburner speed (stock 1)", S::number},
    {C::afterburner, "drain_per_s", 0, 500, false, false,
     "the energy the lit burner draws, in pool units per second (stock 25.41)", S::number},
    {C::afterburner, "accel", 0.1, 10, false, false,
     "a factor on the hull's acceleration while the burner is lit (its flight.afterburner_accel, else its accel; "
     "stock 1)",
     S::number},
    {C::jump_drive, "jumps", 1, 60, true, false, "the jumps a full tank holds (stock 6)", S::number},
    {C::turret, "traverse_dps", 0, 720, false, false,
     "the turret's traverse rate in degrees per second (stock: the seat's own; { mul, add } applies to it)",
     S::number},
    {C::turret, "yaw", -180, 180, false, false,
     "the yaw limits [min, max] in degrees, or null for a free turn (stock: the seat's own)", S::min_max_or_free},
    {C::turret, "pitch", -90, 90, false, false, "the pitch limits [min, max] in degrees (stock: the seat's own)",
     S::min_max},
    {C::turret, "rest", -180, 180, false, false,
     "the rest direction [yaw, pitch] in degrees, yaw positive to starboard and pitch up (stock: the kind's)",
     S::yaw_pitch},
}};

std::string limit_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string between(double lo, double hi) { return "must be between " + limit_text(lo) + " and " + limit_text(hi); }

std::string index_path(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// The number's text as strtod reads it; the texts of JSON5's Infinity and NaN give non-finite
// values and are refused.
bool read_number(const json::Value& value, const std::string& path, double& out, std::string* error) {
    if (value.kind != json::Value::Kind::Number) return mod_fields::fail(error, path, "expected a number");
    const double v = std::strtod(value.text.c_str(), nullptr);
    if (!std::isfinite(v)) return mod_fields::fail(error, path, "must be a finite number");
    out = v;
    return true;
}

bool read_stat_value(const json::Value& value, const std::string& path, const StatRule& rule, double& out,
                     std::string* error) {
    double v = 0;
    if (!read_number(value, path, v, error)) return false;
    if (v < rule.min || v > rule.max) return mod_fields::fail(error, path, between(rule.min, rule.max));
    if (rule.integer && v != std::trunc(v)) return mod_fields::fail(error, path, "expected a whole number");
    out = v;
    return true;
}

bool read_number_stat(const json::Value& value, const std::string& path, const StatRule& rule, StatChange& out,
                      std::string* error) {
    if (value.kind == json::Value::Kind::Number) {
        if (!read_stat_value(value, path, rule, out.value, error)) return false;
        out.absolute = true;
        return true;
    }
    if (value.kind != json::Value::Kind::Object) {
        return mod_fields::fail(error, path, "expected a number or { mul, add }");
    }
    if (!mod_fields::only_keys(value, {"mul", "add"}, path, error)) return false;
    const json::Value* mul = value.find("mul");
    const json::Value* add = value.find("add");
    if (!mul && !add) return mod_fields::fail(error, path, "needs \"mul\", \"add\" or both");
    if (mul) {
        const std::string at = mod_fields::join(path, "mul");
        if (!read_number(*mul, at, out.mul, error)) return false;
        if (out.mul < 0 || out.mul > 1000) return mod_fields::fail(error, at, "must be between 0 and 1000");
    }
    if (add) {
        const std::string at = mod_fields::join(path, "add");
        if (!read_number(*add, at, out.add, error)) return false;
        if (std::fabs(out.add) > rule.max) return mod_fields::fail(error, at, between(-rule.max, rule.max));
    }
    return true;
}

bool read_number_shape(const json::Value& value, const std::string& path, const StatRule& rule, StatChange& out,
                       std::string* error) {
    using K = json::Value::Kind;
    if (value.kind == K::Number || value.kind == K::Object) return read_number_stat(value, path, rule, out, error);
    if (value.kind == K::Array && rule.four_facings) {
        if (value.items.size() != 4) {
            return mod_fields::fail(error, path, "expected four values (left, right, front, back)");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            double v = 0;
            if (!read_stat_value(value.items[i], index_path(path, i), rule, v, error)) return false;
            out.facings.push_back(v);
        }
        out.absolute = true;
        return true;
    }
    return mod_fields::fail(error, path,
                            rule.four_facings && value.kind != K::Array
                                ? "expected a number, { mul, add } or four values (left, right, front, back)"
                                : "expected a number or { mul, add }");
}

const char* shape_message(StatShape shape) {
    switch (shape) {
        case StatShape::min_max: return "expected [min, max] in degrees";
        case StatShape::min_max_or_free: return "expected [min, max] in degrees, or null for a free turn";
        default: return "expected [yaw, pitch] in degrees";
    }
}

bool read_pair_shape(const json::Value& value, const std::string& path, const StatRule& rule, StatChange& out,
                     std::string* error) {
    out.absolute = true;
    if (rule.shape == StatShape::min_max_or_free && value.kind == json::Value::Kind::Null) {
        out.free_turn = true;
        return true;
    }
    if (value.kind != json::Value::Kind::Array || value.items.size() != 2) {
        return mod_fields::fail(error, path, shape_message(rule.shape));
    }
    double v[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string at = index_path(path, i);
        if (!read_number(value.items[i], at, v[i], error)) return false;
        const bool pitch = rule.shape == StatShape::yaw_pitch && i == 1;
        const double lo = pitch ? -90.0 : rule.min;
        const double hi = pitch ? 90.0 : rule.max;
        if (v[i] < lo || v[i] > hi) return mod_fields::fail(error, at, between(lo, hi));
    }
    if (rule.shape != StatShape::yaw_pitch && v[0] > v[1]) {
        return mod_fields::fail(error, path, "the first value (min) is above the second (max)");
    }
    out.range = std::pair{v[0], v[1]};
    return true;
}

}  // namespace

const char* stat_category_name(StatCategory category) {
    switch (category) {
        case C::shield_generator: return "a shield generator";
        case C::engine_upgrade: return "an engine upgrade";
        case C::armour: return "armour";
        case C::ecm_package: return "an ECM package";
        case C::repair_droid: return "a repair droid";
        case C::improver: return "an improver";
        case C::cargo_expansion: return "a cargo expansion";
        case C::launcher: return "a launcher";
        case C::afterburner: return "an afterburner";
        case C::jump_drive: return "a jump drive";
        case C::turret: return "a turret";
        default: return "an item";
    }
}

std::span<const StatRule> stat_rules() { return kStatRules; }

const StatRule* stat_rule(StatCategory category, std::string_view name) {
    for (const StatRule& rule : kStatRules) {
        if (rule.category == category && name == rule.name) return &rule;
    }
    return nullptr;
}

std::string stat_keys_text(StatCategory category) {
    std::string out;
    for (const StatRule& rule : kStatRules) {
        if (rule.category != category) continue;
        if (!out.empty()) out += ", ";
        out += rule.name;
    }
    return out;
}

double StatChange::apply(double stock, unsigned facing) const {
    if (!facings.empty()) return facing < facings.size() ? facings[facing] : facings.front();
    if (absolute) return value;
    return stock * mul + add;
}

const Sourced<StatChange>* find_stat(const StatList& list, std::string_view name) {
    for (const auto& [key, change] : list) {
        if (key == name) return &change;
    }
    return nullptr;
}

void layer_stat_changes(StatList& base, StatList over, std::string_view mod) {
    for (auto& [key, change] : over) {
        change.mod = mod;
        auto it = base.begin();
        while (it != base.end() && it->first != key) ++it;
        if (it == base.end()) {
            base.emplace_back(std::move(key), std::move(change));
        } else {
            it->second = std::move(change);
        }
    }
}

bool parse_stat_block(const json::Value& block, const std::string& path, StatCategory category, StatList& out,
                      std::string* error) {
    if (block.kind != json::Value::Kind::Object) {
        return mod_fields::fail(error, path, "expected an object of stats (" + stat_keys_text(category) + ")");
    }
    for (const json::Member& member : block.members) {
        const std::string at = mod_fields::join(path, member.first.view());
        const StatRule* rule = stat_rule(category, member.first.view());
        if (!rule) {
            return mod_fields::fail(error, at,
                                    std::string("unknown stat for ") + stat_category_name(category) + " (" +
                                        stat_keys_text(category) + ")");
        }
        StatChange change;
        const bool ok = rule->shape == StatShape::number ? read_number_shape(member.second, at, *rule, change, error)
                                                         : read_pair_shape(member.second, at, *rule, change, error);
        if (!ok) return false;
        Sourced<StatChange> sourced;
        sourced.value = std::move(change);
        out.emplace_back(member.first.str(), std::move(sourced));
    }
    return true;
}

}  // namespace voidhaul::shipstuff_mods
