#include "game/fitting/item_stat_apply.h"

#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

namespace voidhaul::game {

namespace {

using shipstuff_mods::ItemOverride;
using shipstuff_mods::StatCategory;
using K = ShipItemKind;

constexpr std::int32_t kStockLauncherRounds = 20;
constexpr float kStockAfterburnerDrain = 25.410625f;
constexpr std::int32_t kStockJumps = 6;
constexpr std::int32_t kStockCargoPercent = 150;
constexpr float kRepairTicksPerSecond = 162.628f;

// The integer part, held inside the field's range: a settled value always fits; this keeps
// any other value from reaching a field it does not fit.
template <typename T>
T whole(double v) {
    if (std::isnan(v)) return T{};
    const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    const double hi = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::trunc(std::clamp(v, lo, hi)));
}

float to_float(double v) { return std::isfinite(v) ? static_cast<float>(std::clamp<double>(v, -FLT_MAX, FLT_MAX)) : static_cast<float>(v); }

std::string plain_header() {
    return std::string(kReportIndent) + "stats (stock -> effective, * = changed by a mod):\n";
}

void append_block(StatTablesView& tables, const ItemOverride& item, std::string text) {
    tables.stat_reports.emplace_back(item.key, std::move(text));
    tables.changed = true;
}

// One application: the override, the row sources and where the results go.
struct Application {
    const StatApplyContext& context;
    const DealerRowRef& row;
    const ItemOverride& item;
    StatTablesView& tables;
    const RowSources& sources;

    StatPick pick(std::string_view stat, std::uint64_t slot = 0, bool per_hull = false) const {
        return pick_stat(item, sources, stat, slot, per_hull);
    }
    // The change applied to the stock value and settled; nothing for a refused value.
    std::optional<double> settle(StatCategory category, const char* stat, const StatPick& pick, double stock,
                                 unsigned facing = 0) const {
        return settle_stat(pick.change->apply(stock, facing), shipstuff_mods::stat_rule(category, stat), pick.place,
                           context.report);
    }
    // The slots done: all four on the player tables, the bound hull's alone.
    std::vector<std::uint64_t> slots() const {
        if (sources.single_hull) return {sources.hull_slot};
        return {0, 1, 2, 3};
    }
    std::string hull_name(std::uint64_t slot) const {
        if (sources.single_hull) return sources.hull_name;
        const HullProfile* p = hull_profile_by_save_code(static_cast<int>(slot));
        return p && p->key ? p->key : "";
    }
    void warn(std::string line) const { context.report.push_back(std::move(line)); }

