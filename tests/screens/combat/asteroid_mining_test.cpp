#include "screens/combat/asteroid_mining.h"

#include <gtest/gtest.h>

#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kNow = 50'000'000'000;

struct MiningRig {
    game::MiningRules rules;
    game::MiningFlightTally tally;
    game::MiningTexts texts;
    std::vector<savegame::CargoEntry> cargo{{"Mining Eqpmnt", 30, 1, false, -1}};
    AsteroidFieldState field;
    FlightObjects objects;
    std::vector<OrePodRequest> requests;

    MiningRig() {
        rules.gate_commodity_id = 30;
        rules.chance = 100;
        rules.ores = {{"Iron", 10, 1, 1, 2}};
        field.rocks[2].active = true;
        field.rocks[2].position = {10, 20, 30};
        field.rocks[2].velocity = {1, 0, 0};
        field.rocks[2].spawn_ns = kNow - 1'000'000'000;
    }
    AsteroidMiningPass pass() {
        AsteroidMiningPass p;
        p.rules = &rules;
        p.tally = &tally;
        p.field_key = {4, 0};
        p.cargo = &cargo;
        p.texts = &texts;
        p.player_id = 7;
        p.turret_mounts = {0, 0, 1};
        p.spawn_pod = [this](FlightObjects& objects, const OrePodRequest& r) {
            requests.push_back(r);
            auto pod = std::make_unique<sim::EjectedPilot>();
            sim::EjectedPilot* raw = pod.get();
            objects.push_back(std::move(pod));
            return raw;
        };
        return p;
    }
};

TEST(AsteroidMining, Switches) {
    EXPECT_TRUE(asteroid_mining_enabled(true, false, true, true));
    EXPECT_FALSE(asteroid_mining_enabled(true, true, true, true));
    EXPECT_FALSE(asteroid_mining_enabled(true, false, true, false));
    EXPECT_FALSE(turret_mining_wanted(0, false, 1));  // Classic
    EXPECT_FALSE(turret_mining_wanted(2, true, 1));   // multiplayer
    EXPECT_TRUE(turret_mining_wanted(1, false, 1));
    EXPECT_FALSE(turret_mining_wanted(2, false, 0));
    EXPECT_TRUE(turret_mining_wanted(2, false, 2));
    EXPECT_FALSE(turret_mining_wanted(1, false, 2));
    EXPECT_TRUE(autonomous_turret_mining(true, true, false, true));
    EXPECT_FALSE(autonomous_turret_mining(true, true, true, true));
    EXPECT_FALSE(autonomous_turret_mining(true, true, false, false));
}

TEST(AsteroidMining, SameTallyAndSlotSamePodDirection) {
    MiningRig a;
    MiningRig b;
    AsteroidMiningPass pa = a.pass();
    AsteroidMiningPass pb = b.pass();
    std::uint8_t code = 0;
    ASSERT_TRUE(mine_rock_burst(pa, a.field, 2, kNow, a.objects, &code));
    ASSERT_TRUE(mine_rock_burst(pb, b.field, 2, kNow, b.objects));
    EXPECT_EQ(code, game::kMiningPod);
    ASSERT_EQ(a.requests.size(), 1u);
    ASSERT_EQ(b.requests.size(), 1u);
    EXPECT_EQ(a.requests[0].direction, b.requests[0].direction);
    EXPECT_EQ(a.requests[0].seed, b.requests[0].seed);
    EXPECT_EQ(a.requests[0].seed, game::mining_roll_hash({4, 0}, 0, 2, 6));
    EXPECT_NEAR(sim::length(a.requests[0].direction), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(a.requests[0].position.x, 11.0f);  // where the rock is now
    EXPECT_EQ(a.requests[0].launch_law, 2);
    EXPECT_EQ(pa.pods, 1);
    // The next burst of the field has another shot number and another direction.
    mine_rock_burst(pa, a.field, 2, kNow, a.objects);
    EXPECT_NE(a.requests[1].direction, a.requests[0].direction);
}

TEST(AsteroidMining, PodIsImmuneForTenSeconds) {
    MiningRig rig;
    AsteroidMiningPass p = rig.pass();
    mine_rock_burst(p, rig.field, 2, kNow, rig.objects);
    ASSERT_EQ(rig.objects.size(), 1u);
    const auto& pod = static_cast<const sim::EjectedPilot&>(*rig.objects[0]);
    EXPECT_FALSE(pod_takes_rounds(pod, kNow));
    EXPECT_FALSE(pod_takes_rounds(pod, kNow + 9'999'999'999));
    EXPECT_TRUE(pod_takes_rounds(pod, kNow + 10'000'000'000));
}

TEST(AsteroidMining, BadSlotOrNoTextsChangeNothing) {
    MiningRig rig;
    AsteroidMiningPass p = rig.pass();
    EXPECT_FALSE(mine_rock_burst(p, rig.field, 7, kNow, rig.objects));
    p.texts = nullptr;
    EXPECT_FALSE(mine_rock_burst(p, rig.field, 2, kNow, rig.objects));
    EXPECT_TRUE(rig.tally.fields.empty());
    EXPECT_TRUE(rig.objects.empty());
}

TEST(AsteroidMining, OnlyPlayerTurretRoundsMine) {
    MiningRig rig;
    const AsteroidMiningPass p = rig.pass();
    sim::ProjectilePool pool{};
    sim::Projectile& round = pool[5];
    round.player_round = true;
    round.owner_id = 7;
    round.gun_index = 0;
    round.mount = 2;
    sim::CombatEvent event;
    event.marker_hit = 1;
    event.shooter_is_player = 1;
    event.shooter_id = 7;
    event.slot = 5;
    EXPECT_TRUE(is_player_turret_round(event, pool, p));
    round.mount = 0;  // a forward gun
    EXPECT_FALSE(is_player_turret_round(event, pool, p));
    round.mount = 2;
    event.by_blast = 1;
    EXPECT_FALSE(is_player_turret_round(event, pool, p));
    event.by_blast = 0;
    round.kind = sim::kRoundMissile;
    EXPECT_FALSE(is_player_turret_round(event, pool, p));
    round.kind = sim::kRoundBolt;
    event.slot = 512;
    EXPECT_FALSE(is_player_turret_round(event, pool, p));
}

}  // namespace
}  // namespace voidhaul::screens
