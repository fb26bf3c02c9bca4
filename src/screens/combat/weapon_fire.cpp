#include "screens/combat/weapon_fire.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "input/game_settings.h"
#include "screens/combat/gun_presentation.h"
#include "sim/weapons/gun_heat.h"
#include "sim/weapons/projectile_flight.h"
#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

constexpr int kStockFireSounds = 9;  // 0-8 fire, 9-17 their quiet twins, then mod sounds

sim::WeaponCatalogs gun_catalogs(const std::vector<guns::GunType>& gun_types, const sim::ProjectileArt& art) {
    sim::WeaponCatalogs catalogs;
    catalogs.guns = &gun_types;
    catalogs.art = &art;
    catalogs.expansion = vowfire_game_mode();
    return catalogs;
}

// Hands the request on and reports through the caller's optional outputs.
int fire_request(WeaponFireState& state, const sim::WeaponCatalogs& catalogs, const sim::GunFireRequest& request,
                 std::array<int, 24>* shot_guns, sim::GunFireResult* result) {
    const sim::GunFireResult fired = sim::try_fire_guns(state.projectiles, catalogs, request, sim::global_rng());
    if (shot_guns) {
        for (int i = 0; i < sim::kMaxRecordedGuns; ++i) {
            (*shot_guns)[static_cast<std::size_t>(i)] =
                i < fired.guns_fired ? fired.gun_types[static_cast<std::size_t>(i)] : -1;
        }
    }
    if (result) *result = fired;
    return fired.guns_fired;
}

// The fields every shooter fills alike: the ship's frame, its forward guns, timers and energy.
template <typename Fire>
sim::GunFireRequest ship_request(const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
                                 const std::vector<skeleton::Hardpoint>& hardpoints, sim::GunMountState* mount_states,
                                 const Fire& fire) {
    sim::GunFireRequest request;
    request.owner_id = ship.id;
    request.position = ship.position;
    request.orientation = ship.orientation;
    request.velocity = ship.velocity;
    request.group = sim::GunFireGroup::kForward;
    request.mounts = &mounts;
    request.hardpoints = &hardpoints;
    request.mount_states = mount_states;
    request.mount_limit = sim::kMaxGunMounts;
    request.wear = fire.wear;
    request.rounds = fire.rounds;
    request.refire_scale = fire.refire_factor;
    request.energy = fire.energy;
    request.energy_capacity = fire.energy_capacity;
    request.time_ns = fire.now_ns;
    return request;
}

}  // namespace

void set_player_hardpoints(WeaponFireState& state, const std::vector<skeleton::Entry>& entries, int index) {
    set_player_hardpoints(state, skeleton::entry_for_index(entries, index));
}

void set_player_hardpoints(WeaponFireState& state, const skeleton::Entry* entry) {
    state.gun_hardpoints.clear();
    state.launcher_hardpoints.clear();
    state.tractor_nose_anchor = {};
    if (!entry) return;
    state.gun_hardpoints = entry->gun_hardpoints;
    state.launcher_hardpoints = entry->launcher_hardpoints;
    float top = 0.0f;
    for (const auto& v : entry->volumes) top = std::max(top, v.max_z);
    state.tractor_nose_anchor = {0.0f, top + 10.0f, 24.0f};
}

sim::GunFireRequest forward_gun_request(WeaponFireState& state, const sim::GameObject& ship,
                                        const std::vector<savegame::GunMount>& mounts,
                                        const std::array<bool, 8>& enabled, const PlayerGunFire& fire) {
    sim::GunFireRequest request = ship_request(ship, mounts, state.gun_hardpoints, state.gun_mounts.data(), fire);
    request.from_player = true;
    request.forward_enabled = enabled.data();
    request.layout = &state.layout;
    request.energy_in_percent = true;
    request.charges = state.charges.data();
    request.trigger = fire.trigger_held;
    return request;
}

sim::GunFireRequest turret_gun_request(WeaponFireState& state, const sim::GameObject& ship,
                                       const sim::Vector3& turret_position, const sim::Matrix3x3& turret_aim,
                                       const sim::Vector3& muzzle_offset, const sim::Matrix3x3& turret_frame,
                                       int turret, const std::vector<savegame::GunMount>& mounts,
                                       const std::array<bool, 2>* turret_guns, const PlayerGunFire& fire) {
    static const std::array<bool, 8> kUnused{};
    sim::GunFireRequest request = forward_gun_request(state, ship, mounts, kUnused, fire);
    request.position = turret_position;
    request.orientation = turret_aim;
    request.group = sim::GunFireGroup::kTurret;
    request.turret = turret;
    request.turret_offset = muzzle_offset;
    request.turret_frame = turret_frame;
    request.forward_enabled = nullptr;
    request.turret_guns_enabled = turret_guns ? turret_guns->data() : nullptr;
    return request;
}

sim::GunFireRequest npc_gun_request(const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
                                    const std::vector<skeleton::Hardpoint>& hardpoints,
                                    std::array<sim::GunMountState, 24>& mount_states, const NpcGunFire& fire) {
    sim::GunFireRequest request = ship_request(ship, mounts, hardpoints, mount_states.data(), fire);
    request.ai_rank = fire.rank;
    request.target_is_capital = fire.target_flag_a;
    request.target_is_strike = fire.target_flag_b;
    request.energy_in_percent = false;
    request.target_distance = fire.target_distance;
    request.spend_when_pool_full = true;
    request.charges = fire.charges;
    request.release_full_charge = true;
    request.trigger = true;
    return request;
}

