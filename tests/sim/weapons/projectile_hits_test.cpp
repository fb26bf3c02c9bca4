#include "sim/weapons/projectile_hits.h"

#include <gtest/gtest.h>

#include "sim/combat_scene.h"
#include "sim/weapons/hit_damage.h"
#include "sim/weapons/submunition_release.h"
#include "sim/vector_math.h"

namespace voidhaul::sim {
namespace {

using testing::CombatScene;

guns::GunType warhead_gun(float blast_radius, bool on_hit = true) {
    guns::GunType g = testing::plain_gun(50.0f);
    g.warhead.present = true;
    g.warhead.blast_radius = blast_radius;
    g.warhead.falloff = guns::kFalloffNone;
    g.warhead.on_hit = on_hit;
    g.warhead.on_expiry = true;
    return g;
}

float armour_lost(const NpcShip& s) { return 4000.0f - (s.defence.armour[0] + s.defence.armour[1] + s.defence.armour[2] + s.defence.armour[3]); }

TEST(ProjectileHits, NothingWithoutARandomSource) {
    CombatScene s;
    s.ship({0, 0, 100});
    Projectile& b = s.bolt({}, {0, 0, 4000}, 0);
    s.context.rng = nullptr;
    s.resolve();
    EXPECT_TRUE(b.active);
    EXPECT_TRUE(s.events.empty());
}

TEST(ProjectileHits, ABoltHitsAndIsSpent) {
    CombatScene s;
    s.ship({0, 0, 100});
    Projectile& b = s.bolt({}, {0, 0, 4000}, 0);
    s.context.full_damage = 1;
    s.resolve();
    EXPECT_FALSE(b.active);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].damage, 100.0f);
    EXPECT_EQ(s.events[0].slot, 0);
}

TEST(ProjectileHits, SixWarheadPelletsDamageAShipOnce) {
    CombatScene s;
    s.guns[0] = warhead_gun(300.0f);
    s.guns[0].warhead.fuse_radius = 300.0f;
    s.guns[0].warhead.arm_s = 0.0f;
    NpcShip& near = s.ship({0, 0, 150});
    NpcShip& far = s.ship({450, 0, 150});
    s.context.full_damage = 1;
    for (std::uint8_t k = 0; k < 6; ++k) {
        Projectile& p = s.bolt({static_cast<float>(k) * 60.0f, 150, 100}, {0, 0, 1000}, 77);
        p.shot_sequence = 5;
        p.pellet = k;
    }
    ShotBlastMemo memo;
    s.resolve(nullptr, &memo);
    // Every pellet fused at once; their blasts reached the first ship once, and the second
    // once, from the first pellet in its reach.
    EXPECT_EQ(armour_lost(near), 50.0f);
    EXPECT_EQ(armour_lost(far), 50.0f);
    EXPECT_EQ(s.free_count(), 512);
}

TEST(ProjectileHits, ADirectHitIsRecordedSoTheShotsBlastsSpareIt) {
    CombatScene s;
    s.guns[0] = warhead_gun(500.0f);
    NpcShip& target = s.ship({0, 0, 100});
    s.context.full_damage = 1;
    Projectile& a = s.bolt({}, {0, 0, 4000}, 77);
    a.shot_sequence = 2;
    Projectile& b = s.bolt({30, 0, 0}, {0, 0, 1}, 77);
    b.shot_sequence = 2;
    b.pellet = 1;
    b.lifetime = 0.0f;  // ends this step and blasts on expiry
    ShotBlastMemo memo;
    std::vector<Detonation> detonations;
    s.resolve(&detonations, &memo);
    EXPECT_EQ(armour_lost(target), 50.0f);
    ASSERT_EQ(detonations.size(), 2u);
    EXPECT_EQ(detonations[0].reason, kDetonationHit);
    EXPECT_EQ(detonations[1].reason, kDetonationEndOfFlight);
    EXPECT_TRUE(first_detonation_of_shot(detonations, 0));
    EXPECT_FALSE(first_detonation_of_shot(detonations, 1));
}

TEST(ProjectileHits, AWarheadBoltWithoutOnHitDamagesOnlyTheShipItHits) {
    CombatScene s;
    s.guns[0] = warhead_gun(500.0f, false);
    s.guns[0].warhead.on_expiry = false;
    NpcShip& hit = s.ship({0, 0, 100});
    NpcShip& beside = s.ship({120, 0, 100});
    s.context.full_damage = 1;
    s.bolt({}, {0, 0, 4000}, 0);
    s.resolve();
    EXPECT_EQ(armour_lost(hit), 50.0f);
    EXPECT_EQ(armour_lost(beside), 0.0f);
}

