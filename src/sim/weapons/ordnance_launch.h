#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/game_object.h"
#include "sim/ship/player_hardpoint_layout.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"

// One missile or torpedo launched, or one mine laid, from one launcher mount.
namespace voidhaul::sim {

// The launcher's view of its target.
struct OrdnanceLockContext {
    const GameObject* target = nullptr;
    bool locked = false;
    bool iff_first = false;
    bool iff_second = false;
    bool ai_branch = false;        // an NPC's launch
    bool ai_seeker_rules = false;  // with ai_branch: dumb-fire gets no target, heat seekers need the tail
    std::int32_t no_target_chance = 0;  // percent
    std::uint8_t mode = 0;  // 1: the round may take its target from here
    bool target_phase_up = false;
};

struct OrdnanceLaunchRequest {
    std::uint32_t launcher_id = 0;
    bool player = false;
    const GameObject* launcher = nullptr;
    const std::vector<savegame::LauncherMount>* mounts = nullptr;
    const std::vector<skeleton::Hardpoint>* hardpoints = nullptr;  // null: none
    const PlayerHardpointLayout* layout = nullptr;
    std::int32_t mount_index = 0;
    std::int32_t ordnance_index = 0;
    std::int32_t* ammo = nullptr;
    float* reloads = nullptr;
    std::uint64_t reload_count = 0;
    float target_distance = 0.0f;  // 0: no reach gate
    bool reload_when_pool_full = false;
    const std::vector<MountWear>* wear = nullptr;
    bool ignore_reload = false;
    bool turret = false;
    Vector3 turret_position;
    Matrix3x3 turret_frame;
    OrdnanceLockContext lock;
    std::uint32_t keyed_target_id = 0;
    std::uint64_t now_ns = 0;
    std::function<std::uint32_t()> net_id_source;
    bool predicted = false;
    std::uint64_t prediction_deadline_ns = 0;
    std::uint32_t shot_sequence = 0;
};

// The values given are those of a refused launch.
struct OrdnanceLaunchResult {
    bool launched = false;
    std::int32_t slot = -1;
    std::int32_t mount_index = -1;
    std::int32_t ordnance_index = -1;
    bool torpedo = false;
    float reload = 0.0f;
    std::int32_t salvo_count = 1;
    float salvo_interval = 0.25f;
    bool mine_laid = false;
    std::int32_t replaced_mine_slot = -1;
    Vector3 replaced_mine_position;
    std::uint32_t replaced_mine_net_id = 0;
};

// Refusals are silent and change nothing, but for a jam and a full pool with
// reload_when_pool_full, which start the mount's reload.
OrdnanceLaunchResult try_launch_ordnance(ProjectilePool& pool, const WeaponCatalogs& catalogs,
                                         const OrdnanceLaunchRequest& request, Rng& rng);

// Finishes a freshly spawned missile or torpedo: flight model, damage, phase decode, target.
void arm_launched_round(Projectile& round, const GameObject& launcher, const ProjectileArt& art,
                        std::int32_t art_index, const guns::MissileType& type, std::int32_t ordnance_index,
                        const OrdnanceLockContext& lock, Rng& rng, std::uint32_t keyed_target_id);

Vector3 missile_launch_velocity(const guns::MissileType& type, const Vector3& nose, const Vector3& launcher_velocity,
                                float top_speed);
Vector3 mine_lay_velocity(const guns::MissileType& type, const Vector3& nose, const Vector3& launcher_velocity);

// The hardpoint's (first, third, second) coordinates, else (x, -3, 24) side by side for ids 1-4.
Vector3 launcher_muzzle_offset_for_hardpoint(std::int32_t hardpoint_id, const std::vector<skeleton::Hardpoint>* hardpoints);

// Seeker kinds.
enum : std::int32_t { kSeekerDumbFire = 1, kSeekerHeat = 2, kSeekerImage = 3, kSeekerFriendOrFoe = 4 };

bool ordnance_can_lock(std::int32_t seeker, const GameObject& launcher, const GameObject& target, bool locked,
                       bool iff_first, bool iff_second);

// The launch frame of a launcher direction: front, rear, up or down; the offset turns with it.
void turn_launch_frame(std::uint8_t direction, Matrix3x3& frame, Vector3& offset);

// A jammed mount's reload: whole seconds of the refire time divided by 3.
float jam_reload(float refire_s);

// The fixed-mount rule of a launcher mount.
bool launcher_mount_is_fixed(const savegame::LauncherMount& mount, const std::vector<skeleton::Hardpoint>* hardpoints,
                             const PlayerHardpointLayout* layout);

// Moves the player's launcher cursor to the next fixed mount of the family; unchanged when none.
std::int32_t advance_selected_launcher(std::int32_t selected, const std::vector<savegame::LauncherMount>& mounts,
                                       std::string_view family, const PlayerHardpointLayout* layout,
                                       const std::vector<guns::LauncherType>* launchers);

}  // namespace voidhaul::sim

namespace voidhaul::guns {

// How far the round flies under power, for the AI's launch gate.
float ordnance_ai_reach(const MissileType& type, float acceleration, float top_speed);

// The distance of powered flight from start speed u to top speed v at acceleration a for t s.
double powered_distance(double u, double v, double a, double t);

}  // namespace voidhaul::guns
