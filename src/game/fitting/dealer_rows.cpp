#include "game/fitting/dealer_rows.h"

#include "game/fitting/hull_profile.h"
#include "sim/log.h"

#include <algorithm>
#include <atomic>

namespace voidhaul::game {

namespace {

using shipstuff_mods::StatCategory;
using K = ShipItemKind;

constexpr const char* kRepairOnlyLabel = "Maneuvering Jets";
constexpr std::uint8_t kRepairOnlyInfo = 199;

const StockItem* stock_item_by_label(const std::string& label) {
    for (const StockItem& item : kStockItems) {
        if (label == item.label) return &item;
    }
    return nullptr;
}

// The first stock item with that INFO kind and number (-1: the INFO has no number byte).
const StockItem* stock_item_by_info(int info_kind, int info_number) {
    for (const StockItem& item : kStockItems) {
        if (item.info_kind == info_kind && item.info_number == info_number) return &item;
    }
    return nullptr;
}

// The stock item a one- or two-byte INFO names.
const StockItem* stock_item_of_info(const std::vector<std::uint8_t>& info) {
    if (info.empty() || info.size() > 2) return nullptr;
    return stock_item_by_info(info[0], info.size() == 2 ? info[1] : -1);
}

bool entry_passes(const shipart::EquipmentCatalogEntry& e) {
    if (const StockItem* named = stock_item_by_label(e.label)) {
        if (e.info.empty()) return false;
        if (stock_item_of_info(e.info) == named) return true;
        // The repair entry of the labelled item.
        return e.info[0] > 99 && e.info[0] == named->info_kind + 100;
    }
    if (e.label == kRepairOnlyLabel) return e.info.size() == 1 && e.info[0] == kRepairOnlyInfo;
    return true;
}

// Entry i+1 holds entry i's repair: same INFO length (1, or 2 with the same number) and a
// kind byte 100 higher.
bool has_repair_twin(const std::vector<shipart::EquipmentCatalogEntry>& entries, std::size_t i) {
    if (i + 1 >= entries.size()) return false;
    const auto& a = entries[i].info;
    const auto& b = entries[i + 1].info;
    if (a.empty() || a.size() != b.size()) return false;
    if (a.size() != 1 && !(a.size() == 2 && a[1] == b[1])) return false;
    return static_cast<int>(b[0]) - static_cast<int>(a[0]) == 100;
}

std::uint8_t first_info_byte(const shipart::EquipmentCatalogEntry& e) { return e.info.empty() ? 0 : e.info[0]; }

std::atomic<bool>& label_mode_warned() {
    static std::atomic<bool> warned{false};
    return warned;
}

std::uint8_t row_class_of(K kind) {
    switch (kind) {
        case K::gun: return 1;
        case K::launcher:
        case K::missile:
        case K::gun_rounds: return 2;
        case K::afterburner: return 3;
        case K::jump_drive: return 4;
        case K::turret: return 5;
        default: return 0;
    }
}

// Stat category and variant of a catalogue row's kind and id.
std::pair<StatCategory, std::int32_t> stat_category_of(K kind, std::int32_t id) {
    switch (kind) {
        case K::launcher:
            if (id == 50 || id == 51) return {StatCategory::launcher, id};
            return {StatCategory::none, 0};
        case K::shield: return {StatCategory::shield_generator, id};
        case K::engine: return {StatCategory::engine_upgrade, id};
        case K::afterburner: return {StatCategory::afterburner, 0};
        case K::armour: return {StatCategory::armour, id};
        case K::jump_drive: return {StatCategory::jump_drive, 0};
        case K::repair_droid: return {StatCategory::repair_droid, id};
        case K::ecm: return {StatCategory::ecm_package, id};
        case K::turret: return {StatCategory::turret, id};
        case K::gun_cooler:
        case K::shield_regenerator:
        case K::speed_enhancer:
        case K::thrust_enhancer:
            return {StatCategory::improver, static_cast<std::int32_t>(kind) - static_cast<std::int32_t>(K::gun_cooler)};
        case K::cargo_expansion: return {StatCategory::cargo_expansion, 0};
        default: return {StatCategory::none, 0};
    }
}

// The bay a new item standing in for a row of that kind and id goes into; none for items
// that cannot be fitted as new items.
ItemBay new_item_bay(K kind, std::int32_t id) {
    switch (kind) {
        case K::shield: return ItemBay::shield;
        case K::engine: return ItemBay::engine;
        case K::afterburner: return ItemBay::afterburner;
        case K::armour: return ItemBay::armour;
        case K::jump_drive: return ItemBay::jump_drive;
        case K::repair_droid: return ItemBay::repair_droid;
        case K::ecm: return ItemBay::ecm;
        case K::gun_cooler: return ItemBay::gun_cooler;
        case K::shield_regenerator: return ItemBay::shield_regenerator;
        case K::speed_enhancer: return ItemBay::speed_enhancer;
        case K::thrust_enhancer: return ItemBay::thrust_enhancer;
        case K::cargo_expansion: return ItemBay::cargo_expansion;
        case K::turret:
            if (id >= 0 && id <= 2) return static_cast<ItemBay>(static_cast<int>(ItemBay::tail_turret) + id);
            return ItemBay::none;
        default: return ItemBay::none;
    }
}

bool has_catalogue_row(const std::vector<DealerRowRef>& rows, std::size_t count, const std::string& label) {
    for (std::size_t i = 0; i < count && i < rows.size(); ++i) {
        if (!rows[i].mod_row && rows[i].label == label) return true;
    }
    return false;
}

}  // namespace

std::vector<DealerRowRef> dealer_row_refs(const std::vector<std::uint8_t>& shipstuf) {
    if (shipstuf.empty()) return {};
    return dealer_row_refs(shipart::decode_equipment_catalog(shipstuf));
}

bool dealer_rows_by_info(const std::vector<shipart::EquipmentCatalogEntry>& entries) {
    return std::all_of(entries.begin(), entries.end(), entry_passes);
}

std::vector<DealerRowRef> dealer_row_refs(const std::vector<shipart::EquipmentCatalogEntry>& entries) {
    const bool by_info = dealer_rows_by_info(entries);
    if (!by_info && !label_mode_warned().exchange(true)) {
        sim::log_message(sim::LogSeverity::kWarning, "data",
                         "SHIPSTUF.IFF: an entry's INFO and its label name different dealer items; the dealer rows "
                         "are matched by their English labels");
    }
    const ShipItemLabelTable& labels = ship_item_label_table();
    std::vector<DealerRowRef> rows;
    for (std::size_t i = 0; i < entries.size();) {
        const shipart::EquipmentCatalogEntry& e = entries[i];
        const bool twin = has_repair_twin(entries, i);
        DealerRowRef row;
        bool matched = false;
        if (by_info) {
            if (const StockItem* item = stock_item_of_info(e.info)) {
                row.label = item->label;
                row.kind = item->kind;
                row.id = item->id;
                matched = true;
            }
        } else if (const auto it = labels.find(e.label); it != labels.end()) {
            row.label = e.label;
            row.kind = it->second.first;
            row.id = it->second.second;
            matched = true;
        }
        if (matched) {
            row.catalog_index = i;
            row.buy_price = e.cost[0];
            row.sell_price = e.cost[1];
            if (twin) {
                row.repair_index = i + 1;
                row.repair_price = entries[i + 1].cost[1];
            }
            row.row_id = first_info_byte(e);
            row.catalog_label = e.label;
            rows.push_back(std::move(row));
        }
        i += twin ? 2 : 1;
    }
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const shipart::EquipmentCatalogEntry& e = entries[j];
        const bool repair_only = by_info ? e.info.size() == 1 && e.info[0] == kRepairOnlyInfo : e.label == kRepairOnlyLabel;
        if (!repair_only) continue;
        DealerRowRef row;
        row.label = kRepairOnlyLabel;
        row.kind = K::maneuvering_jets;
        row.catalog_index = j;
        row.repair_index = j;
        row.repair_price = e.cost[1];
        row.row_id = first_info_byte(e);
        row.catalog_label = e.label;
        rows.push_back(std::move(row));
        break;
    }
    return rows;
}