TEST(ProjectileHits, BoltsAndRounds) {
    {
        // A bolt and a missile of one shooter never meet.
        CombatScene s;
        Projectile& m = s.bolt({0, 0, 100}, {0, 0, -10}, 5);
        m.gun_index = -1;
        m.ordnance_index = 0;
        m.kind = kRoundMissile;
        m.hit_points = 10;
        m.hit_radius = 10;
        s.ordnance.resize(1);
        Projectile& b = s.bolt({}, {0, 0, 4000}, 5);
        s.resolve();
        EXPECT_TRUE(m.active);
        EXPECT_TRUE(b.active);
    }
    {
        // A bolt of shooter 0 strikes it; 50 damage shoots down 10 hit points.
        CombatScene s;
        s.ordnance.resize(1);
        Projectile& m = s.bolt({0, 0, 100}, {0, 0, -10}, 5);
        m.gun_index = -1;
        m.ordnance_index = 0;
        m.kind = kRoundMissile;
        m.hit_points = 10;
        s.bolt({}, {0, 0, 4000}, 0);
        std::vector<RoundShotDown> down;
        std::vector<RoundHit> hits;
        s.context.rounds_shot_down = &down;
        s.context.round_hits = &hits;
        s.resolve();
        EXPECT_FALSE(m.active);
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].by_bolt, 1);
        EXPECT_EQ(down[0].victim_shooter, 5u);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].destroyed, 1);
    }
}

TEST(ProjectileHits, ARoundAtTheSameTimeAsAShipLosesToTheShip) {
    CombatScene s;
    s.ordnance.resize(1);
    NpcShip& ship = s.ship({0, 0, 100});
    ship.radius = 10.0f;
    // A sphere hull counts at the start of the step; the round touches the bolt then too.
    Projectile& m = s.bolt({0, 0, 3}, {}, 5);
    m.gun_index = -1;
    m.ordnance_index = 0;
    m.kind = kRoundMissile;
    m.hit_points = 10;
    m.hit_radius = 0;
    s.context.full_damage = 1;
    Projectile& b = s.bolt({}, {0, 0, 4000}, 0);
    b.hit_radius = 5;
    s.resolve();
    EXPECT_TRUE(m.active);
    EXPECT_EQ(armour_lost(ship), 100.0f);
}

TEST(ProjectileHits, AMineIgnoresShipsBeforeItIsArmed) {
    for (const float age : {0.5f, 3.0f}) {
        SCOPED_TRACE(age);
        CombatScene s;
        s.context.now_ns = 10'000'000'000ull;
        s.ordnance.resize(1);
        s.ordnance[0].mine.arm_s = 2.0f;
        s.ordnance[0].damage = 30;
        NpcShip& ship = s.ship({0, 0, 0});
        Projectile& mine = s.bolt({0, 0, 10}, {}, 0);
        mine.gun_index = -1;
        mine.ordnance_index = 0;
        mine.kind = kRoundMine;
        mine.spawn_time_ns = s.context.now_ns - static_cast<std::uint64_t>(age * 1e9f);
        s.resolve();
        EXPECT_EQ(mine.active, age < 2.0f);
        EXPECT_EQ(armour_lost(ship) > 0.0f, age >= 2.0f);
    }
}

TEST(ProjectileHits, SixteenChildrenWithSeventyFreeSlotsSpawnSix) {
    testing::SimLogCapture capture(1);
    CombatScene s;
    s.guns[0].submunitions.present = true;
    s.guns[0].submunitions.count = 16;
    s.guns[0].submunitions.on_expiry = true;
    // 70 slots free once the parent has gone.
    for (std::size_t i = 0; i < kProjectilePoolSize - 70; ++i) (*s.pool)[511 - i].active = true;
    Projectile& parent = s.bolt({}, {0, 0, 1000}, 3);
    parent.lifetime = 0.0f;
    parent.pattern_seed = 99;
    std::vector<std::int32_t> spawned;
    s.context.spawned_slots = &spawned;
    std::uint32_t ids = 100;
    s.context.next_round_id = [&ids] { return ids++; };
    s.resolve();
    ASSERT_EQ(spawned.size(), 6u);
    EXPECT_EQ(spawned[0], 0);  // the parent's slot is free again
    const Projectile& child = (*s.pool)[static_cast<std::size_t>(spawned[0])];
    EXPECT_EQ(child.submunition_source, 0);
    EXPECT_EQ(child.owner_id, 3u);
    EXPECT_EQ(child.net_id, 100u);
    EXPECT_EQ(child.pellet, 0);
    ASSERT_EQ(testing::SimLogCapture::count("submunitions"), 1);
    EXPECT_EQ(testing::SimLogCapture::lines().back().text,
              "10 submunitions not spawned: the round pool keeps 64 slots free");
}

