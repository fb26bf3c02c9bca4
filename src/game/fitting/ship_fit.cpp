#include "game/fitting/ship_fit.h"

#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>

namespace voidhaul::game {

namespace {

using TurretSlot = ShipLoadout::TurretSlot;

constexpr int kSeatCount = 8;
constexpr std::size_t kAfterburnerDrive = 8;  // the ninth mobility damage entry

bool valid_seat(int seat) { return seat >= 0 && seat < kSeatCount; }

int seat_kind(const HullProfile& profile, int seat) {
    const std::int32_t kind = profile.hardpoints.seat_kinds[static_cast<std::size_t>(seat)];
    return kind < 0 ? -1 : kind;
}

void add_round(guns::OrdnanceHold& hold, int item_id) {
    const int ordnance_id = ammo_param_ordnance_id(item_id);
    if (ordnance_id <= 0) return;
    for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot) {
        if (guns::kStockOrdnance[slot].id == ordnance_id) {
            ++hold.counts[slot];
            return;
        }
    }
    for (guns::OrdnanceHold::Entry& e : hold.mod_rounds) {
        if (e.id == ordnance_id) {
            ++e.count;
            return;
        }
    }
    if (ordnance_id <= 254) hold.mod_rounds.push_back({static_cast<std::uint8_t>(ordnance_id), 1});
}

void fit_turret(ShipLoadout& loadout, int kind) {
    const HullProfile* profile = hull_profile_of(loadout);
    if (!profile || !profile->own_turret_seats) {
        set_turret_kind(loadout, kind, true);
        return;
    }
    TurretSeats seats = fitted_turret_seats(profile, loadout);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat_kind(*profile, seat) == kind && kind >= 0 && !seats.fitted[static_cast<std::size_t>(seat)]) {
            seats.fitted[static_cast<std::size_t>(seat)] = true;
            set_fitted_turret_seats(loadout, profile, seats);
            return;
        }
    }
}

}  // namespace

void fit_ship_item(ShipLoadout& loadout, ShipItemKind kind, int id, std::uint8_t hardpoint) {
    switch (kind) {
        case ShipItemKind::gun: {
            const auto type = static_cast<std::uint8_t>(id);
            loadout.guns.push_back({type, hardpoint, 0});
            note_gun_mounted(loadout, hardpoint, type);
            note_gun_rounds_mounted(loadout, type);
            break;
        }
        case ShipItemKind::launcher: {
            const auto type = static_cast<std::uint8_t>(id);
            loadout.launchers.push_back({type, hardpoint, 0});
            note_launcher_mounted(loadout, hardpoint, type);
            order_dispensers_last(loadout);
            break;
        }
        case ShipItemKind::missile:
            add_round(loadout.ordnance, id);
            break;
        case ShipItemKind::shield:
            loadout.shield_tier = id;
            loadout.shield_generator_damage_pct = 0.0f;
            break;
        case ShipItemKind::engine:
            loadout.engine_level = static_cast<std::uint8_t>(id);
            loadout.generators = savegame::engine_energy_components(loadout.engine_level);
            loadout.generator_damage_pct.clear();
            break;
        case ShipItemKind::afterburner:
            loadout.afterburner = true;
            loadout.drive_damage_pct[kAfterburnerDrive] = 0.0f;
            break;
        case ShipItemKind::armour:
            loadout.armor = id;
            loadout.armor_current.reset();
            break;
        case ShipItemKind::jump_drive:
            loadout.jump_drive = true;
            loadout.jump_drive_damage_pct = 0.0f;
            loadout.jump_fuel = ship_jump_drive_tank(loadout);
            break;
        case ShipItemKind::repair_droid:
            loadout.repair_droid = id;
            break;
        case ShipItemKind::ecm:
            loadout.ecm_tier = id;
            break;
        case ShipItemKind::turret:
            fit_turret(loadout, id);
            break;
        case ShipItemKind::gun_cooler:
            loadout.gun_cooler = true;
            break;
        case ShipItemKind::shield_regenerator:
            loadout.shield_regenerator = true;
            break;
        case ShipItemKind::speed_enhancer:
            loadout.speed_enhancer = true;
            break;
        case ShipItemKind::thrust_enhancer:
            loadout.thrust_enhancer = true;
            break;
        case ShipItemKind::cargo_expansion: {
            const HullProfile* own = owned_hull_profile(loadout);
            loadout.cargo_capacity = own ? scale_hold(own->cargo_capacity, kStockCargoExpansionPercent) : std::uint16_t{0};
            break;
        }
        case ShipItemKind::maneuvering_jets:
        case ShipItemKind::gun_rounds:
            break;
    }
}

