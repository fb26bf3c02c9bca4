#include "sim/weapons/gun_fire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sim/weapons/pellet_pattern.h"
#include "sim/vector_math.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::draws_between;
using testing::plain_gun;
using testing::simple_art;

struct Shooter {
    std::vector<guns::GunType> guns;
    ProjectileArt art;
    WeaponCatalogs catalogs;
    std::vector<savegame::GunMount> mounts;
    std::array<GunMountState, 24> states{};
    std::array<ChargeState, 24> charges{};
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    GunFireRequest request;
    Rng rng{7};

    explicit Shooter(std::vector<guns::GunType> catalogue, std::size_t mount_count = 1, std::uint8_t gun = 0) {
        guns = std::move(catalogue);
        art = simple_art(guns.size());
        catalogs.guns = &guns;
        catalogs.art = &art;
        for (std::size_t i = 0; i < mount_count; ++i) mounts.push_back({gun, static_cast<std::uint8_t>(i + 1), 0});
        request.owner_id = 9;
        request.group = GunFireGroup::kAimed;
        request.mounts = &mounts;
        request.mount_states = states.data();
        request.trigger = true;
        request.shot_id = 1234;
    }
    GunFireResult fire() { return try_fire_guns(*pool, catalogs, request, rng); }
    int active() const {
        int n = 0;
        for (const Projectile& r : *pool) n += r.active ? 1 : 0;
        return n;
    }
    void fill_pool(int leave_free) {
        for (int i = 0; i < static_cast<int>(kProjectilePoolSize) - leave_free; ++i) (*pool)[i].active = true;
    }
};

TEST(GunFire, FireMaskLetsOnlyItsMountsFire) {
    Shooter s({plain_gun()}, 6);
    s.request.fire_mask = 1u << 3;
    const GunFireResult r = s.fire();
    EXPECT_EQ(r.guns_fired, 1);
    EXPECT_EQ(r.mount_indices[0], 3);
    EXPECT_EQ(r.gun_types[0], 0);
    EXPECT_EQ(r.first_rounds[0], 0);
    EXPECT_EQ(r.mount_indices[1], -1);
}

TEST(GunFire, OnlyTheFirst24MountsFireButRoundsCountThemAll) {
    guns::GunType g = plain_gun();
    g.ammo_key = "slug";
    g.rounds_per_mount = 10;
    g.rounds_per_shot = 1;
    Shooter s({g}, 30);
    std::vector<GunRounds> rounds;
    s.request.rounds = &rounds;
    const GunFireResult r = s.fire();
    EXPECT_EQ(r.guns_fired, 24);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].key, "slug");
    EXPECT_EQ(rounds[0].rounds, 300 - 24);
}

TEST(GunFire, EnergyRules) {
    const struct {
        const char* name;
        bool percent;
        float capacity;
        float pool;
        bool fires;
        float left;
    } kCases[] = {
        {"player: 20 of 400 costs 5 percent", true, 400.0f, 50.0f, true, 45.0f},
        {"player: 4.9 percent is not enough", true, 400.0f, 4.9f, false, 4.9f},
        {"npc: energy units", false, 400.0f, 50.0f, true, 30.0f},
        {"npc without a capacity fires for nothing", false, 0.0f, 5.0f, true, 5.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Shooter s({plain_gun()});
        float energy = c.pool;
        s.request.energy = &energy;
        s.request.energy_capacity = c.capacity;
        s.request.energy_in_percent = c.percent;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, c.fires ? 1 : 0);
        EXPECT_EQ(r.no_energy_mask, c.fires ? 0u : 1u);
        EXPECT_NEAR(energy, c.left, 1e-4f);
    }
}

TEST(GunFire, SevenPelletRingIsTheSameEveryTimeWithoutADraw) {
    guns::GunType g = plain_gun();
    g.shot.pellets = 7;
    g.shot.spread_deg = 10.0f;
    std::vector<Vector3> first;
    for (int run = 0; run < 2; ++run) {
        Shooter s({g});
        const Rng before = s.rng;
        const GunFireResult r = s.fire();
        EXPECT_EQ(draws_between(s.rng, before), 0);
        ASSERT_EQ(r.round_count, 7);
        std::vector<Vector3> dirs;
        for (int k = 0; k < 7; ++k) {
            const Projectile& p = (*s.pool)[static_cast<std::size_t>(r.round_slots[static_cast<std::size_t>(k)])];
            EXPECT_EQ(p.pellet, k);
            dirs.push_back(normalized(p.velocity));
        }
        EXPECT_EQ(dirs[0], (Vector3{0, 0, 1}));
        for (int k = 1; k < 7; ++k) {
            SCOPED_TRACE(k);
            // 10 degrees off the axis, every 60 degrees around it.
            const float phi = static_cast<float>(k - 1) * 1.0471976f;
            const float tilt = 10.0f * 0.017453292f;
            const Vector3& d = dirs[static_cast<std::size_t>(k)];
            EXPECT_NEAR(d.x, std::sin(tilt) * std::sin(phi), 1e-4f);
            EXPECT_NEAR(d.y, std::sin(tilt) * std::cos(phi), 1e-4f);
            EXPECT_NEAR(d.z, std::cos(tilt), 1e-4f);
        }
        if (run == 0) first = dirs;
        else EXPECT_EQ(dirs, first);
    }
}