void append_mod_gun_row_refs(std::vector<DealerRowRef>& rows, const weapons_mods::WeaponMods& mods) {
    const std::size_t stock_count = rows.size();
    auto offer = [&](const weapons_mods::WeaponDef& def) {
        if (def.type_id < 0) return;
        const std::int32_t like = weapons_mods::alias_stock_type(mods, def.base_index);
        bool offered = def.price.buy.has_value();
        for (std::size_t i = 0; i < stock_count && !offered; ++i) {
            offered = !rows[i].mod_row && rows[i].kind == K::gun && rows[i].id == like;
        }
        if (!offered) return;
        DealerRowRef row;
        row.label = def.key;
        row.kind = K::gun;
        row.id = def.type_id;
        row.mod_row = true;
        rows.push_back(std::move(row));
    };
    for (const weapons_mods::WeaponDef& def : mods.guns) offer(def);
    for (const weapons_mods::WeaponDef& def : mods.new_guns) offer(def);
}

std::vector<NewItemDef> new_item_registry_of(const std::vector<shipstuff_mods::NewItem>& items,
                                             const std::vector<DealerRowRef>& rows) {
    std::vector<NewItemDef> out;
    for (const shipstuff_mods::NewItem& item : items) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const DealerRowRef& r) {
            return !r.mod_row && r.label == item.stock_label;
        });
        if (row == rows.end()) continue;
        const ItemBay bay = new_item_bay(row->kind, row->id);
        if (bay == ItemBay::none) continue;
        NewItemDef def;
        def.key = item.id;
        def.base_kind = row->kind;
        def.base_id = row->id;
        def.bay = bay;
        def.base_label = item.stock_label;
        def.name = item.id;
        out.push_back(std::move(def));
    }
    return out;
}

