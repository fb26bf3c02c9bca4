#include "sim/world/digest.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim_digest/flight_scenario.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

namespace voidhaul::sim {
namespace {

TEST(WorldDigest, EveryMemberCounts) {
    auto pool = std::make_unique<ProjectilePool>();
    World world;
    NpcShip& ship = world.add(std::make_unique<NpcShip>());
    const std::string before = world_digest_hex(world, *pool);
    EXPECT_EQ(before, world_digest_hex(world, *pool));
    ship.ai.gun_states[23].heat_block.whole_burst = true;
    const std::string changed = world_digest_hex(world, *pool);
    EXPECT_NE(changed, before);
    (*pool)[511].damage_profile.bypasses_phase = true;
    EXPECT_NE(world_digest_hex(world, *pool), changed);
    // Negative and positive zero differ by their bits.
    (*pool)[511].damage_profile.bypasses_phase = false;
    ship.ai.gun_states[23].heat_block.whole_burst = false;
    ship.tumble.x = -0.0f;
    EXPECT_NE(world_digest_hex(world, *pool), before);
}

TEST(WorldDigest, PodsCanistersAndTheDecodeCount) {
    auto pool = std::make_unique<ProjectilePool>();
    World world;
    NpcShip& ship = world.add(std::make_unique<NpcShip>());
    EjectedPilot& pod = world.add(std::make_unique<EjectedPilot>());
    const std::string before = world_digest_hex(world, *pool);
    pod.stolen_units.push_back(1);
    const std::string stolen = world_digest_hex(world, *pool);
    EXPECT_NE(stolen, before);
    ship.ai.decode.previous_forward_known = true;
    EXPECT_NE(world_digest_hex(world, *pool), stolen);
}

TEST(WorldDigest, TheSeededBattleMatchesItsGoldenDigestInBothModes) {
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos ? "dos" : "twister");
        const auto first = scenario::run_flight_scenario(dos);
        const auto second = scenario::run_flight_scenario(dos);
        EXPECT_EQ(first.digest, second.digest);
        EXPECT_EQ(first.digest, dos ? scenario::kGoldenDosDigest : scenario::kGoldenTwisterDigest);
        // The battle reaches every road of a shot.
        EXPECT_GT(first.kills, 10u);
        EXPECT_GT(first.detonations, 100u);
        EXPECT_GT(first.rounds_shot_down, 0u);
        // And every road of ordnance.
        EXPECT_GT(first.launches, 20u);
        EXPECT_GT(first.decoys, 10u);
        EXPECT_GT(first.seductions, 0u);
        EXPECT_GT(first.mines_laid, 5u);
        EXPECT_GT(first.mines_seeking, 0u);
        EXPECT_GT(first.axes_turned, 1000u);
    }
}

}  // namespace
}  // namespace voidhaul::sim
