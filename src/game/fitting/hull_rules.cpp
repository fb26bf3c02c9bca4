#include "game/fitting/hull_rules.h"

#include "game/fitting/dealer_items.h"
#include "game/fitting/hull_profile.h"
#include "game/session/ship_loadout.h"

#include <algorithm>

namespace voidhaul::game {

namespace detail {

std::uint16_t& cargo_expansion_percent_storage() {
    static std::uint16_t percent = kStockCargoExpansionPercent;
    return percent;
}

std::vector<std::pair<std::string, std::uint16_t>>& hull_cargo_expansion_percents_storage() {
    static std::vector<std::pair<std::string, std::uint16_t>> percents;
    return percents;
}

std::int32_t& jump_drive_tank_storage() {
    static std::int32_t tank = kStockJumpDriveTank;
    return tank;
}

std::vector<std::pair<std::string, std::int32_t>>& hull_jump_drive_tanks_storage() {
    static std::vector<std::pair<std::string, std::int32_t>> tanks;
    return tanks;
}

}  // namespace detail

namespace {

// The value of a fitted new item: its own, overridden by entries for the profile's plain
// key, then by entries for its "player_hulls." key (the last entry of each wins).
template <typename T>
std::optional<T> item_value(const std::optional<T>& own, const std::vector<std::pair<std::string, T>>& per_hull,
                            const HullProfile* profile) {
    std::optional<T> v = own;
    if (!profile) return v;
    const std::string_view key = profile->key ? profile->key : "";
    for (const auto& [hull, value] : per_hull) {
        if (hull == key) v = value;
    }
    if (profile->player_hulls_mark) {
        for (const auto& [hull, value] : per_hull) {
            if (is_hull_layer_key(hull, *profile)) v = value;
        }
    }
    return v;
}

// The per-hull value in effect: a player_hulls profile is looked up by its layer key first,
// then by its plain key.
template <typename T>
const T* hull_value(const std::vector<std::pair<std::string, T>>& per_hull, const HullProfile& profile) {
    if (profile.player_hulls_mark) {
        for (const auto& [hull, value] : per_hull) {
            if (is_hull_layer_key(hull, profile)) return &value;
        }
    }
    const std::string_view key = profile.key ? profile.key : "";
    for (const auto& [hull, value] : per_hull) {
        if (hull == key) return &value;
    }
    return nullptr;
}

template <typename T>
using PerHull = std::vector<std::pair<std::string, T>>;

// A fitted new item of the bay decides: its value for the profile clamped to `range`, or
// `item_default` when it gives none. Otherwise the per-hull value in effect, else the
// general one.
template <typename T>
T value_in_effect(const ShipLoadout& loadout, const HullProfile* profile, ItemBay bay,
                  std::optional<T> NewItemDef::*own, PerHull<T> NewItemDef::*per_hull, std::pair<T, T> range,
                  T item_default, const PerHull<T>& in_effect, T general) {
    if (const NewItemDef* item = new_item_in_bay(mod_item_key(loadout, bay), bay)) {
        const std::optional<T> v = item_value(item->*own, item->*per_hull, profile);
        return v ? std::clamp<T>(*v, range.first, range.second) : item_default;
    }
    if (!profile) return general;
    const T* v = hull_value(in_effect, *profile);
    return v ? *v : general;
}

}  // namespace

std::uint16_t scale_hold(std::uint16_t capacity, std::uint16_t percent) {
    const std::uint32_t product = std::uint32_t{capacity} * percent;
    return product > 6553599u ? std::uint16_t{65535} : static_cast<std::uint16_t>(product / 100u);
}

std::uint16_t hull_cargo_limit_at(savegame::HullClass hull_class, bool with_expansion, std::uint16_t percent) {
    const HullProfile* p = hull_profile(hull_class);
    if (!p) return 0;
    return with_expansion ? scale_hold(p->cargo_capacity, percent) : p->cargo_capacity;
}

std::uint16_t ship_hull_cargo_limit_in_effect(const ShipLoadout& loadout, bool with_expansion) {
    const std::uint16_t percent = ship_cargo_expansion_percent_in_effect(loadout);
    const HullProfile* p = ship_hold_profile(loadout);
    if (!p) return 0;
    return with_expansion ? scale_hold(p->cargo_capacity, percent) : p->cargo_capacity;
}

bool ship_has_cargo_expansion(const ShipLoadout& loadout) {
    const HullProfile* own = owned_hull_profile(loadout);
    return own && own->cargo_capacity != 0 && loadout.cargo_capacity && own->cargo_capacity < *loadout.cargo_capacity;
}

std::optional<std::uint16_t> ship_cargo_limit(const ShipLoadout& loadout) {
    if (!loadout.cargo_capacity) return std::nullopt;
    const HullProfile* own = owned_hull_profile(loadout);
    const HullProfile* hold = ship_hold_profile(loadout);
    const std::uint16_t percent = ship_cargo_expansion_percent_in_effect(loadout);
    const bool expanded = ship_has_cargo_expansion(loadout);
    if (own && hold && hold->cargo_capacity != own->cargo_capacity) {
        return expanded ? scale_hold(hold->cargo_capacity, percent) : hold->cargo_capacity;
    }
    if (percent == kStockCargoExpansionPercent || !expanded) return *loadout.cargo_capacity;
    return hold ? scale_hold(hold->cargo_capacity, percent) : std::uint16_t{0};
}

std::uint16_t ship_cargo_expansion_percent_in_effect(const ShipLoadout& loadout) {
    return value_in_effect<std::uint16_t>(loadout, ship_hold_profile(loadout), ItemBay::cargo_expansion,
                                          &NewItemDef::cargo_expansion_percent,
                                          &NewItemDef::hull_cargo_expansion_percents, {100, 1000},
                                          kStockCargoExpansionPercent, detail::hull_cargo_expansion_percents_storage(),
                                          detail::cargo_expansion_percent_storage());
}

std::int32_t ship_jump_drive_tank(const ShipLoadout& loadout) {
    return value_in_effect<std::int32_t>(loadout, hull_profile_of(loadout), ItemBay::jump_drive,
                                         &NewItemDef::jump_drive_jumps, &NewItemDef::hull_jump_drive_jumps, {1, 60},
                                         kStockJumpDriveTank, detail::hull_jump_drive_tanks_storage(),
                                         detail::jump_drive_tank_storage());
}

}  // namespace voidhaul::game
