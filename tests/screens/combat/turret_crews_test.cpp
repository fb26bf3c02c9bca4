#include "screens/combat/turret_crews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <memory>

#include "sim/vector_math.h"
#include "support/gun_types.h"

namespace voidhaul::screens {
namespace {

using test::bolt_gun;

const std::vector<guns::GunType> kGuns{bolt_gun(1000.0f, 2.0f)};      // reaches 2000
const std::vector<savegame::GunMount> kSeatZeroGun{{0, 5, 0}};  // hardpoint 5: seat 0 by the stock rule

// The player at the origin facing +z, seat 0 a turret that turns anywhere at once.
struct Scene {
    sim::World world;
    FlightState state;
    TurretCrewFrame frame;

    Scene() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        state.ship_radius = 40.0f;
        sim::Turret& seat = state.turrets[0];
        seat.kind = 1;
        seat.yaw_free = true;
        seat.pitch_min = -90.0f;
        seat.pitch_max = 90.0f;
        seat.traverse_dps = 1.0e6f;
        frame.rules.crews = true;
        frame.dt = 0.05f;
        frame.guns = &kSeatZeroGun;
        frame.gun_types = &kGuns;
    }
    sim::NpcShip& ship_at(const sim::Vector3& position, std::uint8_t tier = 0) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->position = position;
        ship->relation.tier = tier;
        return world.add(std::move(ship));
    }
    std::array<bool, 8> run() { return update_turret_crews(state, world, frame); }
    sim::Vector3 aim() const { return state.turrets[0].aim.row(2); }
};

