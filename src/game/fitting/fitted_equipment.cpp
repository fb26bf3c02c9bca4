#include "game/fitting/fitted_equipment.h"

#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/fitting/turret_seats.h"

namespace voidhaul::game {

namespace {

using K = ShipItemKind;
using B = ItemBay;

constexpr std::size_t kSeatCount = 8;

// The bay a new item standing in for the kind is fitted in; none for kinds without one.
ItemBay bay_of_kind(K kind) {
    for (const ModItemBay& row : kModItemBays) {
        if (row.kind == kind) return row.bay;
    }
    return B::none;
}

// The base tables: the hull's own when it has any, else the player tables.
struct Base {
    const std::vector<NewItemStats>* new_items = nullptr;
    const HullItemTables* hull = nullptr;

    const NewItemStats* find(const std::string& key) const {
        for (const NewItemStats& s : *new_items) {
            if (s.key == key) return &s;
        }
        return nullptr;
    }
};

const HullItemTables* hull_tables_of(const ItemStatTables& tables, const HullProfile& profile) {
    if (const HullItemTables* h = tables.find_hull(hull_layer_key(profile))) return h;
    if (profile.player_hulls_mark) return tables.find_hull(profile.key ? profile.key : "");
    return nullptr;
}

void lay_item(FittedItemTables& out, const Base& base, const NewItemDef& item) {
    if (item.bay != bay_of_kind(item.base_kind)) return;
    const NewItemStats* stats = base.find(item.key);
    if (!stats || stats->kind != item.base_kind || stats->id != item.base_id) return;
    const PlayerItemStats& from = stats->player;
    PlayerItemStats& to = out.player;
    const std::int32_t i = stats->id;
    switch (stats->kind) {
        case K::shield: {
            if (!stats->shield_tier || i < 1 || i > 7) break;
            const auto index = static_cast<std::size_t>(i <= 5 ? i - 1 : i + 5);
            if (index < out.shield_tiers.size()) out.shield_tiers[index] = *stats->shield_tier;
            break;
        }
        case K::engine: {
            if (i < 1 || i > 7) break;
            const auto id = static_cast<std::size_t>(i);
            if (base.hull) {
                const std::int32_t code = base.hull->save_code;
                if (code >= 0 && code <= 3) {
                    const auto s = static_cast<std::size_t>(code);
                    out.engine_pools[s][id] = stats->engine_pools[s];
                }
            } else {
                for (std::size_t s = 0; s < 4; ++s) out.engine_pools[s][id] = stats->engine_pools[s];
            }
            break;
        }
        case K::afterburner:
            to.afterburner_speed = from.afterburner_speed;
            to.afterburner_drain = from.afterburner_drain;
            to.afterburner_accel = from.afterburner_accel;
            break;
        case K::armour:
            if (i >= 0 && i <= 2) to.armour[static_cast<std::size_t>(i)] = from.armour[static_cast<std::size_t>(i)];
            break;
        case K::jump_drive: to.jump_drive_jumps = from.jump_drive_jumps; break;
        case K::repair_droid:
            if (i >= 0 && i <= 1) {
                to.repair_period[static_cast<std::size_t>(i)] = from.repair_period[static_cast<std::size_t>(i)];
            }
            break;
        case K::ecm:
            if (i >= 1 && i <= 3) {
                to.ecm_lock_break[static_cast<std::size_t>(i - 1)] = from.ecm_lock_break[static_cast<std::size_t>(i - 1)];
            }
            break;
        case K::gun_cooler:
        case K::shield_regenerator:
        case K::speed_enhancer:
        case K::thrust_enhancer: {
            const auto index = static_cast<std::size_t>(static_cast<int>(stats->kind) - static_cast<int>(K::gun_cooler));
            to.improver_multiplier[index] = from.improver_multiplier[index];
            break;
        }
        case K::cargo_expansion: to.cargo_expansion_percent = from.cargo_expansion_percent; break;
        default: break;
    }
}

// The hulls whose value (the stock one when unset) differs from the player tables' value.
template <typename T>
std::vector<std::pair<std::string, T>> values_differing(const ItemStatTables& tables,
                                                        std::optional<T> PlayerItemStats::*member, T stock) {
    const T general = (tables.player.*member).value_or(stock);
    std::vector<std::pair<std::string, T>> out;
    for (const HullItemTables& h : tables.hulls) {
        const T own = (h.player.*member).value_or(stock);
        if (own != general) out.emplace_back(h.hull, own);
    }
    return out;
}

}  // namespace

const std::array<ModItemBay, 12> kModItemBays{{
    {B::shield, "shield", K::shield},
    {B::engine, "engine", K::engine},
    {B::armour, "armour", K::armour},
    {B::ecm, "ecm", K::ecm},
    {B::repair_droid, "repair_droid", K::repair_droid},
    {B::gun_cooler, "gun_cooler", K::gun_cooler},
    {B::shield_regenerator, "shield_regenerator", K::shield_regenerator},
    {B::speed_enhancer, "speed_enhancer", K::speed_enhancer},
    {B::thrust_enhancer, "thrust_enhancer", K::thrust_enhancer},
    {B::cargo_expansion, "cargo_expansion", K::cargo_expansion},
    {B::afterburner, "afterburner", K::afterburner},
    {B::jump_drive, "jump_drive", K::jump_drive},
}};

FittedItemTables resolve_fitted_equipment(const ShipLoadout& loadout, const ItemStatTables& tables) {
    std::vector<const NewItemDef*> items;
    if (detail::new_items_in_effect_storage()) {
        for (const ModItemBay& row : kModItemBays) {
            if (const NewItemDef* item = new_item_in_bay(mod_item_key(loadout, row.bay), row.bay)) items.push_back(item);
        }
    }
    const HullProfile* profile = hull_profile_of(loadout);
    std::array<const NewItemDef*, 8> seat_items{};
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
        seat_items[seat] = fitted_turret_item(loadout, profile, static_cast<int>(seat));
    }
    return resolve_fitted_equipment(tables, profile, items, seat_items);
}

