#include "game/new_game/init_ship_fit.h"

#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/new_game/init_mod_reader.h"
#include "game/mod_records/mod_fields.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_hull.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/player_session.h"
#include "game/fitting/ship_fit.h"
#include "game/fitting/turret_seats.h"

#include <algorithm>
#include <utility>

namespace voidhaul::game::init_mods {

namespace {

using TurretSlot = ShipLoadout::TurretSlot;

constexpr std::size_t kAfterburnerDrive = 8;  // the ninth mobility damage entry
constexpr int kSeatCount = 8;

std::string gun_path(const std::string& path, std::uint8_t hardpoint) {
    return mod_fields::key_path(mod_fields::join(path, "guns"), std::to_string(hardpoint));
}

// Same types on the same hardpoints in the same order; wear does not count.
template <typename Mount>
bool same_mounts(const std::vector<Mount>& a, const std::vector<Mount>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Mount& x, const Mount& y) { return x.type == y.type && x.hardpoint == y.hardpoint; });
}

void fit_hull(ShipLoadout& loadout, const InitShip& ship, bool had_expansion) {
    if (!ship.hull || (*ship.hull == loadout.hull && ship.mod_hull_key == loadout.mod_hull_key)) return;
    const HullProfile* profile = ship.mod_hull_key.empty() ? hull_profile(*ship.hull) : mod_hull_profile(ship.mod_hull_key);
    if (!profile) profile = hull_profile(*ship.hull);
    if (profile) set_ship_hull(loadout, *profile, ship.cargo_expansion.value_or(had_expansion));
}

void fit_cargo_expansion(ShipLoadout& loadout, const InitShip& ship) {
    if (!ship.cargo_expansion || *ship.cargo_expansion == ship_has_cargo_expansion(loadout)) return;
    const HullProfile* own = owned_hull_profile(loadout);
    std::uint16_t capacity = 0;
    if (own) capacity = *ship.cargo_expansion ? scale_hold(own->cargo_capacity, kStockCargoExpansionPercent) : own->cargo_capacity;
    loadout.cargo_capacity = capacity;
}

void fit_guns(PlayerSession& session, const InitShip& ship, const std::string& path, std::vector<std::string>& notes) {
    if (!ship.guns) return;
    ShipLoadout& loadout = session.flown_ship;
    std::vector<savegame::GunMount> guns;
    std::vector<ShipLoadout::ModGunSlot> mod_guns;
    for (const InitGun& g : *ship.guns) {
        if (g.gun >= 0) {
            guns.push_back({static_cast<std::uint8_t>(g.gun), g.hardpoint, 0});
            continue;
        }
        if (const ModGun* entry = mod_gun_registry().by_key(g.mod_key)) {
            guns.push_back({entry->type, g.hardpoint, 0});
            mod_guns.push_back({g.hardpoint, entry->key});
            continue;
        }
        const savegame::GunMount* last_kept = nullptr;
        for (const savegame::GunMount& m : loadout.guns) {
            if (m.hardpoint != g.hardpoint) continue;
            guns.push_back(m);
            last_kept = &m;
        }
        const std::string fallback = last_kept ? "the seed's " + label_for(ShipItemKind::gun, last_kept->type) : "no gun";
        notes.push_back(gun_path(path, g.hardpoint) + ": the weapons-mod gun \"" + g.mod_key + "\" is not loaded; " +
                        fallback + " there instead");
    }
    if (mod_guns.empty() && loadout.mod_guns.empty() && same_mounts(guns, loadout.guns)) return;
    loadout.guns = std::move(guns);
    loadout.mod_guns = std::move(mod_guns);
}

void fit_launchers(ShipLoadout& loadout, const InitShip& ship) {
    if (!ship.launchers) return;
    std::vector<savegame::LauncherMount> launchers;
    std::vector<ShipLoadout::ModLauncherSlot> mod_launchers;
    for (const InitLauncher& l : *ship.launchers) {
        launchers.push_back({l.kind, l.hardpoint, 0});
        if (!l.mod_key.empty()) mod_launchers.push_back({l.hardpoint, l.mod_key});
    }
    if (mod_launchers.empty() && loadout.mod_launchers.empty() && same_mounts(launchers, loadout.launchers)) return;
    loadout.launchers = std::move(launchers);
    loadout.mod_launchers = std::move(mod_launchers);
    order_dispensers_last(loadout);
}

