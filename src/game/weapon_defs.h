#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The weapons mods' gun definitions, as far as the dealer rows read them.
namespace voidhaul::weapons_mods {

struct Price {
    std::optional<std::int64_t> buy;
    std::optional<std::int64_t> sell;
    std::optional<std::int64_t> repair;

    bool operator==(const Price&) const = default;
};

struct WeaponDef {
    std::string key;  // a stock key, or "<mod>/<key>" of a new gun
    std::int32_t base_index = 0;  // catalogue index of the stock gun it stands in for
    std::int32_t type_id = -1;    // runtime gun type of a new gun; -1 for none
    std::vector<std::pair<std::string, std::string>> names;  // (language, text)
    Price price;  // a new gun's own price parts

    bool operator==(const WeaponDef&) const = default;
};

struct WeaponMods {
    std::vector<WeaponDef> guns;      // the stock guns, in catalogue order
    std::vector<WeaponDef> new_guns;  // guns the mods add
    std::int32_t fusion_type = 8;     // the gun type catalogue entry 11 stands for

    bool operator==(const WeaponMods&) const = default;
};

// The text of the language (empty languages passed over), else of the first entry without a
// language, else of "en", else of the first entry; empty for no entries.
std::string display_name(const std::vector<std::pair<std::string, std::string>>& names, std::string_view language);

}  // namespace voidhaul::weapons_mods
