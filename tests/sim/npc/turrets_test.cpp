#include "sim/npc/turrets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/npc/ship.h"
#include "sim/sim_test_support.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {
namespace {

using testing::DosRandMode;

struct TurretScene {
    std::vector<guns::GunType> guns;
    ProjectileArt art;
    WeaponCatalogs catalogs;
    std::unique_ptr<ProjectilePool> pool = std::make_unique<ProjectilePool>();
    std::array<std::uint8_t, 24> kinds{};
    std::vector<savegame::GunMount> mounts;
    std::vector<skeleton::Hardpoint> hardpoints;
    NpcShip ship;
    NpcTurretFit fit;
    Rng rng{3};

    explicit TurretScene(std::vector<guns::GunType> list) : guns(std::move(list)) {
        art = testing::simple_art(guns.size());
        catalogs.guns = &guns;
        catalogs.art = &art;
        ship.id = 9;
        ship.radius = 40.0f;
        fit.turret_kinds = kinds.data();
        fit.guns = &mounts;
        fit.gun_hardpoints = &hardpoints;
    }
    NpcTurretFireResult step(const GameObject& target, bool classic, bool tracking, float dt = 0.05f) {
        NpcTurretFireRequest r;
        r.target = &target;
        r.target_distance = distance(ship.position, target.position);
        r.classic = classic;
        r.tracking = tracking;
        r.dt = dt;
        return npc_turret_fire_step(*pool, catalogs, ship, fit, r, rng);
    }
};

// A tail turret (seat 0) with one gun on hardpoint 6 (turret byte 1).
TurretScene tail_scene(guns::GunType gun = testing::plain_gun()) {
    TurretScene s({std::move(gun)});
    s.kinds[0] = 1;
    s.hardpoints = {{6, 10, -50, 5, 3, 1, false, 0, 0}};
    s.mounts = {{0, 6, 0}};
    return s;
}

GameObject object_at(float yaw_off_back_deg, float d) {
    GameObject o;
    const float a = yaw_off_back_deg * 0.017453292f;
    o.position = {d * std::sin(a), 0.0f, -d * std::cos(a)};
    return o;
}

TEST(NpcTurrets, DefaultMountOffset) {
    const std::vector<skeleton::Hardpoint> hp{{6, 10, -50, 5, 3, 1, false, 0, 0}, {11, 5, 6, 7, 0, 2, false, 0, 0},
                                              {9, 1, 2, 3, 0, 3, false, 0, 0}, {10, 3, 4, 5, 0, 2, false, 0, 0}};
    EXPECT_EQ(npc_turret_mount_offset(hp, {}, 0, 1), (Vector3{10, 5, -50}));  // hardpoint 6, read (x, up, fwd)
    // Hardpoint 9 belongs to another turret: the mean of turret 1's hardpoints 10 and 11.
    EXPECT_EQ(npc_turret_mount_offset(hp, {}, 1, 2), (Vector3{4, 6, 5}));
    const std::vector<SubVolume> boxes{{0, {-5, -8, -30}, {5, 6, 20}}, {1, {-5, -3, -40}, {5, 9, 10}}};
    EXPECT_EQ(npc_turret_mount_offset({}, boxes, 2, 2), (Vector3{0, 9, 0}));
    EXPECT_EQ(npc_turret_mount_offset({}, boxes, 2, 3), (Vector3{0, -8, 0}));
    EXPECT_EQ(npc_turret_mount_offset({}, boxes, 2, 1), (Vector3{0, 0, -40}));
    EXPECT_EQ(npc_turret_mount_offset({}, {}, 2, 1), Vector3{});
}

TEST(NpcTurrets, ClassicTailConeTwentyNotThirty) {
    DosRandMode mode(false);
    for (const float off : {20.0f, 30.0f}) {
        SCOPED_TRACE(off);
        TurretScene s = tail_scene();
        s.ship.ai.turret_yaw[0] = 12.0f;
        const GameObject target = object_at(off, 800.0f);
        const NpcTurretFireResult r = s.step(target, true, false);
        EXPECT_EQ(r.entries, off < 25.0f ? 1 : 0);
        EXPECT_EQ(s.ship.ai.turret_yaw[0], 0.0f);
        if (r.entries) {
            EXPECT_EQ(r.shots[0].fire.guns_fired, 1);
        }
    }
}

TEST(NpcTurrets, TrackingFiresOnlyWithinTheCone) {
    DosRandMode mode(false);
    TurretScene s = tail_scene();
    const GameObject target = object_at(40.0f, 800.0f);
    // 60 degrees a second: 0.05 s turns 3 degrees; 40 degrees off needs many steps.
    NpcTurretFireResult r = s.step(target, false, true);
    EXPECT_EQ(r.entries, 0);
    EXPECT_NE(s.ship.ai.turret_yaw[0], 0.0f);
    for (int i = 0; i < 40 && r.entries == 0; ++i) r = s.step(target, false, true);
    EXPECT_EQ(r.entries, 1);
}

TEST(NpcTurrets, BeyondReachIsTrackedNotFired) {
    DosRandMode mode(false);
    TurretScene s = tail_scene();  // reach 1000 x 2 = 2000
    const GameObject target = object_at(0.0f, 2500.0f);
    const NpcTurretFireResult r = s.step(target, true, false);
    EXPECT_EQ(r.entries, 0);
    EXPECT_FLOAT_EQ(turret_gun_max_range(s.mounts, s.catalogs, 0, &s.hardpoints), 2000.0f);
}

TEST(NpcTurrets, RoundsOnTheShipComeFirst) {
    DosRandMode mode(false);
    guns::GunType pd = testing::plain_gun();
    pd.ai.present = true;
    pd.ai.targets = guns::kAiTargetsFightersAndRounds;
    TurretScene s = tail_scene(pd);
    const GameObject target = object_at(0.0f, 800.0f);
    // A missile behind and to the side locked on this ship, another locked on someone else.
    for (const std::uint32_t locked : {77u, 9u}) {
        Projectile* m = acquire_projectile(*s.pool);
        spawn_projectile_in_frame(*m, {300, 0, -300}, Matrix3x3{}, {}, 0.0f, {}, 5.0f, 0, &s.art, false, 0, nullptr);
        m->kind = kRoundMissile;
        m->acceleration = 10.0f;
        m->hit_points = 10;
        m->lock_target_id = locked;
        m->owner_id = 50;
    }
    NpcTurretFireResult r;
    for (int i = 0; i < 60 && r.entries == 0; ++i) r = s.step(target, false, true);
    ASSERT_EQ(r.entries, 1);
    EXPECT_EQ(r.shots[0].round_target, 1);  // the second slot: the one locked on ship 9
}

TEST(NpcTurrets, FlakBurstScatterBounds) {
    guns::GunType flak = testing::plain_gun();
    flak.ai.present = true;
    flak.ai.burst = true;
    flak.warhead.present = true;
    flak.warhead.blast_radius = 100.0f;
    flak.lifetime_s = 10.0f;  // reach 10000
    for (const float d : {8000.0f, 1000.0f}) {
        SCOPED_TRACE(d);
        int bursts = 0;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            DosRandMode mode(false);
            TurretScene s = tail_scene(flak);
            s.rng = Rng(seed);
            s.ship.ai.shell_wait_ms = 500;  // a shell is still waiting: bursts unless the roll is below 8
            GameObject target = object_at(0.0f, d);
            target.velocity = {0, 0, 100};
            const NpcTurretFireResult r = s.step(target, false, false, 0.0f);
            if (r.bursts == 0) continue;
            ++bursts;
            const Projectile& p = (*s.pool)[static_cast<std::size_t>(r.last_burst_slot)];
            const float bound = std::min(std::max(0.125f * d, 400.0f) + 80.0f, 1000.0f);
            for (const float off : {p.position.x - target.position.x, p.position.y - target.position.y,
                                    p.position.z - target.position.z}) {
                EXPECT_LE(std::fabs(off), bound + 1e-3f);
            }
            EXPECT_TRUE(p.turret_round);
            EXPECT_GT(s.ship.ai.gun_states[0].cooldown, 0.0f);
        }
        EXPECT_GT(bursts, 30);  // a shell only on rolls below 8 of 101
    }
}

TEST(NpcTurrets, TrackPointLimitsAndCentre) {
    Turret t;
    t.kind = 0;
    t.traverse_dps = 90.0f;
    t.yaw_free = false;
    t.yaw_min = -30.0f;
    t.yaw_max = 30.0f;
    t.pitch_min = -10.0f;
    t.pitch_max = 10.0f;
    GameObject ship;
    EXPECT_FALSE(turret_track_point(t, ship, {0, 0, 0.0005f}, 1.0f, 2.0f));
    EXPECT_EQ(t.yaw, 0.0f);
    // 60 degrees right is clamped to 30; one second turns at most 90.
    EXPECT_FALSE(turret_track_point(t, ship, {std::sin(1.0472f) * 100, 0, std::cos(1.0472f) * 100}, 1.0f, 2.0f));
    EXPECT_NEAR(t.yaw, 30.0f, 1e-4f);
    EXPECT_TRUE(turret_track_point(t, ship, {std::sin(0.3f) * 100, 0, std::cos(0.3f) * 100}, 1.0f, 2.0f));
    EXPECT_NEAR(t.yaw, 0.3f * 57.29578f, 1e-3f);
}

}  // namespace
}  // namespace voidhaul::sim