int fire_guns(WeaponFireState& state, const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
              const std::vector<guns::GunType>& gun_types, const sim::ProjectileArt& art,
              const std::array<bool, 8>& enabled, float& energy, float energy_capacity, float refire_factor,
              unsigned long now_ns, std::array<int, 24>* shot_guns, const std::vector<sim::MountWear>* wear,
              sim::GunFireResult* result, bool trigger_held, std::vector<sim::GunRounds>* rounds) {
    const PlayerGunFire fire{&energy, energy_capacity, refire_factor, now_ns, wear, trigger_held, rounds};
    return fire_request(state, gun_catalogs(gun_types, art), forward_gun_request(state, ship, mounts, enabled, fire),
                        shot_guns, result);
}

int fire_turret_guns(WeaponFireState& state, const sim::GameObject& ship, const sim::Vector3& turret_position,
                     const sim::Matrix3x3& turret_aim, const sim::Vector3& muzzle_offset,
                     const sim::Matrix3x3& turret_frame, int turret, const std::vector<savegame::GunMount>& mounts,
                     const std::vector<guns::GunType>& gun_types, const sim::ProjectileArt& art, float& energy,
                     float energy_capacity, float refire_factor, unsigned long now_ns,
                     const std::array<bool, 2>* turret_guns, std::array<int, 24>* shot_guns,
                     const std::vector<sim::MountWear>* wear, bool trigger_held, sim::GunFireResult* result,
                     std::vector<sim::GunRounds>* rounds) {
    const PlayerGunFire fire{&energy, energy_capacity, refire_factor, now_ns, wear, trigger_held, rounds};
    const sim::GunFireRequest request = turret_gun_request(state, ship, turret_position, turret_aim, muzzle_offset,
                                                           turret_frame, turret, mounts, turret_guns, fire);
    return fire_request(state, gun_catalogs(gun_types, art), request, shot_guns, result);
}

int fire_npc_guns(WeaponFireState& state, const sim::GameObject& ship, const std::vector<savegame::GunMount>& mounts,
                  const std::vector<skeleton::Hardpoint>& hardpoints, const std::vector<guns::GunType>& gun_types,
                  const sim::ProjectileArt& art, std::array<sim::GunMountState, 24>& mount_states, float& energy,
                  float energy_capacity, float target_distance, unsigned long now_ns, std::array<int, 24>* shot_guns,
                  const std::vector<sim::MountWear>* wear, const sim::AiGunRank* rank,
                  std::vector<sim::GunRounds>* rounds, sim::ChargeState* charges, float refire_factor,
                  bool target_flag_a, bool target_flag_b) {
    const NpcGunFire fire{&energy,  energy_capacity, target_distance, now_ns,        wear,
                          rank,     rounds,          charges,         refire_factor, target_flag_a,
                          target_flag_b};
    return fire_request(state, gun_catalogs(gun_types, art), npc_gun_request(ship, mounts, hardpoints, mount_states, fire),
                        shot_guns, nullptr);
}

void tick_weapon_cooldowns(WeaponFireState& state, float dt) {
    for (auto& mount : state.gun_mounts) {
        const float refire = mount.cooldown - dt;
        mount.cooldown = refire > 0.0f ? refire : 0.0f;
        const guns::GunHeat& heat = mount.heat_block;
        if (!(heat.capacity > 0.0f)) continue;
        if (mount.locked) {
            mount.lock_left -= dt;
            if (mount.lock_left <= 0.000001f) {
                mount.locked = false;
                mount.lock_left = 0.0f;
                mount.heat = 0.0f;
            }
            continue;
        }
        sim::cool_heat(mount, heat, dt);
        if (mount.heat <= 0.0f) mount.burst_continues = false;
    }
    sim::tick_gun_cooldowns(state.launcher_timers.data(), state.launcher_timers.size(), dt);
}

void advance_projectiles(WeaponFireState& state, const sim::World& world, float dt,
                         const sim::ShipDesignations* designations) {
    sim::advance_projectiles(state.projectiles, world, dt, designations);
}

void expire_projectiles(WeaponFireState& state, const OrdnanceMissSfx& sounds, unsigned long now_ns) {
    std::vector<sim::ExpiredRound> expired;
    sim::expire_projectiles(state.projectiles, now_ns, &expired);
    for (const auto& round : expired) {
        if (round.kind == sim::kRoundTorpedo) audio::play_sfx(sounds.torpedo);
        if (round.kind == sim::kRoundMissile) audio::play_sfx(sounds.missile);
    }
}

float energy_pct_per_shot(int energy_per_shot, float capacity) {
    return static_cast<float>(energy_per_shot) / std::max(capacity, 1.0f) * 100.0f;
}

bool vowfire_game_mode() { return g_iGameMode == 1; }

int gun_catalog_index(int gun) { return gun == 8 && vowfire_game_mode() ? 11 : gun; }

int gun_fire_sfx_index(int gun) {
    if (const auto* o = gun_presentation_override(gun); o && o->fire >= 0) return o->fire;
    return gun == 9 ? 8 : gun;
}

int quiet_gun_fire_sfx_index(int sound) {
    if (sound > 2 * kStockFireSounds - 1) {
        const int twin = quiet_twin_of_mod_cue(sound);
        return twin >= 0 ? twin : sound;
    }
    if (sound >= 0 && sound < kStockFireSounds) return sound + kStockFireSounds;
    return sound;
}

}  // namespace voidhaul::screens
