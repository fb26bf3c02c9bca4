#include "screens/base/mod_dealer_rows.h"

#include "formats/texts/i18n.h"
#include "game/fitting/hull_profile.h"
#include "screens/combat/mod_weapon_registries.h"
#include "screens/combat/weapon_mod_assets.h"

#include <algorithm>
#include <array>

namespace voidhaul::screens {

namespace {

using weapons_mods::WeaponDef;

constexpr int kKindGun = 0;
constexpr int kKindLauncher = 1;
constexpr int kKindOrdnance = 2;
constexpr int kKindAmmo = 17;

struct PictureSource {
    const mod_loader::ModFolderMap& folders;
    const mod_media::Palette& palette;
    std::vector<std::string>& warnings;

    std::optional<shp::Image> load(const std::string& mod, const std::string& path, const std::string& label) const {
        if (path.empty()) return std::nullopt;
        const auto pixels = detail::load_weapon_mod_image(folders, mod, path, label, warnings);
        if (!pixels) return std::nullopt;
        if (pixels->width > 102 || pixels->height > 66) {
            warnings.push_back(mod + "/" + path + ": larger than the dealer's 102x66 item box");
        }
        return mod_media::to_indexed(*pixels, palette, 0, 0, std::nullopt);
    }

    void fill(ModDealerRow& row, const std::string& mod, const std::string& shop, const std::string& shop_label,
              const std::string& broken, const std::string& broken_label) const {
        row.picture = load(mod, shop, shop_label);
        row.broken_picture = load(mod, broken, broken_label);
        if (row.picture && !row.broken_picture) row.broken_picture = row.picture;
    }
};

std::optional<std::int32_t> price32(const std::optional<std::int64_t>& price) {
    if (!price) return std::nullopt;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*price, INT32_MIN, INT32_MAX));
}

void set_prices(ModDealerRow& row, const weapons_mods::Price& price) {
    row.buy = price32(price.buy);
    row.sell = price32(price.sell);
    row.repair = price32(price.repair);
}

void set_hulls(ModDealerRow& row, const std::vector<std::string>& hulls) {
    row.hulls_given = true;
    for (const std::string& entry : hulls) {
        if (entry.find('/') != std::string::npos) {
            row.mod_hulls.push_back(entry);
            continue;
        }
        const game::HullProfile* hull = game::hull_profile_by_key(entry);
        if (hull && hull->save_code >= 0 && static_cast<std::size_t>(hull->save_code) < row.hulls.size()) {
            row.hulls[static_cast<std::size_t>(hull->save_code)] = true;
        }
    }
}

// The stock row id of the round a new round is like; -1 for none of the five.
int stock_round_row(std::string_view like) {
    static constexpr std::array<std::string_view, 5> kRows{"torpedo", "dumbfire", "heat_seeker", "image_rec",
                                                           "friend_or_foe"};
    const auto it = std::find(kRows.begin(), kRows.end(), like);
    return it == kRows.end() ? -1 : static_cast<int>(it - kRows.begin());
}

ModDealerRow ammo_row(const WeaponDef& gun, int id, std::string_view language) {
    const weapons_mods::GunAmmo& ammo = *gun.ammo;
    ModDealerRow row;
    row.key = gun.key + "#ammo";
    row.label = weapons_mods::display_name(ammo.names, language);
    if (row.label.empty()) {
        const std::string gun_name = weapons_mods::display_name(gun, language);
        if (!gun_name.empty()) row.label = gun_name + " " + i18n::get("vendor_gunammo", "Ammo");
    }
    row.kind = kKindAmmo;
    row.id = id;
    row.alias = id;
    row.buy = price32(ammo.pack_price.value_or(0));
    row.sell = 0;
    row.repair = 0;
    row.hulls = {true, true, true, true};
    row.hulls_given = true;
    row.sellable = false;
    row.rounds_per_pack = ammo.pack.value_or(ammo.rounds);
    return row;
}

// The items with a runtime id that `keep` accepts, by that id.
template <typename Def, typename Keep>
std::vector<const Def*> by_runtime_id(const std::vector<Def>& defs, Keep keep) {
    std::vector<const Def*> out;
    for (const Def& def : defs) {
        if (def.runtime_id >= 0 && keep(def)) out.push_back(&def);
    }
    std::stable_sort(out.begin(), out.end(), [](const Def* a, const Def* b) { return a->runtime_id < b->runtime_id; });
    return out;
}

}  // namespace