TEST(GunFire, PelletCountsAndAFullingPool) {
    guns::GunType g = plain_gun();
    g.shot.pellets = 40;
    g.shot.spread_deg = 5.0f;
    g.shot.pattern = guns::kShotPatternRandomCone;
    {
        Shooter s({g});
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.round_count, 16);
        EXPECT_EQ(r.guns_fired, 1);
    }
    {
        Shooter s({g});
        s.fill_pool(10);
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.round_count, 10);
        EXPECT_EQ(r.guns_fired, 1);
        EXPECT_EQ(s.active(), 512);
    }
}

TEST(GunFire, ExpansionGunEightIsEntryEleven) {
    std::vector<guns::GunType> catalogue(12, plain_gun());
    for (const bool expansion : {false, true}) {
        Shooter s(catalogue, 1, 8);
        s.catalogs.expansion = expansion;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.gun_types[0], expansion ? 11 : 8);
    }
}

TEST(GunFire, WearRolls) {
    // These count the twister's draws.
    const testing::DosRandMode twister(false);
    const struct {
        const char* name;
        MountWear wear;
        bool jams;
        int draws;
    } kCases[] = {
        {"limit 0 never jams", {2, 50.0f, 0, false}, false, 0},
        {"wear 0.6 has no whole part", {2, 0.6f, 100, false}, false, 0},
        {"worn out: both rolls fail", {2, 100.0f, 100, false}, true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Shooter s({plain_gun()});
        std::vector<MountWear> wear{c.wear};
        s.request.wear = &wear;
        const Rng before = s.rng;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.jammed_mask != 0, c.jams);
        EXPECT_EQ(draws_between(s.rng, before), c.draws);
    }
    // mount_works draws whenever the limit and the wear are above 0; wear below 1 works.
    Rng rng(3);
    const Rng before = rng;
    EXPECT_TRUE(mount_works({0, 0.6f, 100, false}, rng));
    EXPECT_EQ(draws_between(rng, before), 1);
}

TEST(GunFire, JamDelayOfThePlayerAndOfAnNpc) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player);
        Shooter s({plain_gun()});
        s.request.from_player = player;
        std::vector<MountWear> wear{{2, 100.0f, 100, false}};
        s.request.wear = &wear;
        s.fire();
        EXPECT_EQ(s.states[0].cooldown, player ? 42.0f / 256.0f : 0.0f);
    }
}

TEST(GunFire, ChargeGuns) {
    guns::GunType g = plain_gun();
    g.charge_gun = true;
    g.charge.speed = {1.0f, 2.0f};
    g.charge.damage = {1.0f, 3.0f};
    {
        Shooter s({g});
        s.request.charges = s.charges.data();
        s.request.release_full_charge = true;
        s.charges[0].full = true;
        s.charges[0].charged_s = 1.5f;
        const GunFireResult r = s.fire();
        ASSERT_EQ(r.guns_fired, 1);
        const Projectile& p = (*s.pool)[0];
        EXPECT_EQ(p.damage_scale, 3.0f);
        EXPECT_EQ(p.charge_level, 255);
        EXPECT_NEAR(length(p.velocity), 2000.0f, 1e-2f);
        EXPECT_EQ(s.charges[0], ChargeState{});
    }
    {
        Shooter s({g});
        s.request.charges = s.charges.data();
        s.charges[0].release_level = 0.5f;
        s.states[0].cooldown = 0.2f;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 0);
        EXPECT_EQ(s.charges[0].release_level, -1.0f);
    }
}

TEST(GunFire, AiRankingChoosesGuns) {
    guns::GunType weak = plain_gun(100.0f);
    guns::GunType strong = plain_gun(4000.0f);
    guns::GunType charge = plain_gun(50.0f);
    charge.charge_gun = true;
    {
        // gun_count 0 fires no ranked gun, but a released charge still fires.
        Shooter s({weak, charge});
        s.mounts = {{0, 1, 0}, {1, 2, 0}};
        AiGunRank rank{0, 1, 0, 0};
        s.request.ai_rank = &rank;
        s.request.charges = s.charges.data();
        s.charges[1].release_level = 0.0f;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 1);
        EXPECT_EQ(r.mount_indices[0], 1);
    }
    {
        // 4000 x 10 does not fit 16 bits: the score saturates, so the strong gun stays
        // first instead of wrapping below zero.
        Shooter s({weak, strong});
        s.mounts = {{0, 1, 0}, {1, 2, 0}};
        AiGunRank rank{0, 10, 0, 1};
        s.request.ai_rank = &rank;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 1);
        EXPECT_EQ(r.mount_indices[0], 1);
    }
}

