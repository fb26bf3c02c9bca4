#include "game/hull_rules.h"

#include "game/dealer_items.h"
#include "game/hull_profile.h"
#include "game/ship_loadout.h"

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
    const HullProfile* p = ship_hold_profile(loadout);
    if (const NewItemDef* item = new_item_in_bay(mod_item_key(loadout, ItemBay::cargo_expansion), ItemBay::cargo_expansion)) {
        const auto v = item_value(item->cargo_expansion_percent, item->hull_cargo_expansion_percents, p);
        return v ? std::clamp<std::uint16_t>(*v, 100, 1000) : kStockCargoExpansionPercent;
    }
    if (!p) return detail::cargo_expansion_percent_storage();
    const std::uint16_t* v = hull_value(detail::hull_cargo_expansion_percents_storage(), *p);
    return v ? *v : detail::cargo_expansion_percent_storage();
}

std::int32_t ship_jump_drive_tank(const ShipLoadout& loadout) {
    const HullProfile* p = hull_profile_of(loadout);
    if (const NewItemDef* item = new_item_in_bay(mod_item_key(loadout, ItemBay::jump_drive), ItemBay::jump_drive)) {
        const auto v = item_value(item->jump_drive_jumps, item->hull_jump_drive_jumps, p);
        return v ? std::clamp<std::int32_t>(*v, 1, 60) : kStockJumpDriveTank;
    }
    if (!p) return detail::jump_drive_tank_storage();
    const std::int32_t* v = hull_value(detail::hull_jump_drive_tanks_storage(), *p);
    return v ? *v : detail::jump_drive_tank_storage();
}

}  // namespace voidhaul::game
