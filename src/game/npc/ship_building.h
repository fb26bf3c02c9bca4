#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/tables/aids.h"
#include "game/npc/hull_data.h"
#include "sim/world/factions.h"
#include "sim/npc/ship.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/rng.h"

// A non-player ship made from a hull record, a faction and a pilot, and the small rules
// around it: pilot template names, profiles, kill totals and pushing a new ship clear.
namespace voidhaul::sim {
struct World;
}

namespace voidhaul::game {

// What the gun and turret code read of one ship's weapon fit; nothing owned.
struct NpcWeaponFit {
    const std::vector<savegame::GunMount>* guns = nullptr;
    const std::vector<sim::MountWear>* gun_wear = nullptr;
    const std::vector<skeleton::Hardpoint>* gun_hardpoints = nullptr;
    const std::vector<savegame::LauncherMount>* launchers = nullptr;
    const std::vector<skeleton::Hardpoint>* launcher_hardpoints = nullptr;
    const std::vector<sim::MountWear>* launcher_wear = nullptr;
    const guns::OrdnanceHold* hold = nullptr;
    const std::vector<sim::GunRounds>* rounds = nullptr;
    const std::uint8_t* turret_kinds = nullptr;  // 24
    const std::array<sim::TurretOverride, 24>* turret_overrides = nullptr;
    const std::vector<cockpit::TurretMount>* turret_mounts = nullptr;
    const std::vector<sim::SubVolume>* volumes = nullptr;
};

std::unique_ptr<sim::NpcShip> build_npc_ship(const NpcHullSet& set, int hull_index, std::uint8_t spawn_sphere,
                                             sim::Faction faction, sim::AiPilotMorale morale, sim::AiPilotSkill skill,
                                             const sim::Matrix3x3& orientation, const aids::Profile* profile,
                                             std::string_view spawn_name, const sim::PlayerFactionState* standings,
                                             sim::Rng& rng);

NpcWeaponFit npc_weapon_fit(const sim::NpcShip& ship, const NpcHullStats& hull);
// The turret view of the same fit; the ship's rounds list is the one its guns draw on.
sim::NpcTurretFit npc_turret_fit(sim::NpcShip& ship, const NpcHullStats& hull);

// One flag per ammunition row, set for the rows handed to a launcher.
std::vector<std::uint8_t> assign_npc_launcher_ammo(const std::vector<savegame::LauncherMount>& launchers,
                                                   const std::vector<savegame::MissileAmmo>& ammo,
                                                   sim::AiPilotState& ai);

sim::EquipmentCondition npc_equipment_condition(const NpcHullStats& hull, const NpcMountCatalogs& catalogs);

// Pushes the ship out of the first ship it overlaps, at most 8 times; true when moved.
bool clear_spawn_overlap(const sim::World& world, sim::NpcShip& ship);

sim::Faction faction_for_pilot_template(std::string_view name);
sim::AiPilotMorale morale_for_pilot_template(std::string_view name);
sim::AiPilotSkill skill_for_pilot_template(std::string_view name);
const aids::Profile* find_pilot_profile(const NpcHullSet& set, std::string_view name);

std::uint16_t attitude_kill_total(const sim::PlayerFactionState& standings);
sim::AiPilotSkill attitude_skill_for_kill_total(sim::AiPilotSkill skill, std::uint16_t kill_total,
                                                const aids::AttitudeSkillThresholds& thresholds);

}  // namespace voidhaul::game
