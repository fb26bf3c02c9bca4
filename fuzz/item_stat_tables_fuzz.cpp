// JSON5 text as the stat blocks of item overrides, per-hull lists, ships.json entries and new
// items' raw blocks, laid over the stock rows by the item stat table builder and resolved for
// fitted equipment. Besides the stat block reader's own checks, every block is also taken as it
// stands (numbers unchecked: NaN, infinities, huge values), so every stored stat must still lie
// inside its rule.
#include "game/fitting/fitted_equipment.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/item_stat_tables.h"
#include "util/json5.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace voidhaul;
using shipstuff_mods::StatCategory;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

double number_of(const json::Value& v) { return std::strtod(v.text.c_str(), nullptr); }

// A stat change from a value without any of the reader's checks.
bool unchecked_change(const json::Value& v, shipstuff_mods::StatChange& out) {
    using K = json::Value::Kind;
    if (v.kind == K::Number) {
        out.absolute = true;
        out.value = number_of(v);
        return true;
    }
    if (v.kind == K::Object) {
        for (const json::Member& m : v.members) {
            if (m.second.kind != K::Number) continue;
            if (m.first == "mul") out.mul = number_of(m.second);
            if (m.first == "add") out.add = number_of(m.second);
        }
        return true;
    }
    if (v.kind == K::Array) {
        for (const json::Value& item : v.items) {
            if (item.kind == K::Number) out.facings.push_back(number_of(item));
        }
        if (out.facings.size() >= 2) out.range = std::pair{out.facings[0], out.facings[1]};
        out.absolute = true;
        return true;
    }
    if (v.kind == K::Null) {
        out.absolute = true;
        out.free_turn = true;
        return true;
    }
    return false;
}

shipstuff_mods::StatList unchecked_list(const json::Value& doc) {
    shipstuff_mods::StatList list;
    for (const json::Member& m : doc.members) {
        shipstuff_mods::Sourced<shipstuff_mods::StatChange> change;
        change.value.emplace();
        change.mod = "fuzz";
        if (unchecked_change(m.second, *change.value)) list.emplace_back(m.first.str(), std::move(change));
    }
    return list;
}

// One stock label of each stat category 1-11, and a few more of the same kinds.
const char* const kLabels[] = {"Shield Generator 1", "Engine Upgrade 2", "Tungsten Armor",   "ECM Package 3",
                               "Advanced Droid",     "Speed Enhancer",   "Cargo Expansion", "Missile Launcher",
                               "Afterburner",        "Jump Drive",       "Top Turret",      "Shield Generator 7",
                               "Torpedo Launcher",   "Gun Cooler",       "Tail Turret",     "Laser"};

const std::vector<game::DealerRowRef>& stock_rows() {
    static const std::vector<game::DealerRowRef> rows = [] {
        std::vector<game::DealerRowRef> out;
        for (const game::StockItem& item : game::kStockItems) {
            game::DealerRowRef row;
            row.label = item.label;
            row.kind = item.kind;
            row.id = item.id;
            out.push_back(row);
        }
        return out;
    }();
    return rows;
}

std::vector<shields::ShieldTier> stock_tiers() {
    std::vector<shields::ShieldTier> tiers(13);
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        tiers[i].capacity = {static_cast<std::uint16_t>(100 + i), 100, 150, 80};
        tiers[i].damage_factor = 256;
        tiers[i].ramp_steps = 4;
        tiers[i].regen = 10;
        tiers[i].power = 2000;
    }
    return tiers;
}

std::vector<energy::GeneratorComponent> components() {
    std::vector<energy::GeneratorComponent> out(7);
    for (std::uint8_t i = 0; i < 7; ++i) {
        out[i].id = static_cast<std::uint8_t>(i + 1);
        out[i].capacity = static_cast<std::uint16_t>(50 * (i + 1));
        out[i].recharge = 1000u * (i + 1);
    }
    return out;
}

bool within(const std::optional<float>& v, double lo, double hi) { return !v || (*v >= lo && *v <= hi); }
bool within(const std::optional<std::int32_t>& v, double lo, double hi) { return !v || (*v >= lo && *v <= hi); }

void check_stats(const game::PlayerItemStats& p) {
    for (const auto& armour : p.armour) {
        if (armour) {
            for (float r : *armour) check(r >= 1 && r <= 30000);
        }
    }
    for (const auto& e : p.ecm_lock_break) check(within(e, 0, 100));
    for (const auto& r : p.repair_period) check(within(r, 50, 4000));
    for (const auto& m : p.improver_multiplier) check(within(m, 1, 3));
    check(!p.cargo_expansion_percent || (*p.cargo_expansion_percent >= 100 && *p.cargo_expansion_percent <= 1000));
    for (const auto& slot : p.launcher_rounds) {
        for (const auto& r : slot) check(within(r, 0, 500));
    }
    check(within(p.afterburner_speed, 0.5, 3));
    check(within(p.afterburner_drain, 0, 500));
    check(within(p.afterburner_accel, 0.1, 10));
    check(within(p.jump_drive_jumps, 1, 60));
}

