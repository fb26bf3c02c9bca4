#include "game/mod_records/weapon_defs.h"

#include <algorithm>

namespace voidhaul::weapons_mods {

std::string display_name(const Names& names, std::string_view language) {
    for (const auto& [lang, text] : names) {
        if (!lang.empty() && lang == language) return text;
    }
    for (const auto& [lang, text] : names) {
        if (lang.empty()) return text;
    }
    for (const auto& [lang, text] : names) {
        if (lang == "en") return text;
    }
    return names.empty() ? std::string() : names.front().second;
}

std::string display_name(const WeaponDef& gun, std::string_view language) { return display_name(gun.names, language); }

std::string font_safe_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return out;
}

std::int32_t alias_stock_type(const WeaponMods& mods, std::int32_t type) {
    return std::clamp(type == 11 ? mods.fusion_type : type, 0, 255);
}

GunHeat gun_heat_of(const WeaponDef& gun) { return gun.heat.value_or(GunHeat{}); }

GunAmmo gun_ammo_of(const WeaponDef& gun) { return gun.ammo.value_or(GunAmmo{}); }

}  // namespace voidhaul::weapons_mods