void clear_engine(ShipLoadout& loadout) {
    loadout.engine_level.reset();
    loadout.generators = savegame::engine_energy_components(std::nullopt);
    loadout.generator_damage_pct.clear();
}

void fit_engine(ShipLoadout& loadout, std::int32_t engine) {
    if (!loadout.engine_level) {
        if (engine >= 1) {
            fit_ship_item(loadout, ShipItemKind::engine, engine, 0);
        } else if (engine < 0) {
            clear_engine(loadout);
        }
        return;
    }
    if (*loadout.engine_level == engine) return;
    if (engine > 0) {
        fit_ship_item(loadout, ShipItemKind::engine, engine, 0);
    } else {
        clear_engine(loadout);
    }
}

void fit_turrets(ShipLoadout& loadout, const std::array<bool, 3>& wanted) {
    const HullProfile* own = owned_hull_profile(loadout);
    if (own && own->own_turret_seats) {
        set_fitted_turret_seats(loadout, own, turret_seats_of_kinds(own, wanted));
        return;
    }
    for (int kind = 0; kind < 3; ++kind) set_turret_kind(loadout, kind, wanted[static_cast<std::size_t>(kind)]);
}

std::optional<savegame::Scanner> scanner_of(const std::optional<InitScanner>& s) {
    if (!s) return std::nullopt;
    return savegame::Scanner{static_cast<savegame::ScannerType>(s->maker), s->grade};
}

void fit_cargo(PlayerSession& session, const std::vector<InitCargo>& cargo) {
    std::vector<savegame::CargoEntry> hold;
    for (const InitCargo& c : cargo) {
        hold.push_back({savegame::cargo_display_name(c.commodity), c.commodity, c.count, false,
                        savegame::cargo_category_digit_for_type(c.commodity)});
    }
    const bool same = std::equal(hold.begin(), hold.end(), session.cargo.begin(), session.cargo.end(),
                                 [](const savegame::CargoEntry& a, const savegame::CargoEntry& b) {
                                     return a.type == b.type && a.quantity == b.quantity && a.hidden == b.hidden;
                                 });
    if (!same) session.cargo = std::move(hold);
}

// The last new item the ship names for the bay; empty for none.
std::string new_item_key(const InitShip& ship, ItemBay bay) {
    std::string key;
    for (const ShipLoadout::ModItemSlot& slot : ship.new_items) {
        if (slot.bay == bay) key = slot.item;
    }
    return key;
}

void fit_bay_items(ShipLoadout& loadout, const InitShip& ship) {
    const std::pair<ItemBay, bool> bays[] = {
        {ItemBay::shield, ship.shield.has_value()},
        {ItemBay::engine, ship.engine.has_value()},
        {ItemBay::armour, ship.armour.has_value()},
        {ItemBay::ecm, ship.ecm.has_value()},
        {ItemBay::repair_droid, ship.repair_droid.has_value()},
        {ItemBay::gun_cooler, ship.gun_cooler.has_value()},
        {ItemBay::shield_regenerator, ship.shield_regenerator.has_value()},
        {ItemBay::speed_enhancer, ship.speed_enhancer.has_value()},
        {ItemBay::thrust_enhancer, ship.thrust_enhancer.has_value()},
        {ItemBay::cargo_expansion, ship.cargo_expansion.has_value()},
        {ItemBay::afterburner, ship.afterburner.has_value()},
        {ItemBay::jump_drive, ship.jump_drive.has_value()},
    };
    for (const auto& [b, set] : bays) {
        if (!set) continue;
        const ItemBay bay = b;
        std::string key = new_item_key(ship, bay);
        auto& items = loadout.mod_items;
        const auto it = std::find_if(items.begin(), items.end(), [&](const auto& s) { return s.bay == bay; });
        if (it != items.end()) {
            if (key.empty()) {
                items.erase(it);
            } else {
                it->item = std::move(key);
            }
        } else if (!key.empty()) {
            items.push_back({bay, std::move(key)});
        }
    }
}

