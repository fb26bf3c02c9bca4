#include "game/npc/ship_building.h"

#include <set>
#include <string>

#include "game/mod_records/mod_ordnance.h"
#include "sim/log.h"
#include "sim/vector_math.h"
#include "sim/world/flight_world.h"
#include "util/ascii.h"

namespace voidhaul::game {

namespace {

constexpr int kMaxPasses = 8;

// Spawn names whose maneuver rows were traced, once a process.
std::set<std::string>& traced_spawn_names() {
    static std::set<std::string> names;
    return names;
}

void take_profile(sim::NpcShip& ship, const aids::Profile& profile, const NpcHullSet& set,
                  const sim::PlayerFactionState* standings, std::string_view spawn_name, sim::Rng& rng) {
    if (profile.skill <= 2) {
        if (standings && profile.skill < 2) {
            ship.skill = attitude_skill_for_kill_total(profile.skill, attitude_kill_total(*standings),
                                                       set.attitude_thresholds);
        } else {
            ship.skill = profile.skill;
        }
    }
    if (profile.morale <= 2) ship.morale = profile.morale;
    const std::int32_t v = profile.info_factor;
    if (v != 0) {
        ship.reaction_time = static_cast<float>(v) / 256.0f;
        const std::int64_t r = sim::rand15(rng);
        const std::int64_t ticks = v <= 0 ? 1 : static_cast<std::int64_t>(v) * r / 32768 + 1;
        ship.ai.target_timer = static_cast<float>(ticks) / 256.0f;
    }
    ship.maneuvers = profile.maneuvers;
    if (sim::log_level() > 1 && !spawn_name.empty() && traced_spawn_names().insert(std::string(spawn_name)).second) {
        const std::string name(spawn_name);
        for (std::size_t i = 0; i < profile.maneuvers.size(); ++i) {
            const maneuver::Row& row = profile.maneuvers[i];
            sim::log_message(sim::LogSeverity::kTrace, "mnvr", "template=%s row=%zu mask0=0x%04X mask1=0x%04X opcodes=%u,%u,%u",
                             name.c_str(), i, row.mask0, row.mask1, static_cast<unsigned>(row.opcodes[0]),
                             static_cast<unsigned>(row.opcodes[1]), static_cast<unsigned>(row.opcodes[2]));
        }
    }
    if (profile.has_constants) {
        ship.close_margin = static_cast<float>(profile.constants[0]);
        ship.pursuer_range = static_cast<float>(profile.constants[1]);
        ship.turn_budget = static_cast<float>(profile.constants[2]);
        ship.scatter_angle = static_cast<float>(profile.constants[3]);
    }
}

std::int16_t hardpoint_component(const std::vector<skeleton::Hardpoint>& hardpoints, std::uint8_t id) {
    for (const skeleton::Hardpoint& h : hardpoints) {
        if (h.id == id) return static_cast<std::int16_t>(h.facing);
    }
    return -1;
}

}  // namespace

sim::Faction faction_for_pilot_template(std::string_view name) {
    if (name.size() < 4) return sim::kFactionUnknown;
    static constexpr std::pair<const char*, sim::Faction> kPrefixes[] = {
        {"COA_", sim::kFactionCoalition}, {"VOR_", sim::kFactionVorrakin}, {"MIL_", sim::kFactionMilitia},
        {"PIR_", sim::kFactionPirate},    {"PUR_", sim::kFactionPurist},   {"MER_", sim::kFactionMerchant},
        {"BOU_", sim::kFactionBountyHunter},
    };
    for (const auto& [prefix, faction] : kPrefixes) {
        if (ascii::iequals(name.substr(0, 4), prefix)) return faction;
    }
    return sim::kFactionUnknown;
}

sim::AiPilotMorale morale_for_pilot_template(std::string_view name) {
    if (faction_for_pilot_template(name) == sim::kFactionUnknown) return 1;
    const char c = ascii::to_upper(name.back());
    return c == 'F' ? 2 : (c == 'P' ? 0 : 1);
}

sim::AiPilotSkill skill_for_pilot_template(std::string_view name) {
    if (faction_for_pilot_template(name) == sim::kFactionUnknown || name.size() < 2) return 1;
    const char c = ascii::to_upper(name[name.size() - 2]);
    return c == 'D' ? 0 : (c == 'S' ? 2 : 1);
}

const aids::Profile* find_pilot_profile(const NpcHullSet& set, std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string wanted = ascii::upper(name);
    for (const auto& [key, profile] : set.pilot_profiles) {
        if (key == wanted) return &profile;
    }
    return nullptr;
}

std::uint16_t attitude_kill_total(const sim::PlayerFactionState& standings) {
    std::uint16_t total = 0;
    for (std::size_t i = 9; i < 18; ++i) total = static_cast<std::uint16_t>(total + static_cast<std::uint16_t>(standings.counters[i]));
    return total;
}

sim::AiPilotSkill attitude_skill_for_kill_total(sim::AiPilotSkill skill, std::uint16_t kill_total,
                                                const aids::AttitudeSkillThresholds& thresholds) {
    const auto total = static_cast<std::int16_t>(kill_total);
    if (skill == 0) {
        if (total > thresholds.skill0_to_2) return 2;
        return total > thresholds.skill0_to_1 ? 1 : 0;
    }
    if (skill == 1) return total > thresholds.skill1_to_2 ? 2 : 1;
    return skill;
}

std::vector<std::uint8_t> assign_npc_launcher_ammo(const std::vector<savegame::LauncherMount>& launchers,
                                                   const std::vector<savegame::MissileAmmo>& ammo,
                                                   sim::AiPilotState& ai) {
    std::vector<std::uint8_t> handed(ammo.size(), 0);
    for (std::size_t l = 0; l < launchers.size() && l < sim::kMaxLauncherMounts; ++l) {
        const std::string_view family = launcher_family_of(launchers[l].type);
        if (family.empty()) continue;
        for (std::size_t a = 0; a < ammo.size(); ++a) {
            if (handed[a]) continue;
            std::string_view own = ordnance_family_of(ammo[a].type);
            if (own.empty()) own = "missile";
            if (own != family) continue;
            handed[a] = 1;
            ai.mount_ordnance[l] = ammo[a].type;
            ai.mount_rounds[l] = ammo[a].count;
            break;
        }
    }
    return handed;
}

sim::EquipmentCondition npc_equipment_condition(const NpcHullStats& hull, const NpcMountCatalogs& catalogs) {
    sim::EquipmentCondition e;
    const NpcFlightFigures& f = hull.flight;
    e.maxima.value = {f.pitch_rate * 100.0f, f.yaw_rate * 100.0f, f.roll_rate * 100.0f, f.max_speed, f.accel,
                      f.afterburner_speed};
    e.generators = hull.generators;
    e.component_damage_scale = hull.component_damage_factor;
    e.scanner_damage_scale = hull.scanner_damage_factor;
    for (const savegame::GunMount& gun : hull.gun_mounts) {
        sim::MountWear w;
        w.component = hardpoint_component(hull.gun_hardpoints, gun.hardpoint);
        int type = gun.type;
        if (catalogs.expansion && type == 8) type = 11;
        const bool stock_exempt = type == 8 || type == 9;
        w.exempt = stock_exempt;
        if (catalogs.guns && static_cast<std::size_t>(type) < catalogs.guns->size()) {
            const guns::GunType& g = (*catalogs.guns)[static_cast<std::size_t>(type)];
            w.limit = g.wear_limit;
            w.exempt = stock_exempt || g.no_wear;
        }
        e.gun_wear.push_back(w);
    }
    for (const savegame::LauncherMount& launcher : hull.launcher_mounts) {
        sim::MountWear w;
        w.component = hardpoint_component(hull.launcher_hardpoints, launcher.hardpoint);
        if (catalogs.launchers) {
            for (const guns::LauncherType& t : *catalogs.launchers) {
                if (t.id == launcher.type) w.limit = t.wear_limit;
            }
        }
        e.launcher_wear.push_back(w);
    }
    return e;
}

std::unique_ptr<sim::NpcShip> build_npc_ship(const NpcHullSet& set, int hull_index, std::uint8_t spawn_sphere,
                                             sim::Faction faction, sim::AiPilotMorale morale, sim::AiPilotSkill skill,
                                             const sim::Matrix3x3& orientation, const aids::Profile* profile,
                                             std::string_view spawn_name, const sim::PlayerFactionState* standings,
                                             sim::Rng& rng) {
    auto ship = std::make_unique<sim::NpcShip>();
    const NpcHullStats& hull = set.hulls.at(static_cast<std::size_t>(hull_index));
    ship->hull_index = hull_index;
    ship->spawn_sphere = spawn_sphere;
    ship->faction = faction;
    ship->spawn_name = std::string(spawn_name);
    if (standings) {
        const int index = sim::faction_matrix_index(faction);
        const std::int16_t standing = faction >= 1 && faction <= 9 && index >= 0 ? standings->counters[index] : 0;
        ship->relation.attitude = standing;
        ship->relation.tier = faction >= 1 && faction <= 9 ? sim::tier_for_attitude(standing) : 2;
        ship->relation.marked = 0;
        ship->relation.player_hits = 0;
        ship->per_player_relation = 0;
    } else {
        ship->per_player_relation = 1;
    }
    ship->morale = morale;
    ship->skill = skill;

    sim::ShieldArmourState& d = ship->defence;
    d.shield = hull.shield;
    d.armour = hull.armour;
    d.shield_capacity = hull.shield_capacity;
    d.armour_capacity = hull.armour_capacity;
    d.shield_damage_percent = hull.shield_damage_percent;
    d.shield_hit_points = hull.shield_hit_points;
    d.shield_table = hull.shield_table;
    d.shield_level = hull.shield_level;
    d.shield_levels = hull.shield_levels;
    d.shield_damage_factor = hull.shield_damage_factor;
    d.shield_regen = hull.shield_regen;
    d.shield_power = hull.shield_power;
    d.has_shield = hull.has_shield ? 1 : 0;
    d.skeleton_armour = hull.skeleton_armour;
    d.shield_phase = hull.shield_phase ? 1 : 0;
    ship->radius = hull.radius;

    const NpcFlightFigures& f = hull.flight;
    ship->flight = {f.max_speed, f.afterburner_speed, f.accel, f.decel, f.afterburner_accel,
                    f.yaw_rate,  f.pitch_rate,        f.roll_rate};
    ship->undamaged_flight = {f.max_speed, f.accel, f.afterburner_speed, f.decel, f.afterburner_accel};
    ship->energy = ship->energy_capacity = hull.energy_capacity;
    ship->energy_recharge = hull.energy_recharge;
    ship->shield_regenerator = hull.shield_regenerator;
    ship->gun_cooler = hull.gun_cooler;
    ship->ecm = hull.ecm;
    ship->station = hull.station ? 1 : 0;
    ship->capital = hull.capital ? 1 : 0;
    ship->orientation = orientation;
    ship->equipment = npc_equipment_condition(hull, set.mount_catalogs);
    ship->damage_model = 1;
    ship->uses_generators = hull.has_generators && !ship->equipment.generators.empty() ? 1 : 0;

    if (profile) take_profile(*ship, *profile, set, standings, spawn_name, rng);

    for (const shiptype::CargoTemplateEntry& row : hull.cargo.rows) {
        std::int64_t amount = row.quantity_min;
        if (hull.cargo.randomize) {
            amount += (static_cast<std::int64_t>(row.quantity_max) - row.quantity_min + 1) * sim::rand15(rng) / 32768;
        }
        ship->cargo.push_back({row.commodity, static_cast<std::int32_t>(amount), static_cast<std::uint8_t>(row.jettison)});
    }
    assign_npc_launcher_ammo(hull.launcher_mounts, hull.missile_ammo, ship->ai);
    return ship;
}

NpcWeaponFit npc_weapon_fit(const sim::NpcShip& ship, const NpcHullStats& hull) {
    NpcWeaponFit fit;
    const sim::NpcFittedEquipment& own = ship.fitted;
    fit.guns = own.present ? &own.guns : &hull.gun_mounts;
    fit.gun_wear = ship.damage_model && ship.equipment.gun_wear.size() == fit.guns->size() ? &ship.equipment.gun_wear : nullptr;
    fit.gun_hardpoints = &hull.gun_hardpoints;
    fit.launchers = own.present ? &own.launchers : &hull.launcher_mounts;
    fit.launcher_hardpoints = &hull.launcher_hardpoints;
    fit.launcher_wear = ship.damage_model && ship.equipment.launcher_wear.size() == fit.launchers->size()
                            ? &ship.equipment.launcher_wear
                            : nullptr;
    fit.hold = own.present ? &own.hold : nullptr;
    fit.rounds = own.present ? &own.rounds : &ship.rounds;
    fit.turret_kinds = own.present && own.turret_kinds.size() >= 24 ? own.turret_kinds.data() : hull.turret_kinds.data();
    fit.turret_overrides = &hull.turret_overrides;
    fit.turret_mounts = &hull.turret_mounts;
    fit.volumes = &hull.volumes;
    return fit;
}

sim::NpcTurretFit npc_turret_fit(sim::NpcShip& ship, const NpcHullStats& hull) {
    const NpcWeaponFit w = npc_weapon_fit(ship, hull);
    sim::NpcTurretFit fit;
    fit.turret_kinds = w.turret_kinds;
    fit.turret_overrides = w.turret_overrides;
    fit.turret_mounts = w.turret_mounts;
    fit.guns = w.guns;
    fit.gun_wear = w.gun_wear;
    fit.rounds = ship.fitted.present ? &ship.fitted.rounds : &ship.rounds;
    fit.gun_hardpoints = w.gun_hardpoints;
    fit.volumes = w.volumes;
    return fit;
}

bool clear_spawn_overlap(const sim::World& world, sim::NpcShip& ship) {
    bool moved = false;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const sim::NpcShip* hit = nullptr;
        for (const std::unique_ptr<sim::GameObject>& object : world.objects) {
            const sim::NpcShip* other = sim::as_npc(object.get());
            if (!other || other == &ship || !other->alive || other->destroyed) continue;
            if (sim::distance(other->position, ship.position) < other->radius + ship.radius) {
                hit = other;
                break;
            }
        }
        if (!hit) break;
        const sim::Vector3 away = ship.position - hit->position;
        const float l = sim::length(away);
        const sim::Vector3 dir = l <= 0.001f ? sim::Vector3{0.0f, 1.0f, 0.0f} : away * (1.0f / l);
        ship.position = hit->position + dir * (hit->radius + ship.radius + 1.0f);
        ship.home = ship.position;
        moved = true;
    }
    return moved;
}

}  // namespace voidhaul::game