std::vector<std::string> classified_dealer_labels() {
    std::vector<std::string> out;
    out.reserve(ship_item_label_table().size());
    for (const auto& [label, kind_id] : ship_item_label_table()) out.push_back(label);
    std::sort(out.begin(), out.end());
    return out;
}

shipstuff_mods::ItemModsContext item_mods_context(const std::vector<DealerRowRef>& rows,
                                                  const std::vector<shipstuff_mods::DealerBase>& dealer_bases,
                                                  const std::vector<shipstuff_mods::DealerBase>& added_bases,
                                                  const std::vector<std::string>& system_names) {
    shipstuff_mods::ItemModsContext context;
    context.rows.reserve(rows.size());
    for (const DealerRowRef& row : rows) {
        shipstuff_mods::DealerRowName name;
        name.label = row.label;
        name.repair_only = row.kind == K::maneuvering_jets;
        name.row_class = row_class_of(row.kind);
        if (!row.mod_row) std::tie(name.category, name.variant) = stat_category_of(row.kind, row.id);
        context.rows.push_back(std::move(name));
    }
    for (int code = 0; code < 4; ++code) {
        if (const HullProfile* p = hull_profile_by_save_code(code)) {
            context.stock_launcher_positions[static_cast<std::size_t>(code)] = p->launcher_hardpoints;
        }
    }
    for (std::string& label : classified_dealer_labels()) {
        if (!has_catalogue_row(rows, rows.size(), label)) context.other_game_labels.push_back(std::move(label));
    }
    context.bases = dealer_bases;
    context.mod_base_systems = system_names;
    for (const shipstuff_mods::DealerBase& base : added_bases) context.mod_base_keys.push_back(base.mod_key);
    return context;
}

}  // namespace voidhaul::game
