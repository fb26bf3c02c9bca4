#include "game/npc/stock_ship_facts.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "formats/saves/savegame_engine.h"
#include "game/npc/system_encounters.h"
#include "util/ascii.h"
#include "sim/values/angle_units.h"

namespace voidhaul::game {

namespace {


std::span<const std::uint8_t> span_of(const std::vector<unsigned char>& v) { return {v.data(), v.size()}; }

struct FactsCache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::optional<ship_mods::StockShipFacts>> entries;
};

void appearance_facts(ship_mods::StockShipFacts& f, const NpcArchive& archive, const NpcStockTables& tables,
                      const std::string& ship_class) {
    const std::vector<unsigned char> file = npc_archive_file(archive, "APPEARNC\\" + ascii::upper(ship_class) + ".IFF");
    if (file.empty()) return;
    const appearance::ShipAppearance look = appearance::parse_ship_appearance(span_of(file));
    f.scor = look.geometry.kill_reputation;
    f.has_scor = look.geometry.has_kill_reputation;
    f.size = look.geometry.size;
    f.radius = look.geometry.radius;
    for (const shp::Image& frame : look.frames) {
        f.frame_extent = std::max<std::int32_t>(f.frame_extent, frame.right + frame.left + 1);
    }
    if (!tables.skeletons) return;
    const skeleton::Entry* e = skeleton::entry_for_index(*tables.skeletons, look.geometry.skeleton_index);
    if (!e) return;
    f.gun_hardpoints = e->gun_hardpoints;
    f.launcher_hardpoints = e->launcher_hardpoints;
    if (e->has_flight_model) {
        f.accel = e->accel_kps_per_sec;
        f.max_speed = e->max_velocity_kps;
        f.afterburner_speed = e->afterburner_velocity_kps;
        f.pitch_dps = e->pitch_rad_per_sec * kRadToDeg;
        f.yaw_dps = e->yaw_rad_per_sec * kRadToDeg;
        f.roll_dps = e->roll_rad_per_sec * kRadToDeg;
    }
}

}  // namespace

std::optional<ship_mods::StockShipFacts> stock_ship_facts(const NpcArchive& archive, const NpcStockTables& tables,
                                                          const std::string& type_key, const std::string& ship_class) {
    const std::vector<unsigned char> file = npc_archive_file(archive, "TYPES\\" + ascii::upper(type_key) + ".IFF");
    if (file.empty()) return std::nullopt;
    const std::span<const std::uint8_t> bytes = span_of(file);
    ship_mods::StockShipFacts f;
    f.display_name = ship_display_name(ship_class);
    f.gun_mounts = shiptype::parse_gun_mounts(bytes);
    f.launcher_mounts = shiptype::parse_launcher_mounts(bytes);
    f.missile_ammo = shiptype::parse_missile_ammo(bytes);
    f.turret_kinds = shiptype::parse_turret_kinds(bytes);
    f.improvers = shiptype::parse_improvers(bytes);
    f.cargo = shiptype::parse_cargo_manifest(bytes);
    if (const std::optional<shiptype::ShieldStats> stats = shiptype::parse_shield_stats(bytes)) {
        f.armour = stats->armour_max;
        f.shield_level_byte = stats->generator_byte;
        if (tables.shield_tiers) {
            if (const std::optional<shields::ShieldTier> tier = shields::tier_for_byte(*tables.shield_tiers, stats->generator_byte)) {
                f.shield_tier_found = true;
                f.has_shield = tier->ramp_steps != 0;
                f.shield_facings = tier->capacity;
                f.shield_regen = tier->regen;
                f.shield_power = tier->power;
            }
        }
    }
    NpcHullStats scratch;
    static const std::vector<energy::GeneratorComponent> kNone;
    set_energy_generators(scratch, shiptype::parse_energy_components(bytes),
                          tables.generator_components ? *tables.generator_components : kNone);
    f.energy_capacity = scratch.energy_capacity;
    f.energy_recharge = scratch.energy_recharge;
    const NpcFlightFigures flight = npc_flight_model(ship_class);
    f.max_speed = flight.max_speed;
    f.afterburner_speed = flight.afterburner_speed;
    f.accel = flight.accel;
    f.yaw_dps = flight.yaw_rate * kRadToDeg;
    f.pitch_dps = flight.pitch_rate * kRadToDeg;
    f.roll_dps = flight.roll_rate * kRadToDeg;
    appearance_facts(f, archive, tables, ship_class);
    return f;
}

ship_mods::StockShipFactsLookup shared_facts_lookup(ship_mods::StockShipFactsLookup compute) {
    auto cache = std::make_shared<FactsCache>();
    return [cache, compute = std::move(compute)](const std::string& type_key, const std::string& ship_class) {
        const std::lock_guard<std::mutex> lock(cache->mutex);
        const auto key = std::make_pair(type_key, ship_class);
        auto it = cache->entries.find(key);
        if (it == cache->entries.end()) it = cache->entries.emplace(key, compute(type_key, ship_class)).first;
        return it->second;
    };
}

