#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/factions.h"
#include "sim/weapons/gun_fire.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"

// What the owner of an NPC ship runs around its ordinary gun request: the pilot's gun
// preference, charge guns between shots, and the volley and always-release guns it aims.
namespace voidhaul::sim {

struct NpcShip;
struct GameObject;

struct NpcChargeStep {
    const std::vector<savegame::GunMount>* mounts = nullptr;  // null: nothing happens
    const std::vector<MountWear>* wear = nullptr;
    const std::vector<GunRounds>* rounds = nullptr;
    bool target_known = false;
    float target_distance = 0.0f;
    const GameObject* target = nullptr;
    const GameObject* strike_target = nullptr;
    bool fire_allowed = false;
    float dt = 0.0f;
};

struct NpcAimedGunStep {
    const std::vector<savegame::GunMount>* mounts = nullptr;
    const std::vector<MountWear>* wear = nullptr;
    std::vector<GunRounds>* rounds = nullptr;
    const GameObject* target = nullptr;
    bool target_known = false;
    float target_distance = 0.0f;
    const GameObject* strike_target = nullptr;
    bool fire_allowed = false;
    std::uint64_t time_ns = 0;
    std::function<std::uint32_t()> net_id_source;
};

// The pilot's gun preference by morale; ranked mounts by the target's tier (255: none).
AiGunRank ai_gun_rank_for(AiPilotMorale morale, std::uint8_t tier);

bool is_capital_target(const GameObject* object);

struct StrikeAim {
    const GameObject* object = nullptr;
    float distance = 0.0f;
};

// A capital target in reach, else a live strike target in reach, else none.
StrikeAim strike_gun_target(const GameObject* target, bool target_known, float target_distance,
                            const GameObject* strike_target, const NpcShip& ship, float reach);

// How far a gun's rounds carry: velocity x lifetime, plus the warhead's fuse radius.
float gun_reach(const guns::GunType& gun);

void advance_npc_gun_charges(NpcShip& ship, const WeaponCatalogs& catalogs, const NpcChargeStep& step);

// The catalogue index of the first charging mount's gun; -1 when none.
std::int32_t npc_charging_gun(const NpcShip& ship, const std::vector<savegame::GunMount>& mounts,
                              const WeaponCatalogs& catalogs);

std::vector<GunFireResult> npc_aimed_gun_step(ProjectilePool& pool, const WeaponCatalogs& catalogs, NpcShip& ship,
                                              const NpcAimedGunStep& step, Rng& rng);

// The point to fire at so that rounds of speed `speed` meet an object moving at `relative`
// within `lifetime`; the object's own position when it cannot be caught in time.
Vector3 gun_lead_point(const Vector3& shooter, const Vector3& shooter_velocity, const Vector3& position,
                       const Vector3& velocity, float speed, float lifetime);

// Rows right, up, forward toward the point; the ship's own frame within 0.001 of it.
Matrix3x3 gun_aim_frame(const Vector3& from, const Matrix3x3& own, const Vector3& point);

}  // namespace voidhaul::sim
