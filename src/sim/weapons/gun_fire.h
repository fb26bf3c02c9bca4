#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "sim/ship/equipment_condition.h"
#include "sim/weapons/gun_mount_state.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/ship/player_hardpoint_layout.h"
#include "sim/weapons/projectile.h"
#include "sim/values/rng.h"

// Every gun shot of the game: the player's, the turrets', the NPCs', the multiplayer
// client's predictions.
namespace voidhaul::sim {

enum class GunFireGroup : std::uint8_t {
    kForward = 0,  // the guns on the ship's body
    kTurret = 1,   // the guns of one turret
    kAimed = 2,    // every mount, no hardpoint rule
};

struct GunFireRequest {
    std::uint32_t owner_id = 0;
    bool from_player = false;
    Vector3 position;  // the frame the muzzles are given in; a turret's own for its guns
    Matrix3x3 orientation;
    Vector3 velocity;  // every round inherits it
    GunFireGroup group = GunFireGroup::kForward;
    std::int32_t turret = -1;
    Vector3 turret_offset;  // the turret's centre in the ship's frame
    Matrix3x3 turret_frame;
    const std::vector<savegame::GunMount>* mounts = nullptr;  // null: nothing fires
    const std::vector<skeleton::Hardpoint>* hardpoints = nullptr;
    const bool* forward_enabled = nullptr;      // 8 toggles, by hardpoint id - 1
    const bool* turret_guns_enabled = nullptr;  // 2 toggles
    const PlayerHardpointLayout* layout = nullptr;  // the player's ship only
    const AiGunRank* ai_rank = nullptr;  // an AI pilot's; switches on the AI rules
    bool target_is_capital = false;
    bool target_is_strike = false;
    bool rounds_pass = false;  // a turret's pass against rounds
    std::uint32_t fire_mask = 0xFFFFFFFFu;
    float aimed_muzzle_z = 0.0f;
    GunMountState* mount_states = nullptr;  // required; by mount index
    std::uint64_t mount_limit = kMaxGunMounts;
    const std::vector<MountWear>* wear = nullptr;
    std::vector<GunRounds>* rounds = nullptr;
    float refire_scale = 1.0f;
    float* energy = nullptr;  // null: shots cost nothing
    float energy_capacity = 0.0f;
    bool energy_in_percent = false;
    float target_distance = 0.0f;
    bool spend_when_pool_full = false;  // NPC callers
    std::uint64_t time_ns = 0;
    std::function<std::uint32_t()> net_id_source;
    bool predicted = false;
    std::uint64_t prediction_deadline_ns = 0;
    std::uint32_t shot_id = 0;
    ChargeState* charges = nullptr;
    bool release_full_charge = false;
    bool trigger = false;
};

inline constexpr int kMaxRecordedGuns = 24;
inline constexpr int kMaxRecordedRounds = 384;

struct GunFireResult {
    std::int32_t guns_fired = 0;
    std::array<std::int32_t, kMaxRecordedGuns> gun_types;
    std::array<std::int32_t, kMaxRecordedGuns> first_rounds;
    std::array<std::int32_t, kMaxRecordedGuns> mount_indices;
    std::int32_t round_count = 0;
    std::array<std::int32_t, kMaxRecordedRounds> round_slots;
    std::uint32_t no_energy_mask = 0;
    std::uint32_t jammed_mask = 0;
    std::uint32_t overheated_mask = 0;
    std::uint32_t no_rounds_mask = 0;

    GunFireResult() {
        gun_types.fill(-1);
        first_rounds.fill(-1);
        mount_indices.fill(-1);
        round_slots.fill(-1);
    }
};

// Walks the mounts of the request and fires those that pass their gates; see the gate order
// in the source. Returns an empty result without a mount list, gun catalogue or round art.
GunFireResult try_fire_guns(ProjectilePool& pool, const WeaponCatalogs& catalogs, const GunFireRequest& request,
                            Rng& rng);

// A gun's muzzle in the request's frame.
Vector3 gun_muzzle_local(std::int32_t hardpoint_id, GunFireGroup group, const std::vector<skeleton::Hardpoint>& hardpoints,
                         const Vector3& turret_offset, const Matrix3x3& turret_frame,
                         const PlayerHardpointLayout* layout);
Vector3 muzzle_offset_for_hardpoint(std::int32_t hardpoint_id, const std::vector<skeleton::Hardpoint>& hardpoints);

// Lowers each timer by dt, never below 0.
void tick_gun_cooldowns(float* timers, std::size_t count, float dt);

// The wear roll of one mount: true when it works this time. Draws once whenever the limit
// and the wear are above 0.
bool mount_works(const MountWear& wear, Rng& rng);

}  // namespace voidhaul::sim
