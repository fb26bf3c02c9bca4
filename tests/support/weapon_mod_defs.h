#pragma once

#include "game/mod_records/weapon_defs.h"

#include <string>
#include <utility>

// Guns of a weapons mod as the tests of its art, sounds, registries and dealer rows want them.
namespace voidhaul::test {

// A new gun of runtime `type` standing in for stock gun `alias`, its art and sounds from `mod`.
inline weapons_mods::WeaponDef new_mod_gun(std::string key, int type, int alias, std::string mod = {}) {
    weapons_mods::WeaponDef g;
    g.key = std::move(key);
    g.type_id = type;
    g.base_index = alias;
    g.art_mod = mod;
    g.sound_mod = std::move(mod);
    return g;
}

// An override of stock gun `stock_type`.
inline weapons_mods::WeaponDef stock_gun_override(std::string key, int stock_type, std::string mod = {}) {
    weapons_mods::WeaponDef g = new_mod_gun(std::move(key), -1, stock_type, std::move(mod));
    g.stock_type = stock_type;
    return g;
}

// A new launcher of runtime `id` standing in for stock launcher `alias` (50 or 51).
inline weapons_mods::NewLauncherDef new_mod_launcher(std::string key, int id, int alias, bool dispenser,
                                                     std::string mod = {}) {
    weapons_mods::NewLauncherDef l;
    l.key = std::move(key);
    l.runtime_id = id;
    l.alias = static_cast<std::uint8_t>(alias);
    l.dispenser = dispenser;
    l.art_mod = std::move(mod);
    return l;
}

}  // namespace voidhaul::test
