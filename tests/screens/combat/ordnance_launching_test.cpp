#include "screens/combat/ordnance_launching.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/combat_music.h"
#include "sim/ordnance_test_support.h"
#include "sim/sim_test_support.h"

namespace voidhaul::screens {
namespace {

struct LaunchScene {
    std::unique_ptr<WeaponFireState> state = std::make_unique<WeaponFireState>();
    sim::GameObject ship;
    std::vector<guns::MissileType> ordnance{sim::testing::torpedo(), sim::testing::missile(4, sim::kSeekerDumbFire)};
    std::vector<guns::LauncherType> launcher_types{sim::testing::launcher(50), sim::testing::launcher(51)};
    std::vector<savegame::LauncherMount> launchers{{50, 1, 0}, {51, 2, 0}, {50, 3, 0}};
    sim::ProjectileArt art;
    guns::OrdnanceHold hold;
    sim::OrdnanceLockContext lock;
    sim::testing::DosRandMode rand_mode{false};

    LaunchScene() {
        ship.id = 5;
        art.entries.push_back({"round", 10, 6, 1, -1, 300.0f, 800.0f});
        art.ordnance_art.assign(ordnance.size(), 0);
        hold.counts = {3, 6, 0, 0, 0};
    }
    bool launch(int& selected, const std::vector<sim::MountWear>* wear = nullptr, int index = 1, int id = 4) {
        for (float& t : state->launcher_timers) t = 0.0f;
        return fire_launchers(*state, ship, launchers, ordnance, launcher_types, art, index, hold, id, selected, 0,
                              lock, wear, 0, nullptr);
    }
};

TEST(FireLaunchers, AlternatesBetweenTheLaunchersOfTheFamily) {
    LaunchScene s;
    int selected = 0;
    ASSERT_TRUE(s.launch(selected));
    EXPECT_EQ(selected, 2);
    ASSERT_TRUE(s.launch(selected));
    EXPECT_EQ(selected, 0);
    // Id 4 spends the second of the five stock counters.
    EXPECT_EQ(s.hold.counts[1], 4);
    EXPECT_EQ(s.hold.counts[0], 3);
}

TEST(FireLaunchers, StepsPastAWornLauncher) {
    LaunchScene s;
    std::vector<sim::MountWear> wear(3);
    wear[0].limit = 10;
    wear[0].wear = 10.0f;
    int selected = 0;
    ASSERT_TRUE(s.launch(selected, &wear));
    EXPECT_EQ(selected, 0);  // launched from 2, then moved on
    EXPECT_EQ(s.hold.counts[1], 5);

    // A limit of 0 never counts as worn.
    wear[0].limit = 0;
    selected = 0;
    ASSERT_TRUE(s.launch(selected, &wear));
    EXPECT_EQ(selected, 2);
}

TEST(FireLaunchers, RefusesUnknownOrdnanceAndIdsOutsideTheHold) {
    LaunchScene s;
    int selected = 0;
    sim::OrdnanceLaunchResult result;
    result.launched = true;
    EXPECT_FALSE(fire_launchers(*s.state, s.ship, s.launchers, s.ordnance, s.launcher_types, s.art, 7, s.hold, 4,
                                selected, 0, s.lock, nullptr, 0, &result));
    EXPECT_FALSE(result.launched);
    EXPECT_EQ(result.salvo_interval, 0.25f);
    EXPECT_FALSE(s.launch(selected, nullptr, 1, 200));
    EXPECT_EQ(selected, 0);
}

TEST(FireSalvoRound, NeverMovesTheSelection) {
    LaunchScene s;
    const int selected = 0;
    EXPECT_TRUE(fire_salvo_round(*s.state, s.ship, s.launchers, s.ordnance, s.launcher_types, s.art, 1, s.hold, 4,
                                 selected, 0, s.lock, nullptr, 0));
    EXPECT_EQ(s.hold.counts[1], 5);
}

TEST(NpcOrdnanceGate, WaitsWhileTheTrackedRoundFlies) {
    auto state = std::make_unique<WeaponFireState>();
    sim::AiPilotState pilot;
    pilot.ordnance_wait = 0.3f;
    tick_npc_ordnance_gate(*state, pilot, 0.5f);
    EXPECT_EQ(pilot.ordnance_wait, 0.0f);

    state->projectiles[9].active = true;
    state->projectiles[9].spawn_time_ns = 100;
    pilot.last_round_slot = 9;
    pilot.last_round_spawn_ns = 100;
    pilot.pending_ordnance_wait = 4.0f;
    tick_npc_ordnance_gate(*state, pilot, 0.5f);
    EXPECT_EQ(pilot.ordnance_wait, 0.0f);
    EXPECT_EQ(pilot.last_round_slot, 9);

    // The slot now holds another round: the wait starts at once.
    state->projectiles[9].spawn_time_ns = 200;
    tick_npc_ordnance_gate(*state, pilot, 0.5f);
    EXPECT_EQ(pilot.ordnance_wait, 4.0f);
    EXPECT_EQ(pilot.last_round_slot, -1);
    EXPECT_EQ(pilot.last_round_spawn_ns, 0u);
    EXPECT_EQ(pilot.pending_ordnance_wait, 0.0f);
}

TEST(MissileLockIndicator, RangeIsInclusiveAndGatesRefuse) {
    guns::MissileType type = sim::testing::missile(4, sim::kSeekerDumbFire);
    type.lock_range = 1000;
    sim::GameObject shooter;
    sim::GameObject target;
    target.position = {0.0f, 0.0f, 1000.0f};
    const sim::OrdnanceLockContext lock;
    const bool at_range = missile_lock_indicator_active(&type, 1, false, 1000.0f, shooter, target, lock);
    EXPECT_EQ(at_range, sim::ordnance_can_lock(sim::kSeekerDumbFire, shooter, target, false, false, false));
    EXPECT_FALSE(missile_lock_indicator_active(&type, 1, false, 1000.5f, shooter, target, lock));
    EXPECT_FALSE(missile_lock_indicator_active(&type, 0, false, 10.0f, shooter, target, lock));
    EXPECT_FALSE(missile_lock_indicator_active(&type, 1, true, 10.0f, shooter, target, lock));
    EXPECT_FALSE(missile_lock_indicator_active(nullptr, 1, false, 10.0f, shooter, target, lock));
}

}  // namespace
}  // namespace voidhaul::screens
