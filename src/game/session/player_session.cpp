#include "game/session/player_session.h"

#include "formats/saves/savegame_layout.h"
#include "sim/weapons/stock_ordnance.h"

#include <algorithm>
#include <limits>

namespace voidhaul::game {

namespace {

constexpr std::int32_t kStockJumpFuel = 6;

// Counts never wrap: they stop at the field's limit.
std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void apply_turret_mask(ShipLoadout& ship, std::uint8_t mask) {
    for (std::uint8_t kind = 0; kind < 3; ++kind) {
        const bool fitted = ((mask >> kind) & 1) != 0;
        auto& slots = ship.turret_slots;
        const auto record = std::find_if(slots.begin(), slots.end(), [&](const ShipLoadout::TurretSlot& s) {
            return s.seat == ShipLoadout::TurretSlot::kKindRecord && s.kind == kind;
        });
        if (record != slots.end()) {
            record->fitted = fitted;
            detail::drop_empty_records(ship);
        } else if (fitted) {
            detail::insert_record(ship, {ShipLoadout::TurretSlot::kKindRecord, kind, true, {}});
        }
    }
}

// Copies the entry's ship record onto the flown ship of a freshly reset session.
void apply_ship_record(PlayerSession& session, const savegame::SaveEntry& e) {
    ShipLoadout& ship = session.flown_ship;
    ship.guns = e.guns;
    ship.launchers = e.launchers;
    ship.scanner = e.scanner;
    ship.engine_level = e.engine_level;
    ship.generators = e.energy_components;
    ship.cargo_capacity = e.cargo_capacity;
    ship.secret_compartment = e.has_secret_compartment;
    ship.shield_tier = e.shield_tier.value_or(0);
    ship.afterburner = e.has_afterburner;
    ship.armor = e.armor_type ? static_cast<std::int32_t>(*e.armor_type) : -1;
    if (e.armor_facings) {
        const savegame::ArmorFacings& f = *e.armor_facings;
        if (f[0] != 0 || f[1] != 0 || f[2] != 0 || f[3] != 0) {
            ship.armor_current = std::array<float, 4>{float(f[4]), float(f[5]), float(f[6]), float(f[7])};
        }
    }
    ship.shield_generator_damage_pct = static_cast<float>(e.shield_generator_damage_pct.value_or(0));
    ship.scanner_damage_pct = static_cast<float>(e.scanner_damage_pct.value_or(0));
    ship.drive_damage_pct.fill(0.0f);
    if (e.mobility_damage) {
        for (std::size_t i = 0; i < ship.drive_damage_pct.size(); ++i) {
            ship.drive_damage_pct[i] = static_cast<float>((*e.mobility_damage)[i]);
        }
    }
    ship.jump_drive_damage_pct = static_cast<float>(e.jump_drive_damage_pct.value_or(0));
    ship.generator_damage_pct.assign(e.energy_item_damage.begin(), e.energy_item_damage.end());
    ship.jump_drive = e.has_jump_drive;
    ship.jump_fuel = e.jump_drive_fuel ? *e.jump_drive_fuel : kStockJumpFuel;
    ship.repair_droid = e.repair_droid_tier ? static_cast<std::int32_t>(*e.repair_droid_tier) : -1;
    ship.ecm_tier = e.ecm_level.value_or(0);
    apply_turret_mask(ship, e.turret_mask.value_or(0));
    ship.gun_cooler = e.has_gun_cooler;
    ship.shield_regenerator = e.has_shield_regenerator;
    ship.speed_enhancer = e.has_speed_enhancer;
    ship.thrust_enhancer = e.has_thrust_enhancer;
    for (const savegame::MissileAmmo& ammo : e.missiles) {
        for (std::size_t slot = 0; slot < guns::kStockOrdnance.size(); ++slot) {
            if (guns::kStockOrdnance[slot].id != ammo.type) continue;
            ship.ordnance.counts[slot] = saturating_add(ship.ordnance.counts[slot], ammo.count);
        }
    }
    session.credits = e.credits;
    session.cargo = e.cargo;
    session.quadrant_maps = e.owned_quadrant_maps;
}

}  // namespace

void load_from_save(PlayerSession& session, const savegame::SaveEntry& entry) {
    session = PlayerSession{};
    session.save_template = entry.bytes;
    const std::int32_t id = session.next_ship_id;
    session.flown_ship.id = id;
    session.template_ship_id = id;
    session.next_ship_id = id + 1;
    session.pilot_name = entry.pilot_name;
    session.callsign = entry.callsign;
    session.base = static_cast<std::uint8_t>(entry.base_code & 0xFF);
    session.mission_flags = entry.mission_flags;
    session.rumour_brushed_off = entry.rumour_brushed_off ? 1 : 0;
    session.route_waypoints_left = entry.route_waypoints_remaining;
    session.route_legs = entry.route_legs;
    session.flown_ship.hull = entry.hull;
    session.pilot_record_flag = entry.drone_ambush_off ? 1 : 0;
    session.mercenaries_guild = entry.mercenaries_guild;
    session.merchants_guild = entry.merchants_guild;
    apply_ship_record(session, entry);
    if (entry.faction_reputation) session.faction_standing = *entry.faction_reputation;
    if (entry.faction_kills) session.faction_kills = *entry.faction_kills;
    refresh_kill_breakdown(session);
    session.missions_to_date = entry.missions_to_date;
    if (entry.kills_to_date) {
        // Saturates rather than wrapping into a negative count.
        session.kills_to_date = static_cast<std::int32_t>(
            std::min<std::uint32_t>(*entry.kills_to_date, std::numeric_limits<std::int32_t>::max()));
    }
    session.plot_mission = entry.plot_mission;
    for (std::size_t i = 0; i < entry.missions.size(); ++i) {
        SideMission side;
        side.mission = entry.missions[i];
        side.cargo_loaded = true;  // the save's hold already holds the mission's cargo
        if (i < entry.mission_blobs.size()) {
            side.save_name = entry.mission_blobs[i].name;
            side.blob = entry.mission_blobs[i].blob;
        }
        session.side_missions.push_back(std::move(side));
    }
}

void reset_to_new_character(PlayerSession& session, const std::vector<std::uint8_t>& ship_record,
                            std::uint8_t start_base, std::string pilot_name, std::string callsign) {
    session = PlayerSession{};
    session.base = start_base;
    session.flown_ship.id = session.next_ship_id++;
    session.pilot_name = std::move(pilot_name);
    session.callsign = std::move(callsign);
    session.flown_ship.hull = savegame::HullClass::dozeva;
    refresh_kill_breakdown(session);
    if (ship_record.empty()) return;
    const std::vector<std::uint8_t> padded = savegame::pad_for_ship_state_scan(ship_record);
    savegame::SaveEntry entry;
    savegame::read_ship_record_fields(padded, entry);
    apply_ship_record(session, entry);
}

void refresh_kill_breakdown(PlayerSession& session) {
    session.kill_rows = savegame::build_kill_breakdown(session.faction_kills, session.faction_standing);
}

bool consume_vorrakin_route_leg(PlayerSession& session, const mission::JumpInfo& leg) {
    auto& legs = session.route_legs;
    const auto it = std::find_if(legs.begin(), legs.end(), [&](const mission::JumpInfo& l) {
        return (l.system_a == leg.system_a && l.system_b == leg.system_b) ||
               (l.system_a == leg.system_b && l.system_b == leg.system_a);
    });
    if (it == legs.end()) return false;
    legs.erase(it);
    session.route_waypoints_left = static_cast<std::uint32_t>(legs.size());
    return true;
}

}  // namespace voidhaul::game
