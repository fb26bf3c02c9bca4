#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "audio/voc.h"
#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/weapons/blasts.h"
#include "sim/ship/equipment_condition.h"
#include "sim/world/game_object.h"
#include "sim/weapons/gun_fire.h"
#include "sim/weapons/gun_mount_state.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/weapons/lock_reticle.h"
#include "sim/ship/player_hardpoint_layout.h"
#include "sim/weapons/projectile.h"

namespace voidhaul::sim {
struct World;
struct ShipDesignations;
}  // namespace voidhaul::sim

// The weapon half of the flight state and the firing of guns for the player's forward guns,
// the turret the player mans and the NPC ships, all through the simulation's one gun fire.
namespace voidhaul::screens {

inline constexpr int kLauncherTimerCount = 16;

// What the HUD's missile lock indicator shows; the flight frame's lock step keeps it.
struct OrdnanceLockDisplay {
    int sync_a = 0;  // the multiplayer client's sync
    int sync_b = 0;
    bool shown = false;
    bool blink_phase = false;
    bool decoding = false;
    float progress = 0.0f;       // 0 to 1
    float reticle_gap = 75.0f;   // (1 - progress) x 75
    float spare = 0.0f;
    std::uint32_t target = 0;
    bool locked = false;
    float phase = 0.0f;  // degrees 0-360, follows the ship's turn
};

// A beam (hitscan) gun mount's drawing state.
struct BeamState {
    float timer = -1.0f;  // -1 idle
    float scale = 1.0f;
    std::vector<sim::Vector3> points;
};

struct BeamSoundState {
    int handle = -1;
    int generation = -1;
};

// One drawn hit-scan beam: from the player's position plus `origin` along `direction`.
struct HitscanBeamSlot {
    bool active = false;
    sim::Vector3 origin;     // offset from the player's position
    sim::Vector3 direction;  // unit
    float length = 0.0f;     // drawn only above 0
    int gun = -1;            // gun catalogue index
};

inline constexpr std::size_t kHitscanBeamSlots = 24;

// One per flight; a launch replaces it whole with a freshly constructed one. The round pool
// is a fixed array inside, so firing never allocates a round.
struct WeaponFireState {
    sim::ProjectilePool projectiles{};
    sim::ShotImpactThrottle impact_throttle{};
    std::array<sim::GunMountState, sim::kMaxGunMounts> gun_mounts{};
    std::array<sim::ChargeState, sim::kMaxGunMounts> charges{};
    OrdnanceLockDisplay lock_display{};
    std::array<BeamState, sim::kMaxGunMounts> beams{};
    std::array<BeamSoundState, sim::kMaxGunMounts> beam_sounds{};
    std::array<float, kLauncherTimerCount> launcher_timers{};
    std::vector<sim::Vector3> launch_points;  // emptied by the hit resolution
    std::vector<skeleton::Hardpoint> gun_hardpoints;
    std::vector<skeleton::Hardpoint> launcher_hardpoints;
    sim::PlayerHardpointLayout layout{};
    sim::Vector3 tractor_nose_anchor;  // ship axes: x right, y up, z forward
    // Combat step
    sim::ShotBlastMemo blast_memo{};
    int charge_loop_handle = -1;  // the looping sound of the nearest charging NPC gun; -1 silent
    int charge_loop_sound = -1;   // its index in the gun sound list
    // Space view drawing
    std::array<HitscanBeamSlot, kHitscanBeamSlots> hitscan_beams{};
    sim::LockReticle lock_reticle{};
};

// The sounds of a torpedo and of a missile that end their flight without a hit.
struct OrdnanceMissSfx {
    const voc::Sample& torpedo;
    const voc::Sample& missile;
};

void set_player_hardpoints(WeaponFireState& state, const std::vector<skeleton::Entry>& entries, int index);
void set_player_hardpoints(WeaponFireState& state, const skeleton::Entry* entry);

// The per-call inputs of the player's gun operations.
struct PlayerGunFire {
    float* energy = nullptr;  // percent of the capacity
    float energy_capacity = 0.0f;
    float refire_factor = 1.0f;
    unsigned long now_ns = 0;
    const std::vector<sim::MountWear>* wear = nullptr;
    bool trigger_held = false;
    std::vector<sim::GunRounds>* rounds = nullptr;
};

// The per-call inputs of an NPC's gun operation.
struct NpcGunFire {
    float* energy = nullptr;  // energy units
    float energy_capacity = 0.0f;
    float target_distance = 0.0f;
    unsigned long now_ns = 0;
    const std::vector<sim::MountWear>* wear = nullptr;
    const sim::AiGunRank* rank = nullptr;
    std::vector<sim::GunRounds>* rounds = nullptr;
    sim::ChargeState* charges = nullptr;
    float refire_factor = 1.0f;
    bool target_flag_a = false;  // the two target facts of a gun's computer-targeting rule
    bool target_flag_b = false;
};

// The one gun fire request each shooter hands to the simulation.
sim::GunFireRequest forward_gun_request(WeaponFireState& state, const sim::GameObject& ship,
                                        const std::vector<savegame::GunMount>& mounts,
                                        const std::array<bool, 8>& enabled, const PlayerGunFire& fire);
sim::GunFireRequest turret_gun_request(WeaponFireState& state, const sim::GameObject& ship,
                                       const sim::Vector3& turret_position, const sim::Matrix3x3& turret_aim,
                                       const sim::Vector3& muzzle_offset, const sim::Matrix3x3& turret_frame,
                                       int turret, const std::vector<savegame::GunMount>& mounts,
                                       const std::array<bool, 2>* turret_guns, const PlayerGunFire& fire);
sim::GunFireRequest npc_gun_request(const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
                                    const std::vector<skeleton::Hardpoint>& hardpoints,
                                    std::array<sim::GunMountState, 24>& mount_states, const NpcGunFire& fire);

// Each fires through sim::try_fire_guns and returns the number of shots; energy is in
// percent of the capacity for the player and in units for an NPC.
int fire_guns(WeaponFireState& state, const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
              const std::vector<guns::GunType>& gun_types, const sim::ProjectileArt& art,
              const std::array<bool, 8>& enabled, float& energy, float energy_capacity, float refire_factor,
              unsigned long now_ns, std::array<int, 24>* shot_guns, const std::vector<sim::MountWear>* wear,
              sim::GunFireResult* result, bool trigger_held, std::vector<sim::GunRounds>* rounds);
int fire_turret_guns(WeaponFireState& state, const sim::GameObject& ship, const sim::Vector3& turret_position,
                     const sim::Matrix3x3& turret_aim, const sim::Vector3& muzzle_offset,
                     const sim::Matrix3x3& turret_frame, int turret, const std::vector<savegame::GunMount>& mounts,
                     const std::vector<guns::GunType>& gun_types, const sim::ProjectileArt& art, float& energy,
                     float energy_capacity, float refire_factor, unsigned long now_ns,
                     const std::array<bool, 2>* turret_guns, std::array<int, 24>* shot_guns,
                     const std::vector<sim::MountWear>* wear, bool trigger_held, sim::GunFireResult* result,
                     std::vector<sim::GunRounds>* rounds);
int fire_npc_guns(WeaponFireState& state, const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
                  const std::vector<skeleton::Hardpoint>& hardpoints, const std::vector<guns::GunType>& gun_types,
                  const sim::ProjectileArt& art, std::array<sim::GunMountState, 24>& mount_states, float& energy,
                  float energy_capacity, float target_distance, unsigned long now_ns, std::array<int, 24>* shot_guns,
                  const std::vector<sim::MountWear>* wear, const sim::AiGunRank* rank,
                  std::vector<sim::GunRounds>* rounds, sim::ChargeState* charges, float refire_factor,
                  bool target_flag_a, bool target_flag_b);

// Refire timers, overheat locks, cooling and the launcher timers for one frame.
void tick_weapon_cooldowns(WeaponFireState& state, float dt);
void advance_projectiles(WeaponFireState& state, const sim::World& world, float dt,
                         const sim::ShipDesignations* designations);
void expire_projectiles(WeaponFireState& state, const OrdnanceMissSfx& sounds, unsigned long now_ns);

float energy_pct_per_shot(int energy_per_shot, float capacity);
// Whether the Vowfire game mode is in effect (gun 8 fires catalogue entry 11).
bool vowfire_game_mode();
int gun_catalog_index(int gun);
int gun_fire_sfx_index(int gun);
int quiet_gun_fire_sfx_index(int sound);

}  // namespace voidhaul::screens