TEST(GunFire, TheThirdShotOverheats) {
    guns::GunType g = plain_gun();
    g.heat.capacity = 3.0f;
    g.heat.per_shot = 1.0f;
    g.heat.lock_s = 2.0f;
    Shooter s({g});
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        s.states[0].cooldown = 0.0f;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 1);
        EXPECT_EQ(r.overheated_mask != 0, shot == 3);
        EXPECT_EQ(s.states[0].locked, shot == 3);
    }
    EXPECT_EQ(s.states[0].lock_left, 2.0f);
    s.states[0].cooldown = 0.0f;
    EXPECT_EQ(s.fire().guns_fired, 0);
}

TEST(GunFire, FullPoolPlayerAndNpc) {
    guns::GunType g = plain_gun();
    g.ammo_key = "slug";
    g.rounds_per_mount = 5;
    g.rounds_per_shot = 1;
    {
        // The player's shot finds no slot before it spends anything.
        Shooter s({g}, 2);
        s.fill_pool(0);
        s.request.from_player = true;
        std::vector<GunRounds> rounds;
        s.request.rounds = &rounds;
        float energy = 100.0f;
        s.request.energy = &energy;
        s.request.energy_capacity = 400.0f;
        s.request.energy_in_percent = true;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 0);
        EXPECT_EQ(energy, 100.0f);
        ASSERT_EQ(rounds.size(), 1u);
        EXPECT_EQ(rounds[0].rounds, 10);
        EXPECT_EQ(s.states[0].cooldown, 0.0f);
    }
    {
        // An NPC's mounts take their refire time and spend, and the walk goes on.
        Shooter s({g}, 2);
        s.fill_pool(0);
        s.request.spend_when_pool_full = true;
        s.request.refire_scale = 2.0f;
        std::vector<GunRounds> rounds;
        s.request.rounds = &rounds;
        const GunFireResult r = s.fire();
        EXPECT_EQ(r.guns_fired, 0);
        EXPECT_EQ(rounds[0].rounds, 8);
        EXPECT_EQ(s.states[0].cooldown, 0.5f);  // undivided
        EXPECT_EQ(s.states[1].cooldown, 0.5f);
    }
}

TEST(GunFire, ForwardMountsAndToggles) {
    std::vector<skeleton::Hardpoint> hardpoints(3);
    hardpoints[0] = {.id = 1, .x = -10, .y = 40, .z = 5, .turret = 0};
    hardpoints[1] = {.id = 2, .x = 10, .y = 40, .z = 5, .turret = 0};
    hardpoints[2] = {.id = 5, .x = 0, .y = -20, .z = 8, .turret = 2};
    Shooter s({plain_gun()});
    s.mounts = {{0, 1, 0}, {0, 2, 0}, {0, 5, 0}, {0, 3, 0}};
    s.request.group = GunFireGroup::kForward;
    s.request.hardpoints = &hardpoints;
    bool toggles[8] = {true, false, true, true, true, true, true, true};
    s.request.forward_enabled = toggles;
    const GunFireResult r = s.fire();
    // Hardpoint 2 is toggled off, 5 is a turret's; 3 has no skeleton record: a forward gun.
    ASSERT_EQ(r.guns_fired, 2);
    EXPECT_EQ(r.mount_indices[0], 0);
    EXPECT_EQ(r.mount_indices[1], 3);
    // The skeleton's second coordinate is the nose axis.
    EXPECT_EQ((*s.pool)[0].launch_position, (Vector3{-10, 5, 40}));
    EXPECT_EQ((*s.pool)[1].launch_position, (Vector3{12, 0, 24}));
}

TEST(GunFire, TracesEveryPellet) {
    testing::SimLogCapture capture(1);
    guns::GunType g = plain_gun();
    g.shot.pellets = 3;
    Shooter s({g});
    s.fire();
    ASSERT_EQ(testing::SimLogCapture::count("gunfire"), 3);
    EXPECT_EQ(testing::SimLogCapture::lines()[0].text,
              "npc 9 aimed gun mount=1 catalog=0 pellet=0 pos=(0,0,0) vel=(0,0,1000)");
}

TEST(PelletDirection, DispersionTurnsTheStraightPellet) {
    guns::GunShot shot;
    shot.dispersion_deg = 3.0f;
    const Vector3 a = pellet_direction(shot, 42, 0);
    EXPECT_NEAR(length(a), 1.0f, 1e-5f);
    EXPECT_LE(std::acos(a.z), 3.0f * 0.017453292f + 1e-5f);
    EXPECT_EQ(a, pellet_direction(shot, 42, 0));
    EXPECT_NE(a, pellet_direction(shot, 43, 0));
}

TEST(GunCooldowns, TickNeverBelowZero) {
    float timers[3] = {0.5f, 0.05f, 0.0f};
    tick_gun_cooldowns(timers, 3, 0.1f);
    EXPECT_FLOAT_EQ(timers[0], 0.4f);
    EXPECT_EQ(timers[1], 0.0f);
    EXPECT_EQ(timers[2], 0.0f);
    tick_gun_cooldowns(nullptr, 3, 0.1f);
}

}  // namespace
}  // namespace voidhaul::sim
