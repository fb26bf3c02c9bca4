#include "sim/weapons/blasts.h"

#include <gtest/gtest.h>

#include "sim/combat_scene.h"

namespace voidhaul::sim {
namespace {

using testing::CombatScene;

TEST(BlastFalloff, Shapes) {
    const struct {
        const char* name;
        std::uint8_t falloff;
        float distance;
        float expected;
    } kCases[] = {
        {"quadratic at half", guns::kFalloffQuadratic, 50.0f, 25.0f},
        {"linear at half", guns::kFalloffLinear, 50.0f, 50.0f},
        {"none at the edge", guns::kFalloffNone, 100.0f, 100.0f},
        {"none beyond", guns::kFalloffNone, 100.5f, 0.0f},
        {"inverse square at the centre", guns::kFalloffInverseSquare, 0.0f, 100.0f},
        {"inverse square at half", guns::kFalloffInverseSquare, 50.0f, 10.24f},
        {"inverse square at 60 %", guns::kFalloffInverseSquare, 60.0f, 7.111111f},
        {"inverse square at 90 %", guns::kFalloffInverseSquare, 90.0f, 4.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(blast_falloff(100.0f, c.distance, 100.0f, c.falloff), c.expected, 1e-4f);
    }
    EXPECT_EQ(blast_falloff(100.0f, 0.0f, 0.0f, guns::kFalloffNone), 0.0f);
}

TEST(ShotBlastMemo, SixteenIdsAShotAndTheOldestEntryGoes) {
    ShotBlastMemo memo;
    Projectile round;
    round.owner_id = 3;
    round.shot_sequence = 9;
    round.lifetime = 1.0f;
    for (std::uint32_t id = 1; id <= 17; ++id) memo.record(round, id, 0);
    EXPECT_TRUE(memo.reached(round, 16));
    EXPECT_FALSE(memo.reached(round, 17));
    for (std::uint32_t shot = 100; shot < 163; ++shot) {
        Projectile other = round;
        other.shot_sequence = shot;
        memo.record(other, 1, 0);
    }
    EXPECT_TRUE(memo.reached(round, 1));
    Projectile newest = round;
    newest.shot_sequence = 500;
    memo.record(newest, 1, 0);  // all 64 live: the oldest stamp is taken
    EXPECT_FALSE(memo.reached(round, 1));
    EXPECT_EQ(memo.find(round), memo.entries.size());
}

TEST(ShotImpactThrottle, OneImpactAShotAndAThirtyTwoShotRing) {
    ShotImpactThrottle t;
    Projectile r;
    r.owner_id = 1;
    EXPECT_TRUE(t.presents(r, 1));
    EXPECT_TRUE(t.presents(r, 1));
    EXPECT_TRUE(t.presents(r, 6));
    EXPECT_FALSE(t.presents(r, 6));
    for (std::uint32_t shot = 1; shot <= 32; ++shot) {
        Projectile other = r;
        other.shot_sequence = shot;
        EXPECT_TRUE(t.presents(other, 6));
    }
    EXPECT_TRUE(t.presents(r, 6));  // pushed out by the 33rd
}

TEST(Beam, StopsAtTheFirstShip) {
    CombatScene s;
    const NpcShip& target = s.ship({0, 0, 1250}, 1000.0f);
    s.build_targets();
    BeamStep beam;
    beam.shooter_id = 0;
    beam.direction = {0, 0, 1};
    beam.range = 5000.0f;
    beam.damage = 20.0f;
    beam.gun = 4;
    const BeamStepResult r = resolve_beam_step(s.world, s.context, local_player_relations(), beam, s.events, s.on_kill);
    EXPECT_EQ(r.hit, 1);
    EXPECT_NEAR(r.length, 1200.0f, 0.05f);
    EXPECT_EQ(r.target_id, target.id);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].source_tag, 4);
    EXPECT_EQ(s.events[0].slot, -1);

    beam.direction = {1, 0, 0};
    const BeamStepResult miss = resolve_beam_step(s.world, s.context, local_player_relations(), beam, s.events, s.on_kill);
    EXPECT_EQ(miss.hit, 0);
    EXPECT_EQ(miss.length, 5000.0f);
    EXPECT_EQ(miss.end, (Vector3{5000, 0, 0}));
}

}  // namespace
}  // namespace voidhaul::sim