TEST(TurretCrewShips, HoldFireEngagesOnlyALockedHostileTarget) {
    const struct {
        const char* name;
        bool hold_fire;
        bool locked;
        bool targeted;
        bool own_ship;
        bool fires;
    } kCases[] = {{"hold fire without a lock", true, false, true, false, false},
                  {"hold fire, locked", true, true, true, false, true},
                  {"hold fire, locked on an own ship", true, true, true, true, false},
                  {"hold fire, nothing targeted", true, true, false, false, false},
                  {"free fire takes the nearest hostile", false, false, false, false, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.frame.rules.hold_fire = c.hold_fire;
        sim::NpcShip& hostile = scene.ship_at({600.0f, 0.0f, 0.0f});
        hostile.player_owned = c.own_ship ? 1 : 0;
        if (c.targeted) scene.state.target_id = static_cast<std::int32_t>(hostile.id);
        scene.state.target_locked = c.locked;
        EXPECT_EQ(scene.run()[0], c.fires);
        // A seat that holds fire stays at rest instead of tracking.
        EXPECT_EQ(scene.aim().x > 0.99f, c.fires);
    }
}

TEST(TurretCrewShips, PicksTheNearestHostileAndIgnoresFriendsAndWrecks) {
    Scene scene;
    scene.ship_at({0.0f, 0.0f, 300.0f}, 3);                 // friendly
    scene.ship_at({0.0f, 300.0f, 0.0f}).destroyed = 1;    // wreck
    scene.ship_at({-900.0f, 0.0f, 0.0f});                  // hostile, nearer
    scene.ship_at({1500.0f, 0.0f, 0.0f});                  // hostile, farther
    EXPECT_EQ(nearest_hostile_ship(scene.world)->position.x, -900.0f);
    EXPECT_TRUE(scene.run()[0]);
    EXPECT_LT(scene.aim().x, -0.99f);
}

TEST(TurretCrewShips, OutOfRangeTracksButHoldsFireAndWithoutCrewNothingHappens) {
    Scene scene;
    scene.ship_at({0.0f, 0.0f, -2500.0f});
    EXPECT_FALSE(scene.run()[0]);
    EXPECT_LT(scene.aim().z, -0.99f);

    Scene classic;
    classic.frame.rules.crews = false;
    classic.ship_at({600.0f, 0.0f, 0.0f});
    EXPECT_FALSE(classic.run()[0]);
    EXPECT_LT(std::fabs(classic.aim().x), 0.01f);  // left at rest, not turned to the hostile
}

TEST(TurretCrewShips, TheMannedSeatTurnsByHand) {
    Scene scene;
    scene.ship_at({600.0f, 0.0f, 0.0f});
    scene.frame.manned_seat = 0;
    scene.frame.control_yaw = 1.0f;
    scene.state.turrets[0].traverse_dps = 90.0f;
    scene.frame.dt = 0.5f;  // 45 degrees by hand, not the snap to the hostile
    EXPECT_FALSE(scene.run()[0]);
    EXPECT_NEAR(scene.state.turrets[0].yaw, 45.0f, 1e-3f);
}

TEST(TurretCrewRocks, ThreatNeedsACloseApproachWithinEightSeconds) {
    sim::GameObject ship;
    const struct {
        const char* name;
        sim::Vector3 position;
        sim::Vector3 velocity;
        bool threat;
    } kCases[] = {{"passes at 200", {200.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, -200.0f}, false},
                  {"passes at 110", {110.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, -200.0f}, true},
                  {"passes at 100", {100.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, -200.0f}, true},
                  {"closest after 10 s", {100.0f, 0.0f, 2000.0f}, {0.0f, 0.0f, -200.0f}, false},
                  {"moving away", {100.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, 200.0f}, false},
                  {"still", {0.0f, 0.0f, 100.0f}, {}, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rock_on_collision_course({c.position, c.velocity, 20.0f}, ship, 40.0f), c.threat);
    }
}

TEST(TurretCrewRocks, ShootsOnlyRocksOnACollisionCourseWhenAllowed) {
    const struct {
        const char* name;
        float miss;
        bool shoot_rocks;
        bool fires;
    } kCases[] = {{"passing at 200", 200.0f, true, false},
                  {"passing at 100", 100.0f, true, true},
                  {"passing at 100, rocks not shot", 100.0f, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.frame.rules.shoot_rocks = c.shoot_rocks;
        scene.frame.rocks.push_back({{c.miss, 0.0f, 1000.0f}, {0.0f, 0.0f, -200.0f}, 20.0f});
        EXPECT_EQ(scene.run()[0], c.fires);
    }
}

TEST(TurretCrewRocks, MiningSkipsARockBehindAPod) {
    Scene scene;
    scene.frame.rules.mine = true;
    scene.frame.rocks.push_back({{0.0f, 0.0f, 1000.0f}, {}, 20.0f});
    scene.frame.rocks.push_back({{0.0f, 0.0f, -1200.0f}, {}, 20.0f});
    scene.frame.obstacles.push_back({{35.0f, 0.0f, 500.0f}, 10.0f});  // within 10 + 30 of the line
    EXPECT_TRUE(scene.run()[0]);
    EXPECT_LT(scene.aim().z, -0.99f);

    EXPECT_TRUE(line_of_fire_clear({}, {0.0f, 0.0f, 1000.0f}, {{{45.0f, 0.0f, 500.0f}, 10.0f}}));
    EXPECT_TRUE(line_of_fire_clear({}, {0.0f, 0.0f, 1000.0f}, {{{0.0f, 0.0f, 1100.0f}, 10.0f}}));
    EXPECT_FALSE(line_of_fire_clear({}, {0.0f, 0.0f, 1000.0f}, {{{0.0f, 0.0f, 999.0f}, 10.0f}}));
}

TEST(TurretCrewRocks, FieldRocksNeedALiveSlotAndABodySize) {
    AsteroidFieldState field;
    field.bodies[0].radius = 25.0f;
    field.rocks[0] = {{0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 10.0f}, true, 0, 0, 0, false, 0};
    field.rocks[1] = {{0.0f, 0.0f, 200.0f}, {}, true, 1, 0, 0, false, 0};  // body 1 has no size
    field.rocks[2] = {{0.0f, 0.0f, 300.0f}, {}, true, 0, 0, 0, false, 1};  // gone
    field.rocks[3] = {{0.0f, 0.0f, 400.0f}, {}, false, 0, 0, 0, false, 0};
    const std::vector<TurretRock> rocks = turret_rocks(field, 2'000'000'000);
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(rocks[0].position, (sim::Vector3{0.0f, 0.0f, 120.0f}));
    EXPECT_EQ(rocks[0].size, 25.0f);
}

TEST(TurretCrews, SameInputsGiveTheSameAimBitForBit) {
    const auto run = [] {
        Scene scene;
        scene.frame.rules.shoot_rocks = true;
        scene.state.turrets[0].traverse_dps = 120.0f;
        sim::NpcShip& hostile = scene.ship_at({1500.0f, 200.0f, 0.0f});
        hostile.velocity = {-40.0f, 0.0f, 60.0f};
        std::vector<std::uint8_t> fired;
        for (int frame = 0; frame < 600; ++frame) {
            hostile.position += hostile.velocity * scene.frame.dt;
            fired.push_back(scene.run()[0] ? 1 : 0);
        }
        return std::make_pair(scene.state.turrets[0].aim.row(2), fired);
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(std::count(first.second.begin(), first.second.end(), 1), 0);
}

}  // namespace
}  // namespace voidhaul::screens