    void launcher() const;
    void shield() const;
    void engine() const;
    void afterburner() const;
    void jump_drive() const;
    void turret() const;
    void cargo_expansion() const;
    void armour() const;
    void ecm() const;
    void repair_droid() const;
    void improver() const;
};

void Application::launcher() const {
    const int index = row.id == 50 ? 0 : row.id == 51 ? 1 : -1;
    if (index < 0) return;
    bool found = false;
    std::string text = plain_header() + std::string(kReportIndent) + "hull       rounds a launcher\n";
    for (const std::uint64_t slot : slots()) {
        const StatPick p = pick("rounds", slot, true);
        std::string tail;
        if (p) {
            found = true;
            if (const auto v = settle(StatCategory::launcher, "rounds", p, kStockLauncherRounds); v && slot < 4) {
                const auto rounds = whole<std::int32_t>(*v);
                tables.player.launcher_rounds[slot][static_cast<std::size_t>(index)] = rounds;
                if (rounds != kStockLauncherRounds) tail = " -> " + std::to_string(rounds) + "*";
            }
        }
        text.append(kReportIndent).append(hull_column(hull_name(slot))).append(" 20").append(tail).append("\n");
    }
    if (found) append_block(tables, item, std::move(text));
}

// Ids 1-5 are tiers 0-4, ids 6 and 7 tiers 11 and 12.
std::size_t shield_tier_index(std::int32_t id) { return static_cast<std::size_t>(id <= 5 ? id - 1 : id + 5); }

std::vector<double> capacities(const shields::ShieldTier& tier) {
    return {double(tier.capacity[0]), double(tier.capacity[1]), double(tier.capacity[2]), double(tier.capacity[3])};
}

double capacity_sum(const shields::ShieldTier& tier) {
    double sum = 0;
    for (std::uint16_t c : tier.capacity) sum += c;
    return sum;
}

void Application::shield() const {
    if (row.id < 1 || row.id > 7) return;
    const std::size_t index = shield_tier_index(row.id);
    if (index >= tables.shield_tiers.size() || index >= context.stock_tiers.size()) {
        warn(item.key + ": SHIELDS.IFF has no tier " + std::to_string(row.id) + "; stats not applied");
        return;
    }
    shields::ShieldTier& t = tables.shield_tiers[index];
    const shields::ShieldTier& s = context.stock_tiers[index];
    constexpr StatCategory kCat = StatCategory::shield_generator;
    if (const StatPick p = pick("capacity")) {
        for (unsigned j = 0; j < 4; ++j) {
            if (const auto v = settle(kCat, "capacity", p, s.capacity[j], j)) t.capacity[j] = whole<std::uint16_t>(*v);
        }
        const std::uint16_t largest = *std::max_element(t.capacity.begin(), t.capacity.end());
        if (largest > context.strongest_shield) {
            warn(p.place + ": " + std::to_string(largest) + " is above the strongest shield in SHIELDS.IFF (" +
                 std::to_string(context.strongest_shield) + "); allowed");
        }
    }
    if (const StatPick p = pick("regen")) {
        if (const auto v = settle(kCat, "regen", p, s.regen)) t.regen = whole<std::uint16_t>(*v);
    }
    if (const StatPick p = pick("power")) {
        if (const auto v = settle(kCat, "power", p, s.power)) t.power = whole<std::uint32_t>(*v);
    }
    if (const StatPick p = pick("damage_factor")) {
        if (const auto v = settle(kCat, "damage_factor", p, s.damage_factor / 256.0)) {
            t.damage_factor = whole<std::uint32_t>(std::round(*v * 256.0));
        }
    }
    if (const StatPick p = pick("ramp_steps")) {
        if (const auto v = settle(kCat, "ramp_steps", p, s.ramp_steps)) t.ramp_steps = whole<std::uint8_t>(*v);
    }
    std::string text = plain_header();
    append_stat_line(text, "capacity L/R/F/B", damage_units_text(capacities(s)), damage_units_text(capacities(t)));
    append_stat_line(text, "total capacity", damage_units_text({capacity_sum(s)}), damage_units_text({capacity_sum(t)}));
    append_stat_line(text, "regen", std::to_string(s.regen), std::to_string(t.regen));
    append_stat_line(text, "power", std::to_string(s.power), std::to_string(t.power));
    append_stat_line(text, "damage_factor", fmt("%.3f", s.damage_factor / 256.0), fmt("%.3f", t.damage_factor / 256.0));
    append_stat_line(text, "ramp_steps", std::to_string(s.ramp_steps), std::to_string(t.ramp_steps));
    append_block(tables, item, std::move(text));
}

void Application::engine() const {
    if (row.id < 1 || row.id > 7) return;
    const auto [c0, r0] = engine_level_pool(context.components, static_cast<std::uint8_t>(row.id));
    if (!(c0 > 0)) {
        warn(item.key + ": no ENERGY.IFF components to build the pool from; stats not applied");
        return;
    }
    constexpr StatCategory kCat = StatCategory::engine_upgrade;
    std::string text = std::string(kReportIndent) +
                       "stats (stock -> effective, * = changed by a mod; refill = capacity / recharge):\n" +
                       std::string(kReportIndent) + "hull       capacity          recharge/s          refill s\n";
    const float stock_refill = r0 != 0.0f ? c0 / r0 : std::numeric_limits<float>::infinity();
    for (const std::uint64_t slot : slots()) {
        const StatPick pc = pick("capacity", slot, true);
        const StatPick pr = pick("recharge", slot, true);
        double capacity = c0;
        double recharge = r0;
        if (pc) capacity = settle(kCat, "capacity", pc, c0).value_or(capacity);
        if (pr) {
            recharge = settle(kCat, "recharge", pr, r0).value_or(recharge);
            if (context.stock_recharge > recharge) {
                warn(pr.place + ": " + fmt("%.2f", recharge) +
                     " per second is below the stock pool without an engine upgrade (" +
                     fmt("%.2f", context.stock_recharge) + ")");
            }
        }
        if ((pc || pr) && slot < 4) {
            tables.engine_pools[slot][static_cast<std::size_t>(row.id)] = {to_float(capacity), to_float(recharge), true};
        }
        text.append(kReportIndent)
            .append(hull_column(hull_name(slot)))
            .append(" ")
            .append(value_column(fmt("%.0f", c0), fmt("%.0f", capacity)))
            .append(" ")
            .append(value_column(fmt("%.2f", r0), fmt("%.2f", recharge)))
            .append(" ")
            .append(value_column(fmt("%.2f", stock_refill), fmt("%.2f", capacity / std::max(0.01, recharge))))
            .append("\n");
    }
    append_block(tables, item, std::move(text));
}

void Application::afterburner() const {
    struct Stat {
        const char* key;
        const char* label;
        const char* format;
        double stock;
        std::optional<float> PlayerItemStats::*member;
    };
    const Stat stats[] = {
        {"speed", "speed factor", "%.3f", 1.0, &PlayerItemStats::afterburner_speed},
        {"drain_per_s", "drain per second", "%.2f", kStockAfterburnerDrain, &PlayerItemStats::afterburner_drain},
        {"accel", "accel factor", "%.3f", 1.0, &PlayerItemStats::afterburner_accel},
    };
    bool found = false;
    std::string text = plain_header();
    for (const Stat& s : stats) {
        double value = s.stock;
        if (const StatPick p = pick(s.key)) {
            found = true;
            if (const auto v = settle(StatCategory::afterburner, s.key, p, s.stock)) {
                value = *v;
                tables.player.*s.member = to_float(value);
            }
        }
        append_stat_line(text, s.label, fmt(s.format, s.stock), fmt(s.format, value));
    }
    if (found) append_block(tables, item, std::move(text));
}

void Application::jump_drive() const {
    const StatPick p = pick("jumps");
    if (!p) return;
    double value = kStockJumps;
    if (const auto v = settle(StatCategory::jump_drive, "jumps", p, kStockJumps)) {
        value = *v;
        tables.player.jump_drive_jumps = whole<std::int32_t>(value);
    }
    std::string text = plain_header();
    append_stat_line(text, "jumps a full tank", fmt("%.0f", kStockJumps), fmt("%.0f", value));
    append_block(tables, item, std::move(text));
}

void Application::turret() const {
    if (row.id < 0 || row.id > 2) return;
    TurretStats& t = tables.player.turrets[static_cast<std::size_t>(row.id)];
    bool found = false;
    std::string text = std::string(kReportIndent) + "stats (laid over each seat's mount, * = changed by a mod):\n";
    if (const StatPick p = pick("traverse_dps")) {
        const shipstuff_mods::StatChange& c = *p.change;
        found = true;
        t.traverse_set = true;
        t.traverse_absolute = c.absolute;
        t.traverse_value = to_float(c.value);
        t.traverse_mul = c.absolute ? 1.0f : to_float(c.mul);
        t.traverse_add = c.absolute ? 0.0f : to_float(c.add);
        const std::string shown =
            c.absolute ? fmt("%g", c.value) : "x" + fmt("%g", c.mul) + (c.add != 0 ? fmt("%+g", c.add) : "");
        append_seat_line(text, "traverse_dps", shown);
    }
    if (const StatPick p = pick("yaw")) {
        found = true;
        t.yaw_set = true;
        if (const auto& r = p.change->range) {
            t.yaw = std::pair{to_float(r->first), to_float(r->second)};
            append_seat_line(text, "yaw", pair_text(r->first, r->second));
        } else {
            t.yaw.reset();
            append_seat_line(text, "yaw", "free");
        }
    }
    const std::pair<const char*, std::optional<std::pair<float, float>> TurretStats::*> pairs[] = {
        {"pitch", &TurretStats::pitch}, {"rest", &TurretStats::rest}};
    for (const auto& [key, member] : pairs) {
        const StatPick p = pick(key);
        if (!p || !p.change->range) continue;
        const auto& r = *p.change->range;
        found = true;
        t.*member = std::pair{to_float(r.first), to_float(r.second)};
        append_seat_line(text, key, pair_text(r.first, r.second));
    }
    if (found) append_block(tables, item, std::move(text));
}

// The holds of the four stock hulls, in hull slot order, with the percent.
std::string holds_text(std::uint16_t percent) {
    std::string out;
    for (int code = 0; code < 4; ++code) {
        const HullProfile* p = hull_profile_by_save_code(code);
        if (code) out += "/";
        out += std::to_string(scale_hold(p ? p->cargo_capacity : 0, percent));
    }
    return out;
}

void Application::cargo_expansion() const {
    const StatPick p = pick("capacity_percent");
    if (!p) return;
    auto percent = static_cast<std::uint16_t>(kStockCargoPercent);
    if (const auto v = settle(StatCategory::cargo_expansion, "capacity_percent", p, kStockCargoPercent)) {
        percent = whole<std::uint16_t>(*v);
        tables.player.cargo_expansion_percent = percent;
    }
    std::string text = plain_header();
    append_stat_line(text, "capacity_percent", fmt("%.0f", kStockCargoPercent), std::to_string(percent));
    append_stat_line(text, "hold with it T/O/C/G", holds_text(kStockCargoPercent), holds_text(percent));
    append_block(tables, item, std::move(text));
}

void Application::armour() const {
    if (row.id < 0 || row.id > 2) return;
    const StatPick p = pick("rating");
    if (!p) return;
    const double stock = savegame::armor_facing_value(static_cast<savegame::ArmorType>(row.id));
    std::array<float, 4> ratings{};
    std::vector<double> shown;
    double total = 0;
    for (unsigned j = 0; j < 4; ++j) {
        const double v = settle(StatCategory::armour, "rating", p, stock, j).value_or(stock);
        ratings[j] = to_float(v);
        shown.push_back(v);
        total += v;
    }
    tables.player.armour[static_cast<std::size_t>(row.id)] = ratings;
    std::string text = plain_header();
    append_stat_line(text, "rating L/R/F/B", damage_units_text({stock, stock, stock, stock}), damage_units_text(shown));
    append_stat_line(text, "total", damage_units_text({4 * stock}), damage_units_text({total}));
    append_block(tables, item, std::move(text));
}

void Application::ecm() const {
    if (row.id < 1 || row.id > 3) return;
    const StatPick p = pick("percent");
    if (!p) return;
    const std::int32_t stock = 25 * row.id;
    std::int32_t percent = stock;
    if (const auto v = settle(StatCategory::ecm_package, "percent", p, stock)) {
        percent = whole<std::int32_t>(*v);
        tables.player.ecm_lock_break[static_cast<std::size_t>(row.id - 1)] = percent;
    }
    std::string text = plain_header();
    append_stat_line(text, "lock-break chance %", std::to_string(stock), std::to_string(percent));
    append_block(tables, item, std::move(text));
}

void Application::repair_droid() const {
    if (row.id < 0 || row.id > 1) return;
    const StatPick p = pick("period");
    if (!p) return;
    const double stock = savegame::repair_droid_period_raw(static_cast<savegame::RepairDroidTier>(row.id));
    double value = stock;
    if (const auto v = settle(StatCategory::repair_droid, "period", p, stock)) {
        value = *v;
        tables.player.repair_period[static_cast<std::size_t>(row.id)] = to_float(value);
    }
    const double ticks = kRepairTicksPerSecond;
    std::string text = plain_header();
    append_stat_line(text, "period (raw ticks)", fmt("%.0f", stock), fmt("%.0f", value));
    append_stat_line(text, "seconds per repair", fmt("%.2f", stock / ticks), fmt("%.2f", value / ticks));
    append_block(tables, item, std::move(text));
}

void Application::improver() const {
    const auto index = static_cast<std::size_t>(static_cast<int>(row.kind) - static_cast<int>(K::gun_cooler));
    const StatPick p = pick("multiplier");
    if (!p) return;
    const double stock = kStockImproverMultiplier[index];
    double value = stock;
    if (const auto v = settle(StatCategory::improver, "multiplier", p, stock)) {
        value = *v;
        tables.player.improver_multiplier[index] = to_float(value);
    }
    std::string text = plain_header();
    append_stat_line(text, "multiplier", fmt("%.4f", stock), fmt("%.4f", value));
    append_block(tables, item, std::move(text));
}

}  // namespace

StatTablesView tables_view(ItemStatTables& t) {
    return {t.shield_tiers, t.engine_pools, t.player, t.stat_reports, t.changed};
}

StatTablesView tables_view(HullItemTables& t) {
    return {t.shield_tiers, t.engine_pools, t.player, t.stat_reports, t.changed};
}

void apply_item_override(const StatApplyContext& context, const DealerRowRef& row, const ItemOverride& item,
                         StatTablesView tables, const RowSources& sources) {
    const Application a{context, row, item, tables, sources};
    switch (row.kind) {
        case K::launcher: a.launcher(); break;
        case K::shield: a.shield(); break;
        case K::engine: a.engine(); break;
        case K::afterburner: a.afterburner(); break;
        case K::armour: a.armour(); break;
        case K::jump_drive: a.jump_drive(); break;
        case K::repair_droid: a.repair_droid(); break;
        case K::ecm: a.ecm(); break;
        case K::turret: a.turret(); break;
        case K::gun_cooler:
        case K::shield_regenerator:
        case K::speed_enhancer:
        case K::thrust_enhancer: a.improver(); break;
        case K::cargo_expansion: a.cargo_expansion(); break;
        default: break;
    }
}

}  // namespace voidhaul::game
