#include "sim/weapons/decoy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/ordnance_test_support.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/vector_math.h"
#include "sim/sim_test_support.h"

namespace voidhaul::sim {
namespace {

using testing::OrdnanceScene;

struct DecoyScene : OrdnanceScene {
    DecoyScene() {
        ordnance = {testing::missile(2, kSeekerHeat), testing::decoy_type(6)};
        ordnance[1].decoy.radius = 500.0f;
        ordnance[1].decoy.strength = 1.0f;
        ordnance[1].decoy.vs[0] = 1.0f;
        finish();
        guns::LauncherType dispenser = testing::launcher(60, "decoy", 2.0f);
        dispenser.dispenser = true;
        dispenser.max_live = 2;
        launchers.push_back(dispenser);
    }
    // A heat seeker of `owner` flying +z at `at`, homing on `target`.
    Projectile& seeker(const Vector3& at, std::uint32_t owner, std::uint32_t target) {
        Projectile* r = acquire_projectile(*pool);
        spawn_projectile_in_frame(*r, at, Matrix3x3{}, {}, 500.0f, {}, 8.0f, 0, &art, true, 1'000'000'000ull, nullptr);
        r->kind = kRoundMissile;
        r->ordnance_index = 0;
        r->seeker = kSeekerHeat;
        r->owner_id = owner;
        r->target_id = target;
        r->has_warhead = true;
        return *r;
    }
    Projectile& decoy(const Vector3& at, std::uint32_t owner) {
        Projectile* d = acquire_projectile(*pool);
        spawn_projectile_in_frame(*d, at, Matrix3x3{}, {}, 0.0f, {}, 4.0f, 0, &art, false, 1'000'000'000ull, nullptr);
        d->kind = kRoundDecoy;
        d->ordnance_index = 1;
        d->owner_id = owner;
        return *d;
    }
    DecoyPassResult pass() {
        DecoyPassContext c;
        c.world = &world;
        c.catalogs = &catalogs;
        c.relations = &local_player_relations();
        c.rng = &rng;
        c.now_ns = 1'100'000'000ull;
        c.dt = 0.05f;
        return run_decoy_pass(*pool, c);
    }
};

TEST(DecoyPass, Seduction) {
    const struct {
        const char* name;
        float strength;
        std::uint32_t decoy_owner;
        std::int32_t seeker;
        bool seduced;
        std::int32_t draws;
    } kCases[] = {
        {"strength 1 and factor 1: no draw", 1.0f, 7, kSeekerHeat, true, 0},
        {"the own launcher's decoy never seduces", 1.0f, 5, kSeekerHeat, false, 0},
        {"dumb-fire never", 1.0f, 7, kSeekerDumbFire, false, 0},
        {"strength 0.5 draws once", 0.5f, 7, kSeekerHeat, false, 1},  // seduced or not by the draw
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DecoyScene s;
        s.ordnance[1].decoy.strength = c.strength;
        Projectile& round = s.seeker({0, 0, 0}, 5, 9);
        round.seeker = c.seeker;
        s.decoy({0, 0, 100}, c.decoy_owner);
        const DecoyPassResult r = s.pass();
        if (c.draws == 0) {
            EXPECT_EQ(r.seduced.size(), c.seduced ? 1u : 0u);
        }
        EXPECT_EQ(r.draws, c.draws);
        if (c.seduced) {
            EXPECT_EQ(round.chased_decoy, 2);
        }
    }
}

TEST(DecoyPass, NoRerollAgainstTheLastThreeTried) {
    DecoyScene s;
    s.ordnance[1].decoy.strength = 0.0001f;
    s.seeker({0, 0, 0}, 5, 9);
    s.decoy({0, 0, 100}, 7);
    EXPECT_EQ(s.pass().draws, 1);
    EXPECT_EQ(s.pass().draws, 0);
    EXPECT_EQ((*s.pool)[0].tried_decoys[0], 2);
    EXPECT_EQ((*s.pool)[0].tried_next, 1);
}

TEST(DecoyPass, SeducedRoundsEndAtTheDecoyOrFollowTheirRules) {
    DecoyScene s;
    s.ordnance[1].decoy.on_seduce = 1;  // detonate
    Projectile& armed = s.seeker({0, 0, 0}, 5, 9);
    Projectile& plain = s.seeker({300, 0, 0}, 5, 9);
    plain.has_warhead = false;
    s.decoy({0, 0, 100}, 7);
    const DecoyPassResult r = s.pass();
    EXPECT_EQ(r.seduced, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(r.detonated, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(r.removed, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(armed.active);
    EXPECT_TRUE(armed.expire_detonates);
    EXPECT_FLOAT_EQ(armed.lifetime, 0.1f);
    EXPECT_FALSE(plain.active);

    // The chased decoy is gone: self destruct, or take up the old target again.
    DecoyScene t;
    t.ordnance[0].counter.after_decoy = 1;
    NpcShip& target = t.ship({0, 0, 5000});
    Projectile& chasing = t.seeker({0, 0, 0}, 5, target.id);
    chasing.chased_decoy = 40;
    EXPECT_EQ(t.pass().removed, (std::vector<std::int32_t>{0}));
    t.ordnance[0].counter.after_decoy = 0;
    Projectile& again = t.seeker({0, 0, 0}, 5, target.id);
    again.reacquire = true;
    again.chased_decoy = 40;
    t.decoy({0, 0, -9000}, 7);  // keeps the pass running, out of reach
    t.pass();
    EXPECT_EQ(again.target_id, target.id);
    EXPECT_EQ(again.chased_decoy, 0);
}

TEST(Decoys, ReleaseBurstAndReplacement) {
    DecoyScene s;
    NpcShip& ship = s.ship({0, 0, 0});
    std::vector<savegame::LauncherMount> mounts{{60, 9, 0}};
    std::array<float, 8> reloads{};
    std::int32_t ammo = 5;
    DecoyDeployRequest req;
    req.launcher = &ship;
    req.launcher_id = ship.id;
    req.mounts = &mounts;
    req.ordnance_index = 1;
    req.ammo = &ammo;
    req.reloads = reloads.data();
    req.reload_count = reloads.size();
    req.release_offset = -30.0f;
    req.now_ns = 10;
    const DecoyDeployResult first = try_deploy_decoy(*s.pool, s.catalogs, req, s.rng);
    ASSERT_TRUE(first.released);
    EXPECT_EQ((*s.pool)[0].launch_position, (Vector3{0, 0, -30}));
    EXPECT_FLOAT_EQ(reloads[0], 2.0f);
    EXPECT_FALSE(try_deploy_decoy(*s.pool, s.catalogs, req, s.rng).released);  // reloading
    req.ignore_reload = true;
    req.burst_index = 1;
    req.now_ns = 20;
    ASSERT_TRUE(try_deploy_decoy(*s.pool, s.catalogs, req, s.rng).released);
    req.now_ns = 30;
    const DecoyDeployResult third = try_deploy_decoy(*s.pool, s.catalogs, req, s.rng);
    EXPECT_EQ(third.replaced_slot, first.slot);
    EXPECT_EQ(ammo, 2);
    req.ordnance_index = 0;  // a missile is no decoy
    EXPECT_FALSE(try_deploy_decoy(*s.pool, s.catalogs, req, s.rng).released);

    EXPECT_EQ(decoy_release_direction(0), (Vector3{0, 0, 1}));
    const Vector3 tilted = decoy_release_direction(1);
    EXPECT_NEAR(std::acos(tilted.z) * 57.29578f, 8.53f, 0.01f);
    EXPECT_NEAR(length(tilted), 1.0f, 1e-6f);
    EXPECT_EQ(decoy_burst_of(guns::DecoyBlock{.burst_count = 0}).first, 1);
}

TEST(Decoys, NpcReserveAndChance) {
    const testing::DosRandMode twister(false);  // these count the seeded generator's draws
    DecoyScene s;
    NpcShip& ship = s.ship({0, 0, 0});
    Projectile& threat = s.seeker({0, 0, -1000}, 7, ship.id);
    guns::DecoyBlock block;
    block.npc_reserve = 3;
    block.npc_cooldown_s = 3.0f;
    NpcDecoyStep step{ship.id, ship.position, 2, &block, 3, true, 0.05f};
    NpcDecoyState state;
    const Rng before = s.rng;
    EXPECT_FALSE(npc_decoy_deploy(state, *s.pool, step, s.rng));  // holds only its reserve
    EXPECT_EQ(testing::draws_between(s.rng, before), 0);
    step.held = 4;
    // An Ace rolls 0.85 once per newly seen threat.
    int released = 0;
    for (int i = 0; i < 3; ++i) released += npc_decoy_deploy(state, *s.pool, step, s.rng) ? 1 : 0;
    EXPECT_EQ(testing::draws_between(s.rng, before), 1);
    EXPECT_EQ(state.threats[0].slot, 0);
    if (released) {
        EXPECT_GT(state.cooldown, 0.0f);
    }
    threat.target_id = 0;
    EXPECT_FLOAT_EQ(npc_decoy_chance(0), 0.3f);
    EXPECT_FLOAT_EQ(npc_decoy_chance(1), 0.6f);
    EXPECT_FLOAT_EQ(npc_decoy_chance(2), 0.85f);
}

TEST(Decoys, DispenserPicksAndCarriedCount) {
    DecoyScene s;
    s.ordnance.push_back(testing::decoy_type(130));
    s.finish();
    std::vector<savegame::LauncherMount> mounts{{50, 1, 0}, {60, 9, 0}, {60, 8, 0}};
    guns::OrdnanceHold hold;
    hold.mod_rounds = {{130, 2}, {6, 1}};
    const DispenserPick pick = next_dispenser(mounts, 1, hold, s.catalogs, nullptr);
    EXPECT_EQ(pick.mount_index, 2);
    EXPECT_EQ(pick.decoy_id, 6);
    EXPECT_EQ(next_dispenser(mounts, 9, hold, s.catalogs, nullptr).mount_index, 1);
    const CarriedDecoys carried = carried_decoys(mounts, hold, s.catalogs);
    EXPECT_TRUE(carried.has_dispenser);
    EXPECT_EQ(carried.count, 3);
    EXPECT_EQ(carried.decoy_id, 6);
    AiPilotState ai;
    const DispenserPick npc = npc_dispenser_pick(mounts, ai, &hold, s.catalogs, nullptr);
    ASSERT_NE(npc.rounds, nullptr);
    EXPECT_EQ(*npc.rounds, 1);
}

}  // namespace
}  // namespace voidhaul::sim