std::optional<int> stock_param_in_bay(const ShipLoadout& loadout, ItemBay bay) {
    const auto flag = [](bool set) { return set ? std::optional<int>(0) : std::nullopt; };
    switch (bay) {
        case ItemBay::shield:
            return loadout.shield_tier > 0 ? std::optional<int>(loadout.shield_tier) : std::nullopt;
        case ItemBay::engine:
            return loadout.engine_level && *loadout.engine_level > 0 ? std::optional<int>(*loadout.engine_level)
                                                                     : std::nullopt;
        case ItemBay::armour:
            return loadout.armor >= 0 ? std::optional<int>(loadout.armor) : std::nullopt;
        case ItemBay::ecm:
            return loadout.ecm_tier > 0 ? std::optional<int>(loadout.ecm_tier) : std::nullopt;
        case ItemBay::repair_droid:
            return loadout.repair_droid >= 0 ? std::optional<int>(loadout.repair_droid) : std::nullopt;
        case ItemBay::gun_cooler: return flag(loadout.gun_cooler);
        case ItemBay::shield_regenerator: return flag(loadout.shield_regenerator);
        case ItemBay::speed_enhancer: return flag(loadout.speed_enhancer);
        case ItemBay::thrust_enhancer: return flag(loadout.thrust_enhancer);
        case ItemBay::afterburner: return flag(loadout.afterburner);
        case ItemBay::jump_drive: return flag(loadout.jump_drive);
        case ItemBay::cargo_expansion: {
            const HullProfile* own = owned_hull_profile(loadout);
            return flag(own && own->cargo_capacity != 0 && loadout.cargo_capacity &&
                        own->cargo_capacity < *loadout.cargo_capacity);
        }
        case ItemBay::scanner:
            if (!loadout.scanner) return std::nullopt;
            return (59 + 3 * static_cast<int>(loadout.scanner->type) + static_cast<int>(loadout.scanner->level)) & 0xFF;
        case ItemBay::none:
        case ItemBay::tail_turret:
        case ItemBay::top_turret:
        case ItemBay::bottom_turret:
            break;
    }
    return std::nullopt;
}

void set_turret_kind(ShipLoadout& loadout, int kind, bool fitted) {
    if (kind < 0 || kind > 2) return;
    if (TurretSlot* r = detail::kind_record(loadout, kind)) {
        r->fitted = fitted;
        detail::drop_empty_records(loadout);
    } else if (fitted) {
        detail::insert_record(loadout, {TurretSlot::kKindRecord, static_cast<std::uint8_t>(kind), true, {}});
    }
}

void set_turret_item_key(ShipLoadout& loadout, int seat, std::string key) {
    if (!valid_seat(seat)) return;
    if (TurretSlot* r = detail::seat_record(loadout, seat)) {
        r->item = std::move(key);
        detail::drop_empty_records(loadout);
        return;
    }
    const HullProfile* own = owned_hull_profile(loadout);
    const int kind = own ? seat_kind(*own, seat) : -1;
    if (own && !own->own_turret_seats && kind >= 0) {
        if (TurretSlot* r = detail::kind_record(loadout, kind)) {
            r->item = std::move(key);
            detail::drop_empty_records(loadout);
        } else if (!key.empty()) {
            detail::insert_record(loadout, {TurretSlot::kKindRecord, static_cast<std::uint8_t>(kind), false, std::move(key)});
        }
        return;
    }
    if (key.empty()) return;
    const auto kind_byte = kind >= 0 ? static_cast<std::uint8_t>(kind) : std::uint8_t{255};
    detail::insert_record(loadout, {static_cast<std::uint8_t>(seat), kind_byte, false, std::move(key)});
}

