#include "game/new_game/init_mod_reader.h"
#include "game/mod_records/mod_fields.h"

#include <algorithm>

// Equipment named by its Ship Dealer label or by an items mod's new item.
namespace voidhaul::game::init_mods {

namespace {

using Kind = json::Value::Kind;

ItemBay bay_of(ShipItemKind kind, int index) {
    switch (kind) {
        case ShipItemKind::shield: return ItemBay::shield;
        case ShipItemKind::engine: return ItemBay::engine;
        case ShipItemKind::afterburner: return ItemBay::afterburner;
        case ShipItemKind::armour: return ItemBay::armour;
        case ShipItemKind::jump_drive: return ItemBay::jump_drive;
        case ShipItemKind::repair_droid: return ItemBay::repair_droid;
        case ShipItemKind::ecm: return ItemBay::ecm;
        case ShipItemKind::turret:
            return index >= 0 && index <= 2 ? static_cast<ItemBay>(static_cast<int>(ItemBay::tail_turret) + index)
                                            : ItemBay::none;
        case ShipItemKind::gun_cooler: return ItemBay::gun_cooler;
        case ShipItemKind::shield_regenerator: return ItemBay::shield_regenerator;
        case ShipItemKind::speed_enhancer: return ItemBay::speed_enhancer;
        case ShipItemKind::thrust_enhancer: return ItemBay::thrust_enhancer;
        case ShipItemKind::cargo_expansion: return ItemBay::cargo_expansion;
        default: return ItemBay::none;
    }
}
}  // namespace

bool SectionReader::read_label(const json::Value& value, const std::string& path,
                               std::initializer_list<ShipItemKind> kinds, int& index, std::string& label,
                               std::string& error) const {
    const json::Text* text = value.as_string();
    if (!text) return mod_fields::fail(error, path, "expected a Ship Dealer label or null");
    const auto allowed = [&](ShipItemKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    const auto& table = ship_item_label_table();
    const auto it = table.find(text->str());
    if (it != table.end() && allowed(it->second.first)) {
        if (resolve && !dealer_has(it->first)) {
            return mod_fields::fail(error, path, "\"" + it->first + "\" is not sold in " + game_name());
        }
        index = it->second.second;
        label = it->first;
        return true;
    }
    const std::string* example = nullptr;
    for (const auto& [l, item] : table) {
        if (allowed(item.first) && (!example || l < *example)) example = &l;
    }
    return mod_fields::fail(error, path,
                            "not a Ship Dealer label of this kind (exact text, e.g. \"" +
                                (example ? *example : std::string()) + "\")");
}

bool SectionReader::read_optional_label(const json::Value& value, const std::string& path, ShipItemKind kind,
                                        int none_value, std::optional<std::int32_t>& out, std::string& error,
                                        InitShip& ship) const {
    if (value.kind == Kind::Null) {
        out = none_value;
        return true;
    }
    int index = 0;
    const json::Text* text = value.as_string();
    if (text && has_slash(text->view())) {
        bool skipped = false;
        if (!read_new_item(text->str(), path, kind, index, ship, skipped, error)) return false;
        if (!skipped) out = index;
        return true;
    }
    std::string label;
    if (!read_label(value, path, {kind}, index, label, error)) return false;
    out = index;
    return true;
}

bool SectionReader::read_flag(const json::Value& object, std::string_view key, const char* dealer_label,
                              ShipItemKind kind, const std::string& object_path, std::optional<bool>& out,
                              InitShip& ship, std::string& error) const {
    const json::Value* value = object.find(key);
    if (!value) return true;
    const std::string at = mod_fields::join(object_path, key);
    const json::Text* text = value->as_string();
    if (text && has_slash(text->view())) {
        int index = 0;
        bool skipped = false;
        if (!read_new_item(text->str(), at, kind, index, ship, skipped, error)) return false;
        if (!skipped) out = true;
        return true;
    }
    bool flag = false;
    if (!read_bool(*value, at, flag, error)) return false;
    if (flag && resolve && !dealer_has(dealer_label)) {
        return mod_fields::fail(error, at, std::string("the ") + dealer_label + " is not sold in " + game_name());
    }
    out = flag;
    return true;
}

bool SectionReader::read_new_item(const std::string& key, const std::string& path, ShipItemKind kind, int& index,
                                  InitShip& ship, bool& skipped, std::string& error) const {
    if (!is_mod_key(key)) return mod_fields::fail(error, path, "expected a new item's key \"<mod>/<key>\"");
    index = 0;
    skipped = false;
    if (ctx.new_item_mode == 1) {
        skipped = true;
        return true;
    }
    if (!resolve) {
        if (kind == ShipItemKind::turret) {
            skipped = true;
            return true;
        }
        ship.new_items.push_back({bay_of(kind, index), key});
        return true;
    }
    const InitNewItem* match = nullptr;
    for (const InitNewItem& item : ctx.new_items) {
        if (item.key == key) match = &item;
    }
    std::string fault;
    if (!match) {
        fault = "no loaded items mod defines the new item \"" + key + "\" (a shipstuff.json new_items entry)";
    } else if (match->kind != kind) {
        fault = "\"" + key + "\" is a new item of another kind (like \"" + label_for(match->kind, match->index) + "\")";
    }
    if (!fault.empty()) {
        if (ctx.new_item_mode == 0) return mod_fields::fail(error, path, fault);
        notes.push_back(path + ": " + fault + "; the hull comes without it");
        skipped = true;
        return true;
    }
    index = match->index;
    ship.new_items.push_back({bay_of(kind, index), key});
    return true;
}
}  // namespace voidhaul::game::init_mods
