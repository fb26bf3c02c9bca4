#include "game/fitting/item_stat_tables.h"

#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/item_stat_apply.h"
#include "game/fitting/item_stat_rules.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

using shipstuff_mods::ItemOverride;
using shipstuff_mods::NewItem;
using shipstuff_mods::StatList;
using K = ShipItemKind;

constexpr float kRechargeDivisor = 402.98102f;

// Among the catalogue rows, the last with exactly that label.
const DealerRowRef* find_row(const std::vector<DealerRowRef>& rows, std::string_view label) {
    const DealerRowRef* found = nullptr;
    for (const DealerRowRef& row : rows) {
        if (!row.mod_row && row.label == label) found = &row;
    }
    return found;
}

bool per_hull_kind(K kind) { return kind == K::launcher || kind == K::engine; }

bool any_hull_stats(const ItemOverride& o) {
    return std::any_of(o.hull_stats.begin(), o.hull_stats.end(), [](const StatList& l) { return !l.empty(); });
}

// Whether an override reaches the player tables: its general stats, or per-hull stats of a
// kind the player tables keep per hull.
bool applies_to_player(const ItemOverride& o, const DealerRowRef& row) {
    return !o.stats.empty() || (per_hull_kind(row.kind) && any_hull_stats(o));
}

ItemStatTables fresh_tables(const std::vector<shields::ShieldTier>& stock_tiers) {
    ItemStatTables t;
    t.shield_tiers = stock_tiers;
    return t;
}

NewItemStats new_item_stats(const std::string& key, const DealerRowRef& row, const ItemStatTables& t,
                            std::optional<std::size_t> only_slot) {
    NewItemStats out;
    out.key = key;
    out.kind = row.kind;
    out.id = row.id;
    if (row.kind == K::shield && row.id >= 1 && row.id <= 7) {
        const auto index = static_cast<std::size_t>(row.id <= 5 ? row.id - 1 : row.id + 5);
        if (index < t.shield_tiers.size()) out.shield_tier = t.shield_tiers[index];
    }
    if (row.kind == K::engine && row.id >= 1 && row.id <= 7) {
        for (std::size_t s = 0; s < 4; ++s) {
            if (!only_slot || *only_slot == s) out.engine_pools[s] = t.engine_pools[s][static_cast<std::size_t>(row.id)];
        }
    }
    out.player = t.player;
    return out;
}

const StatList* mod_hull_list(const ItemOverride& o, const std::string& hull) {
    for (const auto& [key, list] : o.mod_hull_stats) {
        if (key == hull) return &list;
    }
    return nullptr;
}

using KeptEntry = std::pair<std::string, StatList>;

const KeptEntry* find_kept(const std::vector<KeptEntry>& kept, std::string_view key) {
    for (const KeptEntry& e : kept) {
        if (e.first == key) return &e;
    }
    return nullptr;
}

// Everything one hull stat source needs while its tables are laid.
class HullPass {
public:
    HullPass(const StatApplyContext& context, const std::vector<DealerRowRef>& rows,
             const std::vector<ItemOverride>& overrides, const std::vector<NewItem>& new_items,
             const HullStatSource& source, const HullProfile& profile, HullItemTables& hull)
        : context_(context), rows_(rows), overrides_(overrides), new_items_(new_items), source_(source),
          profile_(profile), hull_(hull), slot_(static_cast<std::size_t>(source.save_code)) {}

    void run();

private:
    void keep_ship_items();
    bool applied(const ItemOverride& o, K kind) const;
    RowSources row_sources(const ItemOverride& o, std::vector<std::string>& set_by) const;
    // Applies with its own warning list; each warning not yet in the report is added.
    void apply(const DealerRowRef& row, const ItemOverride& o, StatTablesView tables, const RowSources& sources);
    static std::string set_by_text(const std::vector<std::string>& set_by);
    const NewItem* loaded_new_item(std::string_view key) const;

    const StatApplyContext& context_;
    const std::vector<DealerRowRef>& rows_;
    const std::vector<ItemOverride>& overrides_;
    const std::vector<NewItem>& new_items_;
    const HullStatSource& source_;
    const HullProfile& profile_;
    HullItemTables& hull_;
    std::size_t slot_;
    std::string label_;
    std::vector<KeptEntry> kept_;
};

const NewItem* HullPass::loaded_new_item(std::string_view key) const {
    for (const NewItem& n : new_items_) {
        if (n.id == key && find_row(rows_, n.stock_label)) return &n;
    }
    return nullptr;
}

void HullPass::keep_ship_items() {
    const std::string prefix = label_ + "/ships.json: " + source_.hull + ": ";
    for (const shipstuff_mods::HullItemStats& entry : source_.items) {
        const std::string place = "player.item_stats[\"" + entry.item + "\"]";
        StatList changes = entry.stats;
        if (entry.raw_stats.empty()) {
            kept_.emplace_back(entry.item, std::move(changes));
            continue;
        }
        const NewItem* item = loaded_new_item(entry.item);
        if (!item) {
            context_.report.push_back(prefix + place + ": no new item \"" + entry.item +
                                      "\" is loaded; its stats are not used");
            continue;
        }
        bool ok = true;
        for (const json::Value& block : entry.raw_stats) {
            StatList parsed;
            std::string error;
            if (!shipstuff_mods::parse_stat_block(block, place, item->category, parsed, &error)) {
                context_.report.push_back(prefix + error + "; its stats are not used");
                ok = false;
                break;
            }
            for (auto& [key, change] : parsed) {
                if (change.value) change.value->path = place;
            }
            shipstuff_mods::layer_stat_changes(changes, std::move(parsed), label_);
        }
        if (ok) kept_.emplace_back(entry.item, std::move(changes));
    }
}