void fit_turret_items(ShipLoadout& loadout, const InitShip& ship) {
    for (TurretSlot& r : loadout.turret_slots) r.item.clear();
    detail::drop_empty_records(loadout);
    const HullProfile* own = owned_hull_profile(loadout);
    if (!own) return;
    const TurretSeats seats = fitted_turret_seats(own, loadout);
    for (const ShipLoadout::ModItemSlot& entry : ship.new_items) {
        const int bay = static_cast<int>(entry.bay);
        if (bay < static_cast<int>(ItemBay::tail_turret) || bay > static_cast<int>(ItemBay::bottom_turret)) continue;
        const int kind = bay - static_cast<int>(ItemBay::tail_turret);
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const std::int32_t seat_kind = own->hardpoints.seat_kinds[static_cast<std::size_t>(seat)];
            if (!seats.fitted[static_cast<std::size_t>(seat)] || seat_kind != kind) continue;
            if (TurretSlot* r = detail::seat_record(loadout, seat)) {
                r->item = entry.item;
                detail::drop_empty_records(loadout);
            } else if (!own->own_turret_seats && seat_kind >= 0) {
                if (TurretSlot* k = detail::kind_record(loadout, seat_kind)) {
                    k->item = entry.item;
                    detail::drop_empty_records(loadout);
                } else if (!entry.item.empty()) {
                    detail::insert_record(
                        loadout, {TurretSlot::kKindRecord, static_cast<std::uint8_t>(seat_kind), false, entry.item});
                }
            } else if (!entry.item.empty()) {
                detail::insert_record(loadout, {static_cast<std::uint8_t>(seat), static_cast<std::uint8_t>(seat_kind),
                                                false, entry.item});
            }
        }
    }
}

}  // namespace

bool apply_init_ship(PlayerSession& session, const InitShip& ship, bool mod_guns_on, const std::string& path,
                     std::vector<std::string>& notes) {
    ShipLoadout& loadout = session.flown_ship;
    fit_hull(loadout, ship, ship_has_cargo_expansion(loadout));
    fit_cargo_expansion(loadout, ship);
    fit_guns(session, ship, path, notes);
    fit_launchers(loadout, ship);
    if (ship.missiles && loadout.ordnance != *ship.missiles) loadout.ordnance = *ship.missiles;
    if (ship.armour && *ship.armour != loadout.armor) {
        if (*ship.armour < 0) {
            loadout.armor = -1;
            loadout.armor_current.reset();
        } else {
            fit_ship_item(loadout, ShipItemKind::armour, *ship.armour, 0);
        }
    }
    if (ship.shield && *ship.shield != loadout.shield_tier) {
        loadout.shield_tier = *ship.shield;
        loadout.shield_generator_damage_pct = 0.0f;
    }
    if (ship.engine) fit_engine(loadout, *ship.engine);
    if (ship.ecm && *ship.ecm != loadout.ecm_tier) loadout.ecm_tier = *ship.ecm;
    if (ship.repair_droid && *ship.repair_droid != loadout.repair_droid) loadout.repair_droid = *ship.repair_droid;
    if (ship.turrets) fit_turrets(loadout, *ship.turrets);
    if (ship.afterburner && *ship.afterburner != loadout.afterburner) {
        loadout.afterburner = *ship.afterburner;
        loadout.drive_damage_pct[kAfterburnerDrive] = 0.0f;
    }
    bool jump_drive_changed = false;
    if (ship.jump_drive && *ship.jump_drive != loadout.jump_drive) {
        loadout.jump_drive = *ship.jump_drive;
        loadout.jump_drive_damage_pct = 0.0f;
        jump_drive_changed = true;
    }
    const std::pair<const std::optional<bool>*, bool*> flags[] = {
        {&ship.gun_cooler, &loadout.gun_cooler},
        {&ship.shield_regenerator, &loadout.shield_regenerator},
        {&ship.speed_enhancer, &loadout.speed_enhancer},
        {&ship.thrust_enhancer, &loadout.thrust_enhancer},
    };
    for (const auto& [wanted, fitted] : flags) {
        if (*wanted && **wanted != *fitted) *fitted = **wanted;
    }
    if (ship.scanner) {
        const std::optional<savegame::Scanner> scanner = scanner_of(*ship.scanner);
        if (scanner != loadout.scanner) {
            loadout.scanner = scanner;
            loadout.scanner_damage_pct = 0.0f;
        }
    }
    if (ship.cargo) fit_cargo(session, *ship.cargo);
    fit_bay_items(loadout, ship);
    if (ship.turrets) fit_turret_items(loadout, ship);
    if (jump_drive_changed) loadout.jump_fuel = ship_jump_drive_tank(loadout);
    sync_session_mod_guns(session, mod_guns_on);
    return sync_session_mod_launchers(session, mod_guns_on);
}

}  // namespace voidhaul::game::init_mods
