#include "screens/combat/weapon_fire.h"

#include <gtest/gtest.h>

#include <memory>

#include "formats/assets/voc.h"
#include "input/game_settings.h"
#include "platform/os/stand_in_journal.h"
#include "screens/combat/gun_presentation.h"
#include "sim/sim_test_support.h"

namespace voidhaul::screens {
namespace {

using sim::testing::plain_gun;
using sim::testing::simple_art;

// Sets the game mode for the test's life.
class GameModeScope {
public:
    explicit GameModeScope(int mode) : before_(g_iGameMode) { g_iGameMode = mode; }
    ~GameModeScope() { g_iGameMode = before_; }

private:
    int before_;
};

TEST(WeaponFireState, IsAPlainValueWithIdleMounts) {
    auto state = std::make_unique<WeaponFireState>();
    for (const auto& c : state->charges) EXPECT_EQ(c.release_level, -1.0f);
    for (const auto& b : state->beams) {
        EXPECT_EQ(b.timer, -1.0f);
        EXPECT_EQ(b.scale, 1.0f);
    }
    for (const auto& s : state->beam_sounds) EXPECT_EQ(s.handle, -1);
    for (const auto& r : state->projectiles) EXPECT_FALSE(r.active);
    EXPECT_EQ(state->layout, sim::PlayerHardpointLayout{});
    // A launch replaces the state whole.
    state->projectiles[3].active = true;
    state->launcher_timers[2] = 1.0f;
    *state = WeaponFireState{};
    EXPECT_FALSE(state->projectiles[3].active);
    EXPECT_EQ(state->launcher_timers[2], 0.0f);
}

TEST(SetPlayerHardpoints, CopiesHardpointsAndPlacesTheNoseAnchor) {
    skeleton::Entry entry;
    entry.gun_hardpoints.push_back({1, 3, 4, 5});
    entry.launcher_hardpoints.push_back({2, 0, 8, -1});
    const struct {
        const char* name;
        std::vector<float> tops;
        float anchor_y;
    } kCases[] = {{"no volumes", {}, 10.0f}, {"all below zero", {-4.0f, -1.0f}, 10.0f}, {"highest counts", {3.0f, 7.5f}, 17.5f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        entry.volumes.clear();
        for (float top : c.tops) {
            skeleton::BoundingVolume v;
            v.max_z = top;
            entry.volumes.push_back(v);
        }
        auto state = std::make_unique<WeaponFireState>();
        set_player_hardpoints(*state, &entry);
        ASSERT_EQ(state->gun_hardpoints.size(), 1u);
        EXPECT_EQ(state->gun_hardpoints[0].x, 3);
        ASSERT_EQ(state->launcher_hardpoints.size(), 1u);
        EXPECT_EQ(state->tractor_nose_anchor, (sim::Vector3{0.0f, c.anchor_y, 24.0f}));
    }
    auto state = std::make_unique<WeaponFireState>();
    set_player_hardpoints(*state, &entry);
    set_player_hardpoints(*state, std::vector<skeleton::Entry>{}, 4);
    EXPECT_TRUE(state->gun_hardpoints.empty());
    EXPECT_TRUE(state->launcher_hardpoints.empty());
    EXPECT_EQ(state->tractor_nose_anchor, sim::Vector3{});
}

sim::GameObject ship_at(float x) {
    sim::GameObject ship;
    ship.id = 42;
    ship.position = {x, 2.0f, 3.0f};
    ship.velocity = {0.0f, 0.0f, 50.0f};
    return ship;
}

TEST(GunFireRequests, FollowTheTableForEachShooter) {
    auto state = std::make_unique<WeaponFireState>();
    const sim::GameObject ship = ship_at(1.0f);
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    const std::vector<skeleton::Hardpoint> npc_hardpoints{{1, 0, 0, 0}};
    std::vector<sim::MountWear> wear(1);
    std::vector<sim::GunRounds> rounds;
    float energy = 80.0f;
    const std::array<bool, 8> enabled{true};
    const std::array<bool, 2> turret_guns{true, false};
    const PlayerGunFire fire{&energy, 200.0f, 0.5f, 777, &wear, true, &rounds};

    const sim::GunFireRequest forward = forward_gun_request(*state, ship, mounts, enabled, fire);
    EXPECT_EQ(forward.owner_id, 42u);
    EXPECT_TRUE(forward.from_player);
    EXPECT_EQ(forward.position, ship.position);
    EXPECT_EQ(forward.velocity, ship.velocity);
    EXPECT_EQ(forward.group, sim::GunFireGroup::kForward);
    EXPECT_EQ(forward.turret, -1);
    EXPECT_EQ(forward.hardpoints, &state->gun_hardpoints);
    EXPECT_EQ(forward.forward_enabled, enabled.data());
    EXPECT_EQ(forward.turret_guns_enabled, nullptr);
    EXPECT_EQ(forward.layout, &state->layout);
    EXPECT_EQ(forward.ai_rank, nullptr);
    EXPECT_EQ(forward.fire_mask, 0xFFFFFFFFu);
    EXPECT_EQ(forward.mount_states, state->gun_mounts.data());
    EXPECT_EQ(forward.mount_limit, 24u);
    EXPECT_EQ(forward.wear, &wear);
    EXPECT_EQ(forward.rounds, &rounds);
    EXPECT_EQ(forward.refire_scale, 0.5f);
    EXPECT_EQ(forward.energy, &energy);
    EXPECT_EQ(forward.energy_capacity, 200.0f);
    EXPECT_TRUE(forward.energy_in_percent);
    EXPECT_EQ(forward.target_distance, 0.0f);
    EXPECT_FALSE(forward.spend_when_pool_full);
    EXPECT_EQ(forward.time_ns, 777u);
    EXPECT_FALSE(forward.net_id_source);
    EXPECT_EQ(forward.charges, state->charges.data());
    EXPECT_FALSE(forward.release_full_charge);
    EXPECT_TRUE(forward.trigger);

    sim::Matrix3x3 aim;
    aim.m[1] = 0.5f;
    sim::Matrix3x3 frame;
    frame.m[6] = 0.25f;
    const sim::Vector3 turret_at{9.0f, 9.0f, 9.0f};
    const sim::Vector3 muzzle{0.0f, 1.0f, 2.0f};
    const sim::GunFireRequest turret =
        turret_gun_request(*state, ship, turret_at, aim, muzzle, frame, 2, mounts, &turret_guns, fire);
    EXPECT_TRUE(turret.from_player);
    EXPECT_EQ(turret.position, turret_at);
    EXPECT_EQ(turret.orientation, aim);
    EXPECT_EQ(turret.velocity, ship.velocity);
    EXPECT_EQ(turret.group, sim::GunFireGroup::kTurret);
    EXPECT_EQ(turret.turret, 2);
    EXPECT_EQ(turret.turret_offset, muzzle);
    EXPECT_EQ(turret.turret_frame, frame);
    EXPECT_EQ(turret.forward_enabled, nullptr);
    EXPECT_EQ(turret.turret_guns_enabled, turret_guns.data());
    EXPECT_EQ(turret.layout, &state->layout);
    EXPECT_TRUE(turret.energy_in_percent);
    EXPECT_TRUE(turret.trigger);

    std::array<sim::GunMountState, 24> npc_states{};
    std::array<sim::ChargeState, 24> npc_charges{};
    const sim::AiGunRank rank{1, 2, 3, 4};
    float npc_energy = 300.0f;
    const NpcGunFire npc_fire{&npc_energy, 400.0f, 1500.0f, 99, &wear, &rank, &rounds, npc_charges.data(), 2.0f,
                              true, false};
    const sim::GunFireRequest npc = npc_gun_request(ship, mounts, npc_hardpoints, npc_states, npc_fire);
    EXPECT_FALSE(npc.from_player);
    EXPECT_EQ(npc.position, ship.position);
    EXPECT_EQ(npc.group, sim::GunFireGroup::kForward);
    EXPECT_EQ(npc.turret, -1);
    EXPECT_EQ(npc.hardpoints, &npc_hardpoints);
    EXPECT_EQ(npc.forward_enabled, nullptr);
    EXPECT_EQ(npc.layout, nullptr);
    EXPECT_EQ(npc.ai_rank, &rank);
    EXPECT_TRUE(npc.target_is_capital);
    EXPECT_FALSE(npc.target_is_strike);
    EXPECT_FALSE(npc.rounds_pass);
    EXPECT_EQ(npc.mount_states, npc_states.data());
    EXPECT_EQ(npc.energy, &npc_energy);
    EXPECT_FALSE(npc.energy_in_percent);
    EXPECT_EQ(npc.target_distance, 1500.0f);
    EXPECT_TRUE(npc.spend_when_pool_full);
    EXPECT_EQ(npc.charges, npc_charges.data());
    EXPECT_TRUE(npc.release_full_charge);
    EXPECT_TRUE(npc.trigger);
    EXPECT_EQ(npc.refire_scale, 2.0f);
}

TEST(FireGuns, ReportsTheShotGunsAndFiresEntry11ForGun8InVowfire) {
    sim::testing::DosRandMode rand_mode(false);
    std::vector<guns::GunType> catalogue(12, plain_gun());
    const sim::ProjectileArt art = simple_art(catalogue.size());
    const std::vector<savegame::GunMount> mounts{{8, 1, 0}};
    const std::array<bool, 8> enabled{true};
    const struct {
        int mode, entry;
    } kCases[] = {{0, 8}, {1, 11}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        GameModeScope mode(c.mode);
        auto state = std::make_unique<WeaponFireState>();
        float energy = 100.0f;
        std::array<int, 24> shot_guns{};
        shot_guns.fill(7);
        sim::GunFireResult result;
        const int shots = fire_guns(*state, ship_at(0.0f), mounts, catalogue, art, enabled, energy, 1000.0f, 1.0f,
                                    0, &shot_guns, nullptr, &result, true, nullptr);
        ASSERT_EQ(shots, 1);
        EXPECT_EQ(shot_guns[0], c.entry);
        EXPECT_EQ(shot_guns[1], -1);
        EXPECT_EQ(result.guns_fired, 1);
        EXPECT_EQ(gun_catalog_index(8), c.entry);
        EXPECT_LT(energy, 100.0f);
    }
}

TEST(FireNpcGuns, UsesTheCallersMountStates) {
    sim::testing::DosRandMode rand_mode(false);
    const std::vector<guns::GunType> catalogue{plain_gun()};
    const sim::ProjectileArt art = simple_art(1);
    const std::vector<savegame::GunMount> mounts{{0, 1, 0}};
    const std::vector<skeleton::Hardpoint> hardpoints{{1, 0, 0, 0}};
    auto state = std::make_unique<WeaponFireState>();
    std::array<sim::GunMountState, 24> npc_states{};
    float energy = 500.0f;
    std::array<int, 24> shot_guns{};
    const int shots = fire_npc_guns(*state, ship_at(0.0f), mounts, hardpoints, catalogue, art, npc_states, energy,
                                    500.0f, 0.0f, 0, &shot_guns, nullptr, nullptr, nullptr, nullptr, 1.0f, false, false);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(shot_guns[0], 0);
    EXPECT_GT(npc_states[0].cooldown, 0.0f);
    EXPECT_EQ(state->gun_mounts[0].cooldown, 0.0f);
    EXPECT_EQ(energy, 480.0f);
}

TEST(TickWeaponCooldowns, TimersStopAtZeroAndLocksRelease) {
    auto state = std::make_unique<WeaponFireState>();
    state->gun_mounts[0].cooldown = 0.01f;
    state->launcher_timers[5] = 0.01f;
    tick_weapon_cooldowns(*state, 0.05f);
    EXPECT_EQ(state->gun_mounts[0].cooldown, 0.0f);
    EXPECT_EQ(state->launcher_timers[5], 0.0f);

    sim::GunMountState& locked = state->gun_mounts[1];
    locked.heat_block.capacity = 10.0f;
    locked.locked = true;
    locked.lock_left = 0.0000005f;
    locked.heat = 9.0f;
    tick_weapon_cooldowns(*state, 0.0f);
    EXPECT_FALSE(locked.locked);
    EXPECT_EQ(locked.heat, 0.0f);
    EXPECT_EQ(locked.lock_left, 0.0f);
}

TEST(TickWeaponCooldowns, CoolsOnlyPastTheDelay) {
    const struct {
        const char* name;
        float delay, since, dt;
        bool burst;
        float heat_after;
        bool burst_flag_after;
    } kCases[] = {
        {"past the delay part of the tick", 0.5f, 0.45f, 0.1f, false, 10.0f - 0.05f * 20.0f, true},
        {"inside the delay", 0.5f, 0.1f, 0.1f, false, 10.0f, true},
        {"no delay", 0.0f, 0.0f, 0.1f, false, 8.0f, true},
        {"burst gun", 0.0f, 0.0f, 0.1f, true, 0.0f, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<WeaponFireState>();
        sim::GunMountState& m = state->gun_mounts[0];
        m.heat_block.capacity = 50.0f;
        m.heat_block.cool_per_s = 20.0f;
        m.heat_block.cool_delay_s = c.delay;
        m.heat_block.burst = c.burst;
        m.since_shot = c.since;
        m.heat = 10.0f;
        m.burst_continues = true;
        tick_weapon_cooldowns(*state, c.dt);
        EXPECT_NEAR(m.heat, c.heat_after, 1e-5f);
        EXPECT_EQ(m.burst_continues, c.burst_flag_after);
    }
}

TEST(ExpireProjectiles, PlaysTheMissSoundOfTorpedoesAndMissilesOnly) {
    auto state = std::make_unique<WeaponFireState>();
    const int kinds[] = {sim::kRoundTorpedo, sim::kRoundMissile, sim::kRoundBolt, sim::kRoundDecoy};
    for (int i = 0; i < 4; ++i) {
        sim::Projectile& r = state->projectiles[static_cast<std::size_t>(i)];
        r.active = true;
        r.kind = kinds[i];
        r.lifetime = 1.0f;
    }
    const voc::Sample torpedo_sound;
    const voc::Sample missile_sound;
    stand_ins::clear();
    expire_projectiles(*state, OrdnanceMissSfx{torpedo_sound, missile_sound}, 2'000'000'000ul);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(state->projectiles[static_cast<std::size_t>(i)].active);
    EXPECT_EQ(stand_ins::count("audio::play_sfx"), 2u);
    EXPECT_EQ(stand_ins::count(stand_ins::with_subject("audio::play_sfx", &torpedo_sound)), 1u);
    EXPECT_EQ(stand_ins::count(stand_ins::with_subject("audio::play_sfx", &missile_sound)), 1u);
}

TEST(WeaponSounds, EnergyShareAndFireSounds) {
    EXPECT_EQ(energy_pct_per_shot(5, 0.5f), 500.0f);
    EXPECT_EQ(energy_pct_per_shot(5, 200.0f), 2.5f);
    set_gun_presentation_overrides({});
    EXPECT_EQ(gun_fire_sfx_index(9), 8);
    EXPECT_EQ(gun_fire_sfx_index(3), 3);
    EXPECT_EQ(quiet_gun_fire_sfx_index(8), 17);
    EXPECT_EQ(quiet_gun_fire_sfx_index(0), 9);
    EXPECT_EQ(quiet_gun_fire_sfx_index(9), 9);
    EXPECT_EQ(quiet_gun_fire_sfx_index(-1), -1);
    EXPECT_EQ(quiet_gun_fire_sfx_index(20), 20);

    GunPresentationOverride mod;
    mod.gun = 9;
    mod.fire = 20;
    mod.fire_far = 21;
    set_gun_presentation_overrides({mod});
    set_gun_presentation_live(true);
    EXPECT_EQ(gun_fire_sfx_index(9), 20);
    EXPECT_EQ(quiet_gun_fire_sfx_index(20), 21);
    set_gun_presentation_live(false);
    EXPECT_EQ(gun_fire_sfx_index(9), 8);
    EXPECT_EQ(quiet_gun_fire_sfx_index(20), 21);  // the twins do not depend on live
    set_gun_presentation_overrides({});
}

}  // namespace
}  // namespace voidhaul::screens
