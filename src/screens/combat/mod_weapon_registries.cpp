#include "screens/combat/mod_weapon_registries.h"

#include "formats/texts/i18n.h"
#include "screens/base/mod_dealer_rows.h"

#include <algorithm>
#include <array>

namespace voidhaul::screens {

namespace {

constexpr int kRowLauncher = 1;
constexpr int kRowOrdnance = 2;

// The first row made for that mod key; `kind` -1 takes a row of any kind.
const VendorItem* dealer_row(const std::vector<VendorItem>& rows, std::string_view key, int kind) {
    for (const VendorItem& row : rows) {
        if (row.mod_key == key && (kind < 0 || row.kind == kind)) return &row;
    }
    return nullptr;
}

std::int32_t price32(std::int64_t price) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(price, INT32_MIN, INT32_MAX));
}

// A gun or launcher sold at the dealer takes the row's name, prices and hulls.
template <typename Record>
void take_dealer_row(Record& record, const VendorItem& row) {
    record.label = row.label;
    record.buy_price = price32(row.buy);
    record.sell_price = price32(row.sell);
    record.repair_price = price32(row.repair);
    record.has_dealer_row = true;
    record.stock_hulls = row.hulls;
}

std::uint16_t stock_launcher_value(const weapons_mods::WeaponMods& mods, int alias) {
    std::uint16_t value = 0;
    for (const guns::LauncherType& type : mods.launcher_types) {
        if (type.id == alias) value = type.wear_limit;
    }
    return value;
}

}  // namespace

std::string key_after_slash(std::string_view key) {
    const std::size_t slash = key.find('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

int stock_round_code(std::string_view like) {
    static constexpr std::array<std::string_view, 5> kLikes{"torpedo", "heat_seeker", "friend_or_foe", "dumbfire",
                                                            "image_rec"};
    for (std::size_t i = 0; i < kLikes.size(); ++i) {
        if (like == kLikes[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

game::ModGunRegistry build_mod_gun_registry(const weapons_mods::WeaponMods& mods, const std::vector<VendorItem>& rows) {
    std::vector<const weapons_mods::WeaponDef*> guns;
    for (const weapons_mods::WeaponDef& def : mods.new_guns) {
        if (def.type_id >= 0) guns.push_back(&def);
    }
    std::stable_sort(guns.begin(), guns.end(), [](const auto* a, const auto* b) { return a->type_id < b->type_id; });
    game::ModGunRegistry registry;
    for (const weapons_mods::WeaponDef* def : guns) {
        game::ModGun gun;
        gun.key = def->key;
        gun.type = static_cast<std::uint8_t>(def->type_id);
        gun.alias = static_cast<std::uint8_t>(alias_weapon_type(mods, def->base_index));
        gun.wear_exempt = def->wear_exempt;
        gun.sellable = true;
        gun.label = key_after_slash(def->key);
        if (const VendorItem* row = dealer_row(rows, def->key, -1)) take_dealer_row(gun, *row);
        registry.guns.push_back(std::move(gun));
    }
    return registry;
}

game::ModOrdnanceRegistry build_mod_ordnance_registry(const weapons_mods::WeaponMods& mods,
                                                      const std::vector<VendorItem>& rows, std::string_view language) {
    game::ModOrdnanceRegistry registry;
    for (const weapons_mods::NewOrdnanceDef& def : mods.new_ordnance) {
        if (def.runtime_id < 0) continue;
        const int code = stock_round_code(def.like);
        const int kind = def.ordnance.kind;
        if (code == 0 && kind != 2 && kind != 3) continue;
        game::ModOrdnance round;
        round.key = def.key;
        round.id = static_cast<std::uint8_t>(def.runtime_id);
        round.alias = static_cast<std::uint8_t>(code);
        round.family = def.family;
        round.kind = static_cast<std::uint8_t>(kind);
        round.short_name = def.ordnance.short_name;
        round.label = key_after_slash(def.key);
        if (const VendorItem* row = dealer_row(rows, def.key, kRowOrdnance)) {
            round.label = row->label;
            round.sell_price = price32(row->sell);
            round.has_dealer_row = true;
        }
        registry.ordnance.push_back(std::move(round));
    }
    std::stable_sort(registry.ordnance.begin(), registry.ordnance.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });

    const auto family_named = [&](std::string_view family) {
        return std::any_of(registry.family_texts.begin(), registry.family_texts.end(),
                           [&](const game::ModOrdnanceFamilyText& t) { return t.family == family; });
    };
    std::vector<const weapons_mods::NewLauncherDef*> texted;
    for (const weapons_mods::NewLauncherDef& def : mods.new_launchers) {
        if (def.runtime_id >= 0 && !def.empty_text.empty()) texted.push_back(&def);
    }
    std::stable_sort(texted.begin(), texted.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
    for (const weapons_mods::NewLauncherDef* def : texted) {
        if (family_named(def->family)) continue;
        registry.family_texts.push_back(
            {def->family, weapons_mods::font_safe_text(weapons_mods::display_name(def->empty_text, language))});
    }
    for (const weapons_mods::NewOrdnanceDef& def : mods.new_ordnance) {
        if (def.runtime_id < 0 || def.ordnance.kind != 3 || family_named(def.family)) continue;
        registry.family_texts.push_back({def.family, i18n::get("spaceflight_nomines", "No Mines")});
    }

    for (const weapons_mods::NewLauncherDef& def : mods.new_launchers) {
        const std::int32_t id = def.runtime_id;
        if (id < 0 || !(def.dispenser || def.alias == 50 || def.alias == 51)) continue;
        game::ModLauncher launcher;
        launcher.key = def.key;
        launcher.id = static_cast<std::uint8_t>(id);
        launcher.alias = def.alias;
        launcher.family = def.family;
        if (def.rounds) launcher.rounds.emplace(*def.rounds);
        if (def.hardpoints) {
            std::vector<std::uint8_t> ids;
            for (const std::int32_t id : *def.hardpoints) ids.push_back(static_cast<std::uint8_t>(id));
            launcher.positions = std::move(ids);
        }
        launcher.wear_limit = static_cast<std::uint16_t>(std::clamp<std::int64_t>(def.wear_limit, 0, 65535));
        launcher.alias_wear_limit = stock_launcher_value(mods, def.alias);
        launcher.label = key_after_slash(def.key);
        if (const VendorItem* row = dealer_row(rows, def.key, kRowLauncher)) take_dealer_row(launcher, *row);
        launcher.dispenser = def.dispenser;
        launcher.internal = def.dispenser && def.internal;
        launcher.max_live = def.max_live;
        registry.launchers.push_back(std::move(launcher));
    }
    std::stable_sort(registry.launchers.begin(), registry.launchers.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
    return registry;
}

}  // namespace voidhaul::screens