void check_tables(const std::vector<shields::ShieldTier>& tiers, const game::EnginePoolTable& pools,
                  const game::PlayerItemStats& player) {
    for (const auto& tier : tiers) {
        check(tier.damage_factor >= 25 && tier.damage_factor <= 1024);
        check(tier.ramp_steps >= 1 && tier.ramp_steps <= 16);
        check(tier.power <= 100000);
    }
    for (const auto& slot : pools) {
        for (const auto& cell : slot) {
            check(!cell.set || (std::isfinite(cell.capacity) && std::isfinite(cell.recharge)));
        }
    }
    check_stats(player);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = json5::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    const auto& rows = stock_rows();

    std::vector<shipstuff_mods::ItemOverride> overrides;
    std::vector<shipstuff_mods::NewItem> new_items;
    game::HullStatSource mod_hull;
    mod_hull.hull = "fuzz/hull";
    mod_hull.save_code = 1;
    mod_hull.mod_hull = true;
    game::HullStatSource changed;
    changed.hull = "player_hulls.zadave";
    changed.save_code = 3;
    changed.changed_stock = true;
    changed.mod = "fuzz";
    const shipstuff_mods::StatList unchecked = unchecked_list(*doc);
    std::size_t index = 0;
    for (const char* label : kLabels) {
        const auto category = static_cast<StatCategory>(1 + index % 11);
        shipstuff_mods::StatList checked;
        std::string error;
        if (shipstuff_mods::parse_stat_block(*doc, "items", category, checked, &error)) {
            shipstuff_mods::ItemOverride o;
            o.key = label;
            o.stats = checked;
            o.hull_stats[index % 4] = checked;
            o.mod_hull_stats.emplace_back(mod_hull.hull, checked);
            overrides.push_back(std::move(o));
        }
        shipstuff_mods::ItemOverride loose;
        loose.key = label;
        if (index % 2) {
            loose.stats = unchecked;
        } else {
            loose.hull_stats[index % 4] = unchecked;
        }
        overrides.push_back(loose);

        shipstuff_mods::NewItem item;
        item.id = "fuzz/item" + std::to_string(index);
        item.stock_label = label;
        item.category = category;
        new_items.push_back(item);
        if (index % 3 == 0) {
            shipstuff_mods::ItemOverride own = loose;
            own.key = item.id;
            overrides.push_back(std::move(own));
        }
        mod_hull.items.push_back({item.id, {}, {*doc}});
        changed.items.push_back({label, unchecked, {}});
        ++index;
    }
    std::vector<game::HullStatSource> sources;
    for (std::int32_t code : {0, 2, 3, 1, 9}) {
        game::HullStatSource s;
        s.hull = "stock" + std::to_string(code);
        s.save_code = code;
        sources.push_back(s);
    }
    sources.push_back(mod_hull);
    sources.push_back(changed);

    std::array<shipstuff_mods::HullOverride, 4> hull_overrides{};
    hull_overrides[size % 4].launcher_hardpoints.value = std::vector<std::uint8_t>(size % 3, 1);
    std::vector<std::string> report;
    const auto tiers = stock_tiers();
    const game::ItemStatTables tables =
        game::build_item_stat_tables(rows, overrides, tiers, components(), report, hull_overrides, new_items, sources);

    check(tables.hulls.size() == sources.size());
    check(tables.shield_tiers.size() == tiers.size());
    check_tables(tables.shield_tiers, tables.engine_pools, tables.player);
    for (const auto& item : tables.new_items) check_stats(item.player);
    for (const auto& hull : tables.hulls) {
        check_tables(hull.shield_tiers, hull.engine_pools, hull.player);
        for (const auto& item : hull.new_items) check_stats(item.player);
    }

    std::vector<game::NewItemDef> defs;
    for (const auto& n : tables.new_items) {
        game::NewItemDef def;
        def.key = n.key;
        def.base_kind = n.kind;
        def.base_id = n.id;
        for (const auto& bay : game::kModItemBays) {
            if (bay.kind == n.kind) def.bay = bay.bay;
        }
        if (n.kind == game::ShipItemKind::turret) def.bay = static_cast<game::ItemBay>(13 + n.id);
        defs.push_back(def);
    }
    std::vector<const game::NewItemDef*> fitted{nullptr};
    std::array<const game::NewItemDef*, 8> seats{};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        fitted.push_back(&defs[i]);
        seats[i % 8] = &defs[i];
    }
    for (int code = -1; code < 4; ++code) {
        const auto fitted_tables =
            game::resolve_fitted_equipment(tables, game::hull_profile_by_save_code(code), fitted, seats);
        check_tables(fitted_tables.shield_tiers, fitted_tables.engine_pools, fitted_tables.player);
    }
    for (const auto& [hull, percent] : game::hull_cargo_expansion_percents(tables)) check(percent >= 100);
    for (const auto& [hull, jumps] : game::hull_jump_drive_tanks(tables)) check(jumps >= 1);
    return 0;
}
