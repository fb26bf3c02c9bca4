#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/assets/cockpit.h"
#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "sim/weapons/gun_fire.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/weapons/projectile.h"
#include "sim/world/sub_volume.h"
#include "sim/weapons/turret.h"
#include "sim/weapons/turret_aiming.h"
#include "sim/values/rng.h"

// The turrets of NPC ships: their geometry, resting directions and aim, round defence, flak
// bursts and the turret gun requests.
namespace voidhaul::sim {

struct NpcShip;

// A ships-mod variant's change of one turret.
struct TurretOverride {
    bool set_offset = false;
    Vector3 offset;
    bool set_traverse = false;
    float traverse_dps = 0.0f;
    bool set_yaw = false;
    bool yaw_free = true;
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    bool set_pitch = false;
    float pitch_min = 0.0f;
    float pitch_max = 0.0f;
    bool set_rest = false;
    float rest_yaw = 0.0f;
    float rest_pitch = 0.0f;
    std::uint8_t launcher = 0;  // the turret's launcher choice
};

// What the owner hands over for one ship; nothing owned.
struct NpcTurretFit {
    const std::uint8_t* turret_kinds = nullptr;  // 24
    const std::array<TurretOverride, 24>* turret_overrides = nullptr;
    const std::vector<cockpit::TurretMount>* turret_mounts = nullptr;
    const std::vector<savegame::GunMount>* guns = nullptr;
    const std::vector<MountWear>* gun_wear = nullptr;
    std::vector<GunRounds>* rounds = nullptr;
    const std::vector<skeleton::Hardpoint>* gun_hardpoints = nullptr;
    const std::vector<SubVolume>* volumes = nullptr;
};

struct NpcTurretFireRequest {
    const GameObject* target = nullptr;  // required
    float target_distance = 0.0f;
    bool classic = false;   // turrets keep to their resting direction
    bool lead = false;      // aim at the target's lead point
    bool tracking = false;  // turrets turn toward what they aim at
    float dt = 0.0f;
    std::uint64_t time_ns = 0;
    std::function<std::uint32_t()> net_id_source;
    const AiGunRank* ai_rank = nullptr;
    const GameObject* strike_target = nullptr;
};

struct NpcTurretShot {
    std::int32_t turret = -1;
    std::uint8_t kind = 0;
    Vector3 position;  // the muzzle base in the world
    Vector3 offset;
    GunFireResult fire;
    std::int32_t round_target = -1;
};

struct NpcTurretFireResult {
    std::array<NpcTurretShot, 24> shots{};
    std::int32_t entries = 0;
    std::int32_t bursts = 0;
    std::int32_t last_burst_slot = -1;
};

// The mount's place and limits on the turret; mounts give (lateral, fore-aft, vertical), the
// turret keeps right, up, forward.
void apply_turret_mount(Turret& turret, const cockpit::TurretMount& mount);

Vector3 npc_turret_mount_offset(const std::vector<skeleton::Hardpoint>& hardpoints, const std::vector<SubVolume>& volumes,
                                std::int32_t turret, std::uint8_t kind);

float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const WeaponCatalogs& catalogs,
                           std::int32_t turret, const std::vector<skeleton::Hardpoint>* hardpoints);

NpcTurretFireResult npc_turret_fire_step(ProjectilePool& pool, const WeaponCatalogs& catalogs, NpcShip& ship,
                                         const NpcTurretFit& fit, const NpcTurretFireRequest& request, Rng& rng);

}  // namespace voidhaul::sim
