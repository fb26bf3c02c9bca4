#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/npc/ai_pilot_state.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/weapons/ordnance_launch.h"

// Which launcher of a non-player ship fires which ordnance, in which order, and when a
// phase-decoding round leaves keyed.
namespace voidhaul::sim {

struct NpcShip;

struct NpcOrdnanceOffer {
    std::int64_t mount = 0;
    std::uint32_t ordnance_id = 0;
    std::int32_t ordnance_index = -1;
    std::int32_t* rounds = nullptr;  // a hold counter or a mount_rounds entry
};

// A turret seat's muzzle, for launches from turret launchers.
struct TurretMuzzle {
    Vector3 position;
    Matrix3x3 frame;
};

// The NPC's phase shield is up and at least one facing holds charge.
bool npc_phase_shield_up(const NpcShip& ship);

// The first launch of the offers (mod ordnance offered) or of the stock path.
OrdnanceLaunchResult try_npc_launch_ordnance(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                             const GameObject& launcher,
                                             const std::vector<savegame::LauncherMount>& mounts,
                                             const std::vector<skeleton::Hardpoint>* hardpoints, float distance,
                                             AiPilotState& ai, const OrdnanceLockContext& lock, std::uint64_t now_ns,
                                             const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                             const std::vector<MountWear>* wear, guns::OrdnanceHold* hold,
                                             bool mod_ordnance);

bool npc_offers_mod_ordnance(const std::vector<savegame::LauncherMount>& mounts, const AiPilotState& ai,
                             const guns::OrdnanceHold* hold, bool mod_ordnance,
                             const std::vector<guns::MissileType>* ordnance);

// Stable: score descending, then rank ascending.
void order_npc_ordnance_offers(std::vector<NpcOrdnanceOffer>& offers, const std::vector<guns::MissileType>& ordnance,
                               const GameObject& launcher, const GameObject* target, bool target_phase_up);

// The offer rank of an ordnance type: its own, else the stock default of its id.
std::uint32_t npc_offer_rank(const guns::MissileType& type);

OrdnanceLaunchResult npc_launch_attempt(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GameObject& launcher,
                                        const std::vector<savegame::LauncherMount>& mounts,
                                        const std::vector<skeleton::Hardpoint>* hardpoints, float distance,
                                        AiPilotState& ai, const OrdnanceLockContext& lock, std::uint64_t now_ns,
                                        const std::function<std::uint32_t()>& net_id_source, Rng& rng,
                                        const std::vector<MountWear>* wear, std::int64_t mount_index,
                                        std::uint32_t ordnance_id, std::int32_t* rounds, const TurretMuzzle* turret);

// Phase-decode reach of a keyed launch: powered flight only.
float keyed_launch_reach(const guns::MissileType& type, const ProjectileArtEntry* art);

// The caller's gate each step: waits for the last round to end, then for the pending wait.
void tick_npc_ordnance_gate(AiPilotState& ai, const ProjectilePool& pool, float dt);

}  // namespace voidhaul::sim
