#pragma once

#include <string>
#include <vector>

// The weapons mods as far as the client's frame reads them: their guns and the dealer fields
// they add to the dealer rows.
namespace voidhaul::weapons_mods {

struct WeaponDef {
    std::string key;  // a stock key, or "<mod>/<key>" of a new gun

    bool operator==(const WeaponDef&) const = default;
};

struct WeaponMods {
    std::vector<WeaponDef> guns;
    std::vector<WeaponDef> new_guns;
    std::vector<std::string> dealer_fields;  // dealer rows the weapons mods change

    bool operator==(const WeaponMods&) const = default;
};

}  // namespace voidhaul::weapons_mods