FittedItemTables resolve_fitted_equipment(const ItemStatTables& tables, const HullProfile* profile,
                                          const std::vector<const NewItemDef*>& items,
                                          const std::array<const NewItemDef*, 8>& seat_items) {
    FittedItemTables out;
    Base base{&tables.new_items, nullptr};
    if (profile) base.hull = hull_tables_of(tables, *profile);
    if (base.hull) {
        out.shield_tiers = base.hull->shield_tiers;
        out.engine_pools = base.hull->engine_pools;
        out.player = base.hull->player;
        base.new_items = &base.hull->new_items;
    } else {
        out.shield_tiers = tables.shield_tiers;
        out.engine_pools = tables.engine_pools;
        out.player = tables.player;
    }
    if (profile) {
        for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
            const std::int32_t kind = profile->hardpoints.seat_kinds[seat];
            if (kind < 0 || kind > 2) continue;
            const auto k = static_cast<std::size_t>(kind);
            out.seat_turrets[seat] = out.player.turrets[k];
            const NewItemDef* item = seat_items[seat];
            if (!item || item->base_id != kind || item->base_kind != K::turret ||
                item->bay != static_cast<ItemBay>(static_cast<int>(B::tail_turret) + kind)) {
                continue;
            }
            const NewItemStats* stats = base.find(item->key);
            if (stats && stats->kind == K::turret && stats->id == kind) out.seat_turrets[seat] = stats->player.turrets[k];
        }
    }
    for (const NewItemDef* item : items) {
        if (item) lay_item(out, base, *item);
    }
    return out;
}

std::vector<std::pair<std::string, std::uint16_t>> hull_cargo_expansion_percents(const ItemStatTables& tables) {
    return values_differing(tables, &PlayerItemStats::cargo_expansion_percent, kStockCargoExpansionPercent);
}

std::vector<std::pair<std::string, std::int32_t>> hull_jump_drive_tanks(const ItemStatTables& tables) {
    return values_differing(tables, &PlayerItemStats::jump_drive_jumps, kStockJumpDriveTank);
}

}  // namespace voidhaul::game
