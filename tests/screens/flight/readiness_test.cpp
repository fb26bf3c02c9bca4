#include "screens/flight/readiness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/stock_records.h"
#include "sim/npc/ship.h"
#include "sim/values/rng.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kNow = 5'000'000'000;

// System 0 has a jump point at the origin to system 1, which jumps back.
struct JumpWorld {
    std::vector<sectors::System> records;
    std::unique_ptr<game::JumpRegistry> registry;
    sectors::RouteLocks open;
    sim::World world;
    FlightState state;

    JumpWorld() {
        sectors::System alpha = test::stock_system(0, "Alpha");
        alpha.spheres = {test::sphere(0, 0, 0, 0, 100)};
        alpha.jumps = {test::jump(0, 1)};
        sectors::System beta = test::stock_system(1, "Beta");
        beta.spheres = {test::sphere(0, 7, 8, 9, 100)};
        beta.jumps = {test::jump(0, 0)};
        records = {alpha, beta};
        registry = std::make_unique<game::JumpRegistry>(records);
        world.player = &world.add(std::make_unique<sim::GameObject>());
        state.current_system = 0;
        state.jump_drive_fitted = true;
        state.jump_fuel = 3;
    }
    FlightJumpTarget check() { return flight_check_jump_ready(state, world, *registry, open, kNow); }
};

TEST(FlightReadiness, TheJumpPointReachEndsBelow1000Units) {
    const struct {
        const char* name;
        float x;
        bool inside;
    } kCases[] = {
        {"999.9 units", 999.9f, true},
        {"exactly 1000 units", 1000.0f, false},
        {"far away", 5000.0f, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        JumpWorld w;
        w.world.player->position = {c.x, 0.0f, 0.0f};
        EXPECT_EQ(flight_inside_jump_point(w.state, w.world, *w.registry, w.open), c.inside);
        const FlightJumpTarget target = w.check();
        EXPECT_EQ(target.ready, c.inside ? 1 : 0);
        if (c.inside) {
            EXPECT_EQ(target.destination, 1u);
            EXPECT_EQ(target.position.x, 0.0f);
        }
        EXPECT_TRUE(w.state.nav_notice.empty());
    }
}

TEST(FlightReadiness, JumpRefusals) {
    const struct {
        const char* name;
        void (*setup)(JumpWorld&);
        const char* notice;
    } kCases[] = {
        {"no jump drive", [](JumpWorld& w) { w.state.jump_drive_fitted = false; }, ""},
        {"no fuel", [](JumpWorld& w) { w.state.jump_fuel = 0; }, "No fuel"},
        {"a drive damaged 100 percent", [](JumpWorld& w) { w.state.jump_drive_damage = 100.0f; }, ""},
        {"no player object", [](JumpWorld& w) { w.world.player = nullptr; }, ""},
        {"no current system", [](JumpWorld& w) { w.state.current_system.reset(); }, ""},
        {"a system the registry does not know", [](JumpWorld& w) { w.state.current_system = 7; }, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        JumpWorld w;
        c.setup(w);
        for (int press = 0; press < 20; ++press) EXPECT_EQ(w.check().ready, 0);
        EXPECT_EQ(w.state.nav_notice, c.notice);
        if (*c.notice) {
            EXPECT_EQ(w.state.nav_notice_until, kNow + 2'000'000'000);
        }
    }
}

TEST(FlightReadiness, ADamagedDriveRollsEveryPress) {
    sim::detail::set_dos_rand_state(1234);
    JumpWorld w;
    w.state.jump_drive_damage = 50.0f;
    int ready = 0;
    for (int press = 0; press < 200; ++press) ready += w.check().ready;
    EXPECT_GT(ready, 50);
    EXPECT_LT(ready, 150);
}

sim::NpcShip& add_ship(sim::World& world, float x, std::uint8_t tier) {
    auto ship = std::make_unique<sim::NpcShip>();
    ship->position = {x, 0.0f, 0.0f};
    ship->relation.tier = tier;
    return world.add(std::move(ship));
}

TEST(FlightReadiness, AHostileShipWithin14998UnitsBlocksTheAutopilot) {
    const struct {
        const char* name;
        float x;
        std::uint8_t tier;
        bool out_of_play;
        bool near;
    } kCases[] = {
        {"hostile at 14998", 14998.0f, 1, false, true},
        {"hostile at 14998.1", 14998.1f, 1, false, false},
        {"neutral close by", 100.0f, 2, false, false},
        {"hostile close but dying", 100.0f, 0, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::World world;
        world.player = &world.add(std::make_unique<sim::GameObject>());
        sim::NpcShip& ship = add_ship(world, c.x, c.tier);
        ship.dying = c.out_of_play ? 1 : 0;
        EXPECT_EQ(flight_hostile_ship_near(world, {0.0f, 0.0f, 0.0f}), c.near);

        FlightState state;
        const sim::Vector3 far_nav{0.0f, 0.0f, 500000.0f};
        EXPECT_EQ(flight_check_autopilot_ready(state, world, far_nav, nullptr, kNow), !c.near);
        EXPECT_EQ(state.nav_notice, c.near ? "Enemy near" : "");
    }
}

TEST(FlightReadiness, AutopilotRefusalsInOrderAndAlwaysTheDestinationPage) {
    const sim::Vector3 far_nav{0.0f, 0.0f, 500000.0f};
    const struct {
        const char* name;
        bool destination;
        bool player;
        int comm;
        bool rocks;
        sim::Vector3 nav;
        const char* notice;
    } kCases[] = {
        {"no destination", false, true, 0, false, far_nav, "Select a destination"},
        {"no player object", true, false, 0, false, far_nav, "Navpoint near"},
        {"no player object with a comm line", true, false, 2, false, far_nav, "Receiving message"},
        {"asteroids before the comm line", true, true, 2, true, far_nav, "Asteroids near"},
        {"a comm line", true, true, 2, false, far_nav, "Receiving message"},
        {"the nav point is near", true, true, 0, false, {0.0f, 0.0f, 11000.0f}, "Navpoint near"},
        {"clear", true, true, 0, false, far_nav, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        sim::World world;
        if (c.player) world.player = &world.add(std::make_unique<sim::GameObject>());
        FlightState state;
        state.comm_channel_state = c.comm;
        state.asteroid_hazard_override = true;
        state.asteroid_hazard_near = c.rocks;
        const std::optional<sim::Vector3> destination =
            c.destination ? std::optional<sim::Vector3>(c.nav) : std::nullopt;
        EXPECT_EQ(flight_check_autopilot_ready(state, world, destination, nullptr, kNow), *c.notice == '\0');
        EXPECT_EQ(state.nav_notice, c.notice);
        EXPECT_EQ(state.mfd_state.requests, (std::vector<FlightMfdState::Request>{{0, MfdPage::kDestination}}));
    }
}

}  // namespace
}  // namespace voidhaul::screens