bool HullPass::applied(const ItemOverride& o, K kind) const {
    const KeptEntry* e = find_kept(kept_, o.key);
    const bool ship_changes = e && !e->second.empty();
    if (o.hull_stats[slot_].empty()) {
        if (source_.mod_hull) {
            const StatList* m = mod_hull_list(o, source_.hull);
            return (m && !m->empty()) || ship_changes;
        }
        return source_.changed_stock && ship_changes;
    }
    if (source_.mod_hull || !per_hull_kind(kind)) return true;
    return source_.changed_stock && ship_changes;
}

RowSources HullPass::row_sources(const ItemOverride& o, std::vector<std::string>& set_by) const {
    RowSources s;
    s.single_hull = true;
    s.hull_slot = slot_;
    s.hull_name = source_.hull;
    s.set_by = &set_by;
    const std::string slot_label = std::string("hull_stats.") + (profile_.key ? profile_.key : "");
    const KeptEntry* e = find_kept(kept_, o.key);
    if (source_.mod_hull) {
        s.hull_list = mod_hull_list(o, source_.hull);
        s.hull_list_label = "hull_stats[\"" + source_.hull + "\"]";
        s.ship_changes = e ? &e->second : nullptr;
        s.ship_hull = source_.hull;
        s.slot_list = &o.hull_stats[slot_];
        s.slot_list_label = slot_label;
    } else {
        s.hull_list = &o.hull_stats[slot_];
        s.hull_list_label = slot_label;
        if (source_.changed_stock) {
            s.ship_changes = e ? &e->second : nullptr;
            s.ship_hull = source_.hull;
        }
    }
    return s;
}

void HullPass::apply(const DealerRowRef& row, const ItemOverride& o, StatTablesView tables,
                     const RowSources& sources) {
    std::vector<std::string> warnings;
    const StatApplyContext local{warnings, context_.stock_tiers, context_.strongest_shield, context_.components,
                                 context_.stock_recharge};
    apply_item_override(local, row, o, tables, sources);
    for (std::string& w : warnings) {
        if (std::find(context_.report.begin(), context_.report.end(), w) == context_.report.end()) {
            context_.report.push_back(std::move(w));
        }
    }
}

std::string HullPass::set_by_text(const std::vector<std::string>& set_by) {
    std::string text;
    for (const std::string& entry : set_by) {
        if (text.find(entry) != std::string::npos) continue;
        if (!text.empty()) text += ", ";
        text += entry;
    }
    return std::string(kReportIndent) + "set by: " + text + "\n";
}

void HullPass::run() {
    label_ = source_.mod.empty() ? source_.hull.substr(0, source_.hull.find('/')) : source_.mod;
    keep_ship_items();
    std::vector<ItemOverride> own;
    for (const KeptEntry& e : kept_) {
        if (!find_override(overrides_, e.first) &&
            std::none_of(own.begin(), own.end(), [&](const ItemOverride& o) { return o.key == e.first; })) {
            ItemOverride o;
            o.key = e.first;
            own.push_back(std::move(o));
        }
    }
    auto lay = [&](const ItemOverride& o) {
        const DealerRowRef* row = find_row(rows_, o.key);
        if (!row || !applied(o, row->kind)) return;
        std::vector<std::string> set_by;
        const RowSources sources = row_sources(o, set_by);
        const std::size_t blocks = hull_.stat_reports.size();
        const bool changed = hull_.changed;
        apply(*row, o, tables_view(hull_), sources);
        if (set_by.empty()) {
            hull_.stat_reports.resize(blocks);
            hull_.changed = changed;
            return;
        }
        const std::string line = set_by_text(set_by);
        for (std::size_t i = blocks; i < hull_.stat_reports.size(); ++i) hull_.stat_reports[i].second += line;
        hull_.changed = true;
    };
    for (const ItemOverride& o : overrides_) lay(o);
    for (const ItemOverride& o : own) lay(o);

    for (const NewItem& n : new_items_) {
        const DealerRowRef* row = find_row(rows_, n.stock_label);
        if (!row) continue;
        ItemOverride bare;
        const ItemOverride* o = find_override(overrides_, n.id);
        if (!o) {
            bare.key = n.id;
            o = &bare;
        }
        if (!applied(*o, row->kind)) continue;
        ItemStatTables t = fresh_tables(context_.stock_tiers);
        std::vector<std::string> set_by;
        apply(*row, *o, tables_view(t), row_sources(*o, set_by));
        if (set_by.empty()) continue;
        const std::string line = set_by_text(set_by);
        for (StatReport& block : t.stat_reports) block.second += line;
        NewItemStats stats = new_item_stats(n.id, *row, t, slot_);
        const auto at = std::find_if(hull_.new_items.begin(), hull_.new_items.end(),
                                     [&](const NewItemStats& s) { return s.key == n.id; });
        if (at != hull_.new_items.end()) {
            *at = std::move(stats);
        } else {
            hull_.new_items.push_back(std::move(stats));
        }
        for (StatReport& block : t.stat_reports) hull_.stat_reports.push_back(std::move(block));
        hull_.changed = true;
    }
}

}  // namespace