ship_mods::StockShipFactsLookup shared_stock_facts_lookup(const NpcArchive& archive, const NpcStockTables& tables) {
    return shared_facts_lookup([archive, tables](const std::string& type_key, const std::string& ship_class) {
        return stock_ship_facts(archive, tables, type_key, ship_class);
    });
}

ship_mods::ShipModsContext archive_ship_mods_context(const NpcArchive& archive, const std::vector<sectors::System>& systems,
                                                     const NpcStockTables& tables, bool expansion,
                                                     const std::string& language) {
    ship_mods::ShipModsContext context;
    context.stock_types = encounter_ship_types(systems);
    context.facts = shared_stock_facts_lookup(archive, tables);
    context.generator_components = tables.generator_components;
    context.shield_tiers = tables.shield_tiers;
    context.missions_flying_type = [archive](const std::string& type) { return missions_flying_type(archive, type); };
    context.mission_classes_flying_type = [archive](const std::string& type) {
        return mission_classes_flying_type(archive, type);
    };
    context.expansion = expansion;
    context.language = language;
    return context;
}

std::optional<std::uint8_t> shield_byte_for_level(int level) {
    if (level >= 1 && level <= 5) return static_cast<std::uint8_t>(89 + level);
    if (level == 6 || level == 7) return static_cast<std::uint8_t>(95 + level);
    return std::nullopt;
}

PlayerHullDefence build_player_hull_defence(const NpcArchive& archive, const NpcStockTables& tables,
                                            const HullProfile* profile, int shield_level, int armour_type,
                                            const std::optional<std::array<float, 4>>& current_armour,
                                            float shield_damage_percent,
                                            const std::optional<std::array<float, 4>>& armour_ratings) {
    PlayerHullDefence out;
    if (!profile) return out;
    const std::vector<unsigned char> look = npc_archive_file(archive, std::string("APPEARNC\\") + profile->appearance + ".IFF");
    if (look.empty()) return out;
    const appearance::ShipAppearance parsed = appearance::parse_ship_appearance(span_of(look));
    out.radius = static_cast<float>(parsed.geometry.radius);
    sim::ShieldArmourState& d = out.defence;
    if (tables.skeletons) {
        if (const skeleton::Entry* e = skeleton::entry_for_index(*tables.skeletons, parsed.geometry.skeleton_index)) {
            d.skeleton_armour = static_cast<float>(e->armour_multiplier);
            out.volumes = sub_volumes_of(*e);
        }
    }

    const float a = armour_type >= 0 && armour_type <= 2
                        ? static_cast<float>(savegame::armor_facing_value(static_cast<savegame::ArmorType>(armour_type)))
                        : 0.0f;
    if (a != 0.0f) {
        const std::array<float, 4> ratings = armour_ratings ? *armour_ratings : std::array<float, 4>{a, a, a, a};
        d.armour_capacity = ratings;
        d.armour = ratings;
        if (current_armour) {
            for (std::size_t i = 0; i < 4; ++i) {
                float c = (*current_armour)[i];
                if (armour_ratings) c *= ratings[i] / a;
                d.armour[i] = std::min(ratings[i], std::max(0.0f, c));
            }
        }
    } else {
        const std::vector<unsigned char> type = npc_archive_file(archive, std::string(profile->type_key) + ".IFF");
        if (const std::optional<shiptype::ShieldStats> stats = shiptype::parse_shield_stats(span_of(type))) {
            for (std::size_t i = 0; i < 4; ++i) {
                d.armour_capacity[i] = stats->armour_max[i];
                d.armour[i] = stats->armour_current[i];
            }
        }
        if (current_armour) {
            for (std::size_t i = 0; i < 4; ++i) d.armour[i] = std::clamp((*current_armour)[i], 0.0f, d.armour_capacity[i]);
        }
    }

    const std::optional<std::uint8_t> byte = shield_byte_for_level(shield_level);
    if (!byte || !tables.shield_tiers) return out;
    const std::optional<shields::ShieldTier> tier = shields::tier_for_byte(*tables.shield_tiers, *byte);
    if (!tier) return out;
    const float pct = std::clamp(shield_damage_percent, 0.0f, 100.0f);
    d.shield_damage_percent = pct;
    d.shield_hit_points = tier->damage;
    d.shield_table.assign(tier->damage_table.begin(), tier->damage_table.end());
    d.shield_level = d.shield_levels = std::max(0, static_cast<int>(tier->ramp_steps) - 1);
    for (std::size_t i = 0; i < 4; ++i) {
        d.shield_capacity[i] = tier->capacity[i];
        d.shield[i] = pct >= 100.0f ? 0.0f : d.shield_capacity[i] * (100.0f - pct) / 100.0f;
    }
    d.shield_damage_factor = static_cast<float>(tier->damage_factor);
    d.shield_regen = tier->regen;
    d.shield_power = static_cast<float>(tier->power);
    d.has_shield = tier->ramp_steps != 0 ? 1 : 0;
    return out;
}

}  // namespace voidhaul::game