int alias_weapon_type(const weapons_mods::WeaponMods& mods, int type) {
    return weapons_mods::alias_stock_type(mods, type);
}

std::vector<ModDealerRow> mod_gun_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                              const mod_loader::ModFolderMap& folders,
                                              const mod_media::Palette& palette, std::vector<std::string>& warnings) {
    const PictureSource pictures{folders, palette, warnings};
    std::vector<ModDealerRow> rows;
    for (const WeaponDef& gun : mods.new_guns) {
        if (gun.type_id < 0) continue;
        ModDealerRow row;
        row.key = gun.key;
        row.label = weapons_mods::display_name(gun, language);
        if (row.label.empty()) row.label = key_after_slash(gun.key);
        row.kind = kKindGun;
        row.id = gun.type_id;
        row.alias = alias_weapon_type(mods, gun.base_index);
        set_prices(row, gun.price);
        const std::string label = gun.key + " dealer icon";
        pictures.fill(row, gun.art_mod, gun.art.shop, label, gun.art.shop_broken, label);
        if (!gun.hulls.empty()) set_hulls(row, gun.hulls);
        row.sellable = gun.sellable;
        rows.push_back(std::move(row));
    }
    for (const WeaponDef& gun : mods.guns) {
        if (gun.ammo) rows.push_back(ammo_row(gun, alias_weapon_type(mods, gun.stock_type), language));
    }
    for (const WeaponDef& gun : mods.new_guns) {
        if (gun.ammo && gun.type_id >= 0) rows.push_back(ammo_row(gun, gun.type_id, language));
    }
    return rows;
}

std::vector<ModDealerRow> mod_ordnance_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                                   const mod_loader::ModFolderMap& folders,
                                                   const mod_media::Palette& palette,
                                                   std::vector<std::string>& warnings) {
    const PictureSource pictures{folders, palette, warnings};
    std::vector<ModDealerRow> rows;
    for (const auto* round : by_runtime_id(mods.new_ordnance, [](const auto&) { return true; })) {
        const int kind = round->ordnance.kind;
        const bool decoy_or_mine = kind == 2 || kind == 3;
        const int alias = stock_round_row(round->like);
        if (alias < 0 && !decoy_or_mine) continue;
        ModDealerRow row;
        row.key = round->key;
        row.label = weapons_mods::font_safe_text(weapons_mods::display_name(round->names, language));
        if (row.label.empty() && decoy_or_mine) row.label = key_after_slash(round->key);
        row.kind = kKindOrdnance;
        row.id = round->runtime_id;
        row.alias = alias;
        row.buy = price32(round->price.buy);
        row.sell = price32(round->price.sell);
        row.repair = 0;
        pictures.fill(row, round->art_mod, round->art.shop, round->key + " dealer icon", {}, {});
        if (round->hulls) set_hulls(row, *round->hulls);
        row.sellable = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ModDealerRow> mod_launcher_dealer_rows(const weapons_mods::WeaponMods& mods, std::string_view language,
                                                   const mod_loader::ModFolderMap& folders,
                                                   const mod_media::Palette& palette,
                                                   std::vector<std::string>& warnings) {
    const PictureSource pictures{folders, palette, warnings};
    const auto like_stock = [](const weapons_mods::NewLauncherDef& l) {
        return l.dispenser || l.alias == 50 || l.alias == 51;
    };
    std::vector<ModDealerRow> rows;
    for (const auto* launcher : by_runtime_id(mods.new_launchers, like_stock)) {
        ModDealerRow row;
        row.key = launcher->key;
        row.label = weapons_mods::font_safe_text(weapons_mods::display_name(launcher->names, language));
        if (row.label.empty() && launcher->dispenser) row.label = key_after_slash(launcher->key);
        row.kind = kKindLauncher;
        row.id = launcher->runtime_id;
        row.alias = launcher->alias;
        set_prices(row, launcher->price);
        pictures.fill(row, launcher->art_mod, launcher->art_shop, launcher->key + " dealer icon",
                      launcher->art_shop_broken, launcher->key + " dealer broken icon");
        if (launcher->hulls) set_hulls(row, *launcher->hulls);
        row.sellable = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace voidhaul::screens
