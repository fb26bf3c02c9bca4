#include "screens/combat/target_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "input/graphics_settings.h"
#include "sim/npc/ship.h"

namespace voidhaul::screens {
namespace {

constexpr float kRange = 5000.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;

// The player at the origin facing +z; objects are added after it.
struct Scene {
    sim::World world;
    FlightState state;

    Scene() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        state.equipment_condition.scanner.fitted = true;
    }
    std::int32_t ship_at(float angle_degrees, float distance) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = {distance * std::sin(angle_degrees * kDegrees), 0.0f,
                          distance * std::cos(angle_degrees * kDegrees)};
        return static_cast<std::int32_t>(world.add(std::move(ship)).id);
    }
    std::int32_t body_ahead(std::int32_t base_id, float distance) {
        auto body = std::make_unique<sim::NavigableBody>();
        body->base_id = base_id;
        body->position = {0.0f, 0.0f, distance};
        return static_cast<std::int32_t>(world.add(std::move(body)).id);
    }
};

TEST(TargetCycling, PicksShipsInsideTheNoseConeOnly) {
    const struct {
        const char* name;
        float angle;
        float distance;
        bool picked;
    } kCases[] = {{"straight ahead", 0.0f, 1000.0f, true},
                  {"20 degrees off", 20.0f, 1000.0f, true},
                  {"30 degrees off", 30.0f, 1000.0f, false},
                  {"behind", 180.0f, 1000.0f, false},
                  {"beyond the range", 0.0f, kRange + 10.0f, false},
                  {"nearer than one unit", 0.0f, 0.5f, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const std::int32_t id = scene.ship_at(c.angle, c.distance);
        flight_cycle_target(scene.state, scene.world, kRange);
        EXPECT_EQ(scene.state.target_id, c.picked ? id : 0);
    }
}

TEST(TargetCycling, StepsThroughShipsAheadInListOrderAndClearsTheLock) {
    Scene scene;
    const std::int32_t first = scene.ship_at(0.0f, 1000.0f);
    scene.ship_at(90.0f, 1000.0f);
    const std::int32_t second = scene.ship_at(5.0f, 2000.0f);
    scene.state.target_locked = true;
    flight_cycle_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, first);
    EXPECT_FALSE(scene.state.target_locked);
    flight_cycle_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, second);
    flight_cycle_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, first);
}

TEST(TargetCycling, KeepsAListedTargetWhenNothingQualifiesAndDropsAGoneOne) {
    Scene scene;
    const std::int32_t aside = scene.ship_at(90.0f, 1000.0f);
    scene.state.target_id = aside;
    cycle_target_forward(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, aside);
    scene.state.target_id = 999;
    cycle_target_forward(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, 0);
}

TEST(TargetCycling, NeverPicksAHostedBodyOrADeadShip) {
    Scene scene;
    game::HostedBase base;
    base.record_index = 7;
    scene.state.hosted_bases.push_back(base);
    scene.body_ahead(7, 1000.0f);
    const std::int32_t dead = scene.ship_at(0.0f, 1500.0f);
    scene.world.find(static_cast<std::uint32_t>(dead))->alive = 0;
    flight_cycle_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, 0);
    const std::int32_t free_body = scene.body_ahead(8, 2000.0f);
    flight_cycle_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, free_body);
}

TEST(TargetCycling, WithoutAPlayerObjectTheTargetIsCleared) {
    Scene scene;
    scene.state.target_id = scene.ship_at(0.0f, 1000.0f);
    scene.world.player = nullptr;
    cycle_target_forward(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, 0);
}