const NewItemStats* HullItemTables::find_new_item(std::string_view key) const {
    for (const NewItemStats& s : new_items) {
        if (s.key == key) return &s;
    }
    return nullptr;
}

const NewItemStats* ItemStatTables::find_new_item(std::string_view key) const {
    for (const NewItemStats& s : new_items) {
        if (s.key == key) return &s;
    }
    return nullptr;
}

const HullItemTables* ItemStatTables::find_hull(std::string_view name) const {
    for (const HullItemTables& h : hulls) {
        if (h.hull == name) return &h;
    }
    return nullptr;
}

std::pair<float, float> engine_level_pool(const std::vector<energy::GeneratorComponent>& components,
                                          std::optional<std::uint8_t> level) {
    float capacity = 0.0f;
    float recharge = 0.0f;
    for (const savegame::SaveEnergyComponentRef& ref : savegame::engine_energy_components(level)) {
        const auto component = energy::component_for_id(components, ref.id);
        if (!component || ref.count == 0) continue;
        capacity += static_cast<float>(ref.count) * static_cast<float>(component->capacity);
        recharge += static_cast<float>(ref.count) * static_cast<float>(component->recharge) / kRechargeDivisor;
    }
    return {capacity, recharge};
}

ItemStatTables build_item_stat_tables(const std::vector<DealerRowRef>& rows,
                                      const std::vector<ItemOverride>& overrides,
                                      const std::vector<shields::ShieldTier>& stock_tiers,
                                      const std::vector<energy::GeneratorComponent>& components,
                                      std::vector<std::string>& report,
                                      const std::array<shipstuff_mods::HullOverride, 4>& hull_overrides,
                                      const std::vector<NewItem>& new_items,
                                      const std::vector<HullStatSource>& sources) {
    ItemStatTables tables = fresh_tables(stock_tiers);
    std::uint16_t strongest = 0;
    for (const shields::ShieldTier& tier : stock_tiers) {
        for (std::uint16_t c : tier.capacity) strongest = std::max(strongest, c);
    }
    const StatApplyContext context{report, stock_tiers, strongest, components,
                                   engine_level_pool(components, std::nullopt).second};
    const RowSources player_sources;

    for (const ItemOverride& o : overrides) {
        const DealerRowRef* row = find_row(rows, o.key);
        if (row && applies_to_player(o, *row)) apply_item_override(context, *row, o, tables_view(tables), player_sources);
    }

    for (const NewItem& n : new_items) {
        const DealerRowRef* row = find_row(rows, n.stock_label);
        if (!row) continue;
        ItemStatTables t = fresh_tables(stock_tiers);
        const ItemOverride* o = find_override(overrides, n.id);
        if (o && applies_to_player(*o, *row)) apply_item_override(context, *row, *o, tables_view(t), player_sources);
        tables.new_items.push_back(new_item_stats(n.id, *row, t, std::nullopt));
        for (StatReport& block : t.stat_reports) tables.stat_reports.push_back(std::move(block));
    }

    for (std::size_t slot = 0; slot < 4; ++slot) {
        if (const auto& kept = hull_overrides[slot].launcher_hardpoints.value) {
            tables.player.launcher_hardpoints[slot] = *kept;
            tables.changed = true;
        }
    }

    // Every hull starts from the player tables as they stand now.
    const std::vector<shields::ShieldTier> base_tiers = tables.shield_tiers;
    const EnginePoolTable base_pools = tables.engine_pools;
    const PlayerItemStats base_player = tables.player;
    const std::vector<NewItemStats> base_new_items = tables.new_items;
    for (const HullStatSource& source : sources) {
        HullItemTables hull;
        hull.hull = source.hull;
        hull.save_code = source.save_code;
        hull.shield_tiers = base_tiers;
        hull.engine_pools = base_pools;
        hull.player = base_player;
        hull.new_items = base_new_items;
        if (const HullProfile* profile = hull_profile_by_save_code(source.save_code)) {
            HullPass(context, rows, overrides, new_items, source, *profile, hull).run();
            if (source.mod_hull || source.changed_stock) {
                const std::size_t slot = static_cast<std::size_t>(source.save_code);
                if (hull.player.launcher_rounds[slot] != base_player.launcher_rounds[slot]) {
                    tables.player.hull_launcher_rounds.emplace_back(source.hull, hull.player.launcher_rounds[slot]);
                }
            }
        }
        tables.changed = tables.changed || hull.changed;
        tables.hulls.push_back(std::move(hull));
    }
    return tables;
}

}  // namespace voidhaul::game