void set_flown_turret_item(ShipLoadout& loadout, const HullProfile* profile, int seat, std::string key) {
    if (!profile || !valid_seat(seat)) return;
    const int own_seat = own_turret_seat(loadout, profile, seat);
    if (own_seat >= 0) set_turret_item_key(loadout, own_seat, std::move(key));
}

void prune_turret_items(ShipLoadout& loadout) {
    const bool any_item = std::any_of(loadout.turret_slots.begin(), loadout.turret_slots.end(),
                                      [](const TurretSlot& r) { return !r.item.empty(); });
    if (!any_item) return;
    const HullProfile* own = owned_hull_profile(loadout);
    const TurretSeats fitted = fitted_turret_seats(own, loadout);
    for (const TurretSlot& listed : turret_item_slots(loadout)) {
        if (!fitted.fitted[listed.seat]) set_turret_item_key(loadout, listed.seat, {});
    }
    for (TurretSlot& r : loadout.turret_slots) {
        if (r.seat != TurretSlot::kKindRecord) continue;
        bool keep = own && !own->own_turret_seats;
        if (keep) {
            const auto& kinds = own->hardpoints.seat_kinds;
            keep = std::find(kinds.begin(), kinds.end(), static_cast<std::int32_t>(r.kind)) != kinds.end();
        }
        if (!keep) r.item.clear();
    }
    detail::drop_empty_records(loadout);
}

void set_fitted_turret_seats(ShipLoadout& loadout, const HullProfile* profile, const TurretSeats& seats) {
    if (!profile) return;
    if (!profile->own_turret_seats) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const int kind = seat_kind(*profile, seat);
            if (kind >= 0 && kind <= 2) set_turret_kind(loadout, kind, seats.fitted[static_cast<std::size_t>(seat)]);
        }
        prune_turret_items(loadout);
        return;
    }
    const std::vector<TurretSlot> remembered = turret_item_slots(loadout);
    loadout.turret_slots.clear();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int kind = seat_kind(*profile, seat);
        if (kind < 0 || kind > 2 || !seats.fitted[static_cast<std::size_t>(seat)]) continue;
        detail::insert_record(loadout, {static_cast<std::uint8_t>(seat), static_cast<std::uint8_t>(kind), true, {}});
    }
    detail::drop_empty_records(loadout);
    for (const TurretSlot& r : remembered) set_turret_item_key(loadout, r.seat, r.item);
    prune_turret_items(loadout);
}

void remove_fitted_turret(ShipLoadout& loadout, const HullProfile* profile, int kind, int seat) {
    if (profile && profile->own_turret_seats) {
        if (seat < 0) return;
        TurretSeats seats = fitted_turret_seats(profile, loadout);
        if (valid_seat(seat)) seats.fitted[static_cast<std::size_t>(seat)] = false;
        set_fitted_turret_seats(loadout, profile, seats);
        return;
    }
    const HullProfile* own = owned_hull_profile(loadout);
    if (!own || !own->own_turret_seats) {
        set_turret_kind(loadout, kind, false);
        prune_turret_items(loadout);
        return;
    }
    if (TurretSlot* r = detail::kind_record(loadout, kind)) {
        if (r->fitted) {
            set_turret_kind(loadout, kind, false);
            prune_turret_items(loadout);
            return;
        }
    }
    if (seat >= 0) {
        const int own_seat = own_turret_seat(loadout, profile, seat);
        if (own_seat >= 0) {
            if (TurretSlot* r = detail::seat_record(loadout, own_seat)) {
                r->fitted = false;
                detail::drop_empty_records(loadout);
            }
        }
    }
    prune_turret_items(loadout);
}

}  // namespace voidhaul::game