TEST(TargetCycling, AMannedTurretLooksThroughItsOwnFacingOutsideClassic) {
    const struct {
        const char* name;
        int experience;
        bool picks_rear;
    } kCases[] = {{"classic keeps the nose", 0, false}, {"enhanced uses the turret", 1, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        g_iExperienceMode = c.experience;
        Scene scene;
        const std::int32_t rear = scene.ship_at(180.0f, 1000.0f);
        scene.state.camera_view = 4;
        scene.state.turrets[0].kind = 1;
        scene.state.turrets[0].aim.m[8] = -1.0f;  // facing -z
        flight_cycle_target(scene.state, scene.world, kRange);
        EXPECT_EQ(scene.state.target_id, c.picks_rear ? rear : 0);
    }
    g_iExperienceMode = 0;
}

TEST(TargetLock, TogglesOnlyOnAPressWithATarget) {
    FlightState state;
    flight_toggle_target_lock(state, true);
    EXPECT_FALSE(state.target_locked);
    state.target_id = 3;
    flight_toggle_target_lock(state, false);
    EXPECT_FALSE(state.target_locked);
    flight_toggle_target_lock(state, true);
    EXPECT_TRUE(state.target_locked);
    flight_toggle_target_lock(state, true);
    EXPECT_FALSE(state.target_locked);
}

TEST(LiveLookups, OnlyTheFirstObjectWithTheIdCounts) {
    Scene scene;
    const std::int32_t ship = scene.ship_at(0.0f, 100.0f);
    auto pilot = std::make_unique<sim::EjectedPilot>();
    const std::int32_t pilot_id = static_cast<std::int32_t>(scene.world.add(std::move(pilot)).id);
    EXPECT_NE(live_npc_target(scene.world, ship), nullptr);
    EXPECT_EQ(live_ejected_pilot_target(scene.world, ship), nullptr);
    EXPECT_EQ(live_target_object(scene.world, pilot_id)->id, static_cast<std::uint32_t>(pilot_id));
    EXPECT_EQ(live_target_object(scene.world, 0), nullptr);
    // A second object with the same id is never looked at.
    auto twin = std::make_unique<sim::EjectedPilot>();
    twin->id = static_cast<std::uint32_t>(ship);
    scene.world.objects.push_back(std::move(twin));
    EXPECT_EQ(live_ejected_pilot_target(scene.world, ship), nullptr);
    scene.world.find(static_cast<std::uint32_t>(ship))->alive = 0;
    EXPECT_EQ(live_target_object(scene.world, ship), nullptr);
}

TEST(AutoAcquire, PicksAShipInFrontWithAWorkingTargetingComputer) {
    const struct {
        const char* name;
        bool fitted;
        bool scanner_static;
        bool picked;
    } kCases[] = {{"working computer", true, false, true},
                  {"no computer", false, false, false},
                  {"scanner static", true, true, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const std::int32_t ship = scene.ship_at(0.0f, 1000.0f);
        scene.state.equipment_condition.scanner.fitted = c.fitted;
        scene.state.scanner_static = c.scanner_static;
        flight_auto_acquire_target(scene.state, scene.world, kRange);
        EXPECT_EQ(scene.state.target_id, c.picked ? ship : 0);
    }
}

TEST(AutoAcquire, StaticKeepsATargetThatLeftTheCone) {
    Scene scene;
    const std::int32_t aside = scene.ship_at(90.0f, 1000.0f);
    scene.ship_at(0.0f, 1000.0f);
    scene.state.target_id = aside;
    scene.state.scanner_static = true;
    flight_auto_acquire_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, aside);
    scene.state.scanner_static = false;
    flight_auto_acquire_target(scene.state, scene.world, kRange);
    EXPECT_NE(scene.state.target_id, aside);
}

TEST(AutoAcquire, ALockedTargetBeyondTheRangeIsReplacedOrTheLockCleared) {
    const struct {
        const char* name;
        bool another_ahead;
        bool locked_after;
    } kCases[] = {{"another ship ahead", true, true}, {"nothing else", false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const std::int32_t far = scene.ship_at(0.0f, kRange + 100.0f);
        const std::int32_t near = c.another_ahead ? scene.ship_at(0.0f, 1000.0f) : 0;
        scene.state.target_id = far;
        scene.state.target_locked = true;
        flight_auto_acquire_target(scene.state, scene.world, kRange);
        EXPECT_EQ(scene.state.target_id, near);
        EXPECT_EQ(scene.state.target_locked, c.locked_after);
    }
}

TEST(AutoAcquire, WithoutAPlayerObjectTargetAndLockAreCleared) {
    Scene scene;
    scene.state.target_id = scene.ship_at(0.0f, 1000.0f);
    scene.state.target_locked = true;
    scene.world.player = nullptr;
    flight_auto_acquire_target(scene.state, scene.world, kRange);
    EXPECT_EQ(scene.state.target_id, 0);
    EXPECT_FALSE(scene.state.target_locked);
}

}  // namespace
}  // namespace voidhaul::screens
