#pragma once

// Saves the game library's process-wide state and puts it back, so a test can register
// hulls, new items, rules and mod launchers; and builds the hull profiles such tests need.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/fitting/dealer_items.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/ship_loadout.h"
#include "game/fitting/ship_launchers.h"

namespace voidhaul::test {

class GameStateGuard {
public:
    GameStateGuard()
        : hulls_(game::detail::hull_profile_registry()),
          items_(game::detail::new_item_registry_storage()),
          items_on_(game::detail::new_items_in_effect_storage()),
          percent_(game::detail::cargo_expansion_percent_storage()),
          percents_(game::detail::hull_cargo_expansion_percents_storage()),
          tank_(game::detail::jump_drive_tank_storage()),
          tanks_(game::detail::hull_jump_drive_tanks_storage()),
          guns_(game::mod_gun_registry()),
          ordnance_(game::mod_ordnance_registry()),
          ordnance_on_(game::mod_ordnance_in_effect()) {
        if (const game::LauncherRules* r = game::launcher_rules_in_effect()) rules_ = *r;
    }
    ~GameStateGuard() {
        game::detail::hull_profile_registry() = hulls_;
        game::detail::new_item_registry_storage() = items_;
        game::detail::new_items_in_effect_storage() = items_on_;
        game::detail::cargo_expansion_percent_storage() = percent_;
        game::detail::hull_cargo_expansion_percents_storage() = percents_;
        game::detail::jump_drive_tank_storage() = tank_;
        game::detail::hull_jump_drive_tanks_storage() = tanks_;
        game::set_mod_gun_registry(guns_);
        game::set_mod_ordnance_registry(ordnance_);
        game::set_mod_ordnance_in_effect(ordnance_on_);
        game::set_launcher_rules_in_effect(rules_ ? &*rules_ : nullptr);
    }
    GameStateGuard(const GameStateGuard&) = delete;
    GameStateGuard& operator=(const GameStateGuard&) = delete;

private:
    game::detail::HullProfileRegistry hulls_;
    game::NewItemRegistry items_;
    bool items_on_;
    std::uint16_t percent_;
    std::vector<std::pair<std::string, std::uint16_t>> percents_;
    std::int32_t tank_;
    std::vector<std::pair<std::string, std::int32_t>> tanks_;
    game::ModGunRegistry guns_;
    game::ModOrdnanceRegistry ordnance_;
    bool ordnance_on_;
    std::optional<game::LauncherRules> rules_;
};

// A ship of the hull class, on the ships-mod hull of `key` when one is given.
inline game::ShipLoadout loadout_of(savegame::HullClass hull, std::string key = {}) {
    game::ShipLoadout s;
    s.hull = hull;
    s.mod_hull_key = std::move(key);
    return s;
}

// A ships-mod hull standing on the stock hull of `alias_slot`; its texts live in its
// shared ships-mod data, as the ship mod registries build them.
inline game::HullProfile mod_hull_on(std::size_t alias_slot, const std::string& key) {
    game::HullProfile p = game::detail::stock_hull_profiles().at(alias_slot);
    auto data = std::make_shared<game::ModHull>();
    data->key = key;
    data->display_name = key;
    p.stock_slot = game::HullProfile::kModHullSlot;
    p.key = data->key.c_str();
    p.display_name = data->display_name.c_str();
    p.mod_hull = std::move(data);
    return p;
}

// A player_hulls override of the stock hull of `slot`.
inline game::HullProfile override_of(std::size_t slot) {
    game::HullProfile p = game::detail::stock_hull_profiles().at(slot);
    auto data = std::make_shared<game::ModHull>();
    data->key = p.key;
    p.mod_hull = std::move(data);
    p.player_hulls_mark = true;
    return p;
}

inline const game::HullProfile& register_hull(game::HullProfile p) {
    auto& profiles = game::detail::hull_profile_registry().profiles;
    profiles.push_back(std::move(p));
    return profiles.back();
}

inline game::NewItemDef new_item(std::string key, game::ItemBay bay) {
    game::NewItemDef item;
    item.key = std::move(key);
    item.bay = bay;
    return item;
}

}  // namespace voidhaul::test