TEST(ProjectileHits, SubmunitionPatterns) {
    const struct {
        const char* name;
        std::uint8_t pattern;
    } kCases[] = {{"cone", guns::kSubmunitionCone}, {"ring", guns::kSubmunitionRing},
                  {"fan", guns::kSubmunitionFan},   {"line", guns::kSubmunitionLine}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CombatScene s;
        s.guns[0].submunitions.present = true;
        s.guns[0].submunitions.count = 4;
        s.guns[0].submunitions.pattern = c.pattern;
        s.guns[0].submunitions.inherit_velocity = 0.0f;
        Projectile& parent = s.bolt({}, {0, 0, 1000}, 3);
        parent.lifetime = 0.0f;
        std::vector<std::int32_t> spawned;
        s.context.spawned_slots = &spawned;
        s.resolve();
        ASSERT_EQ(spawned.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const Projectile& child = (*s.pool)[static_cast<std::size_t>(spawned[i])];
            // Each child passes the release point at the release time (0 here).
            EXPECT_EQ(child.launch_position, (Vector3{0, 0, 0}));
            const float speed = c.pattern == guns::kSubmunitionLine ? 1000.0f * static_cast<float>(i + 1) / 4.0f : 1000.0f;
            EXPECT_NEAR(length(child.velocity), speed, 0.05f);
        }
    }
}

TEST(ProjectileHits, APlanetFirstConsumesTheRound) {
    CombatScene s;
    s.guns[0].lethal.planets = true;
    NpcShip& ship = s.ship({0, 0, 150});
    const std::vector<SubVolume> hull{{2, {-50, -50, -50}, {50, 50, 50}}};
    std::vector<PlanetTarget> planets{{0, 0, 5000, 100}, {0, 0, 80, 10}};
    std::vector<std::uint64_t> hit;
    std::vector<std::uint32_t> rounds;
    s.context.planets = &planets;
    s.context.planets_hit = &hit;
    s.context.planet_rounds = &rounds;
    Projectile& b = s.bolt({}, {0, 0, 4000}, 0);
    b.net_id = 41;
    s.build_targets();
    s.targets[0].sub_volumes = &hull;
    resolve_projectile_hits(s.world, *s.pool, s.catalogs, s.context, local_player_relations(), s.events, s.on_kill,
                            nullptr, nullptr);
    EXPECT_FALSE(b.active);
    EXPECT_EQ(hit, (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(rounds, (std::vector<std::uint32_t>{41}));
    EXPECT_EQ(armour_lost(ship), 0.0f);
    EXPECT_TRUE(s.events.empty());
}

TEST(ProjectileHits, PlanetContactTime) {
    const PlanetTarget p{0, 0, 100, 10};
    EXPECT_EQ(planet_contact_time(p, {0, 0, 95}, {}, 0.0f, 1.0f), 0.0f);
    EXPECT_NEAR(*planet_contact_time(p, {}, {0, 0, 100}, 5.0f, 1.0f), 0.85f, 1e-5f);
    EXPECT_FALSE(planet_contact_time(p, {}, {0, 0, 100}, 5.0f, 0.5f));
    EXPECT_FALSE(planet_contact_time(p, {}, {0, 0, -100}, 5.0f, 1.0f));
}

TEST(ProjectileHits, OwnedShipKills) {
    CombatScene s;
    NpcShip& wing = s.ship({});
    wing.player_owned = 1;
    wing.repair_fitted = 1;
    wing.owned_ship_key = 12;
    const NpcShip& victim = s.ship({0, 0, 100});
    CombatEvent e;
    e.killed = 1;
    e.shooter_id = wing.id;
    e.target_id = victim.id;
    const auto kill = owned_ship_kill(s.world, e);
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->owned_ship, 12u);
    EXPECT_EQ(kill->ship_id, wing.id);
    EXPECT_EQ(kill->victim_id, victim.id);
    wing.repair_fitted = 0;
    EXPECT_FALSE(owned_ship_kill(s.world, e));
    wing.repair_fitted = 1;
    e.fragile_kill = 1;
    EXPECT_FALSE(owned_ship_kill(s.world, e));
}

TEST(MovingSphere, Interval) {
    const auto hit = moving_sphere_contact({0, 0, -100}, {0, 0, 100}, 10.0f, 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->start, 0.9f, 1e-5f);
    EXPECT_NEAR(hit->end, 1.1f, 1e-5f);
    EXPECT_FALSE(moving_sphere_contact({0, 0, -100}, {0, 0, 100}, 10.0f, 0.5f));
    EXPECT_FALSE(moving_sphere_contact({0, 0, -100}, {}, 10.0f, 1.0f));
    EXPECT_TRUE(moving_sphere_contact({0, 0, -5}, {}, 10.0f, 1.0f));
}

}  // namespace
}  // namespace voidhaul::sim
