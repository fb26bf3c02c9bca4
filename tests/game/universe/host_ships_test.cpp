#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/universe/base_hosts.h"

namespace voidhaul::game {
namespace {

// A world with the player's ship at the origin; hosts and base bodies are added by hand.
struct HostWorld : ::testing::Test {
    sim::World world;
    std::vector<HostedBase> bases;
    std::vector<bool> record_open;

    sim::NpcShip& add_host(HostedBase& base, std::uint8_t tier = 2) {
        auto ship = std::make_unique<sim::NpcShip>();
        ship->station = 1;
        ship->relation.tier = tier;
        sim::NpcShip& added = world.add(std::move(ship));
        base.ship_id = added.id;
        return added;
    }

    sim::NavigableBody& add_body(std::int32_t record) {
        auto body = std::make_unique<sim::NavigableBody>();
        body->base_id = record;
        return world.add(std::move(body));
    }

    HostedBase& add_base(std::uint64_t record, std::optional<universe::ModNavDestructible> block = std::nullopt) {
        HostedBase base;
        base.record_index = record;
        base.key = "Rim/Built#Base" + std::to_string(record);
        base.name = "Base";
        base.variant = "mod/carrier";
        base.record_position = {0, 0, 1000};
        base.station = {0, 0, 900};
        base.destructible = std::move(block);
        bases.push_back(base);
        return bases.back();
    }

    static universe::ModNavDestructible block(std::uint8_t cause) {
        universe::ModNavDestructible d;
        d.cause = cause;
        d.respawn_landings = 4;
        return d;
    }
};

TEST_F(HostWorld, StatesOfTheHost) {
    EXPECT_EQ(hosted_base_state(world, 0), HostState::gone);
    EXPECT_EQ(hosted_base_state(world, 77), HostState::gone);
    HostedBase base;
    sim::NpcShip& ship = add_host(base);
    EXPECT_EQ(hosted_base_state(world, base.ship_id), HostState::open);
    ship.relation.tier = 1;
    EXPECT_EQ(hosted_base_state(world, base.ship_id), HostState::hostile);
    ship.player_owned = 1;  // a player's host keeps its base open at any disposition
    EXPECT_EQ(hosted_base_state(world, base.ship_id), HostState::open);
    ship.destruction.active = 1;
    EXPECT_EQ(hosted_base_state(world, base.ship_id), HostState::gone);
    ship.destruction.active = 0;
    ship.alive = 0;
    EXPECT_EQ(hosted_base_state(world, base.ship_id), HostState::gone);
    const sim::NavigableBody& body = add_body(0);
    EXPECT_EQ(hosted_base_state(world, body.id), HostState::gone);  // not a ship
}

TEST_F(HostWorld, NoShipBuiltKeepsTheBaseClosedNeverHostileNeverDestroyed) {
    add_base(0, block(0));
    sim::NavigableBody& body = add_body(0);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(update_hosted_bases(bases, world, record_open, {0, 0, 0}).empty());
        EXPECT_TRUE(hosted_base_deaths(bases, world, {}).empty());
    }
    EXPECT_FALSE(bases[0].open);
    EXPECT_FALSE(bases[0].host_dead || bases[0].destroyed || bases[0].hostile_reported);
    EXPECT_EQ(record_open, std::vector<bool>{false});
    EXPECT_EQ(body.alive, 0);
}

TEST_F(HostWorld, PinningHoldsTheHostAtItsStationAndLeavesOtherObjects) {
    HostedBase& base = add_base(0);
    sim::NpcShip& ship = add_host(base);
    ship.position = {5, 5, 5};
    ship.velocity = {0, 0, 250};
    HostedBase& other = add_base(1);
    sim::NavigableBody& body = add_body(1);
    body.position = {7, 7, 7};
    other.ship_id = body.id;
    pin_hosted_ships(bases, world);
    EXPECT_EQ(ship.position, bases[0].station);
    EXPECT_EQ(ship.velocity, sim::Vector3{});
    EXPECT_EQ(body.position, (sim::Vector3{7, 7, 7}));
}

TEST_F(HostWorld, NonDestructibleHostDiesClosedUntilTheNextVisit) {
    HostedBase& base = add_base(0);
    sim::NpcShip& ship = add_host(base);
    sim::NavigableBody& body = add_body(0);
    update_hosted_bases(bases, world, record_open, {0, 0, 0});
    EXPECT_TRUE(bases[0].open);
    EXPECT_EQ(body.alive, 1);
    body.landing.state = 3;

    ship.destroyed = 1;
    ship.relation.marked = 1;
    EXPECT_TRUE(hosted_base_deaths(bases, world, {}).empty());
    EXPECT_TRUE(bases[0].host_dead);
    EXPECT_FALSE(bases[0].destroyed);
    update_hosted_bases(bases, world, record_open, {0, 0, 0});
    EXPECT_FALSE(bases[0].open);
    EXPECT_EQ(record_open, std::vector<bool>{false});
    EXPECT_EQ(body.alive, 0);
    EXPECT_EQ(body.landing, sim::BodyLandingRequest{});
}

TEST_F(HostWorld, WhoseKillDestroysADestructibleBase) {
    const struct {
        const char* name;
        std::uint8_t cause;
        bool marked;
        bool escort;
        HostKillRule rule;
        bool destroyed;
    } kCases[] = {
        {"any cause, another ship's kill", 0, false, false, {}, true},
        {"player cause, another ship's kill", 1, false, false, {}, false},
        {"player cause, the player's mark", 1, true, false, {}, true},
        {"player cause, a player-owned host killed", 1, true, true, {}, false},
        {"player cause, the server's rule says yes", 1, false, false, [](const sim::NpcShip&) { return true; }, true},
        {"player cause, the server's rule says no", 1, true, false, [](const sim::NpcShip&) { return false; }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        bases.clear();
        HostedBase& base = add_base(0, block(c.cause));
        sim::NpcShip& ship = add_host(base);
        ship.relation.marked = c.marked ? 1 : 0;
        ship.player_owned = c.escort ? 1 : 0;
        ship.destroyed = 1;
        const std::vector<HostedBase*> dead = hosted_base_deaths(bases, world, c.rule);
        EXPECT_TRUE(bases[0].host_dead);
        EXPECT_EQ(bases[0].destroyed, c.destroyed);
        ASSERT_EQ(dead.size(), c.destroyed ? 1u : 0u);
        if (c.destroyed) {
            EXPECT_EQ(dead[0], &bases[0]);
        }
        EXPECT_TRUE(hosted_base_deaths(bases, world, c.rule).empty());  // seen once
    }
}

TEST_F(HostWorld, AnEscortsKillIsNotThePlayersWithoutTheMark) {
    HostedBase& base = add_base(0, block(1));
    sim::NpcShip& host = add_host(base, 0);
    auto escort = std::make_unique<sim::NpcShip>();
    escort->player_owned = 1;
    world.add(std::move(escort));
    host.destroyed = 1;  // the escort's fire, never the player's own
    EXPECT_TRUE(hosted_base_deaths(bases, world, {}).empty());
    EXPECT_TRUE(bases[0].host_dead);
    EXPECT_FALSE(bases[0].destroyed);
}

TEST_F(HostWorld, AHostGoneWithoutBeingSeenDestroyedOnlyCloses) {
    HostedBase& base = add_base(0, block(0));
    const std::uint32_t id = add_host(base).id;
    ASSERT_TRUE(world.remove(id));
    EXPECT_TRUE(hosted_base_deaths(bases, world, {}).empty());
    update_hosted_bases(bases, world, record_open, {0, 0, 0});
    EXPECT_FALSE(bases[0].open);
    EXPECT_FALSE(bases[0].host_dead);
    EXPECT_FALSE(bases[0].destroyed);
}

TEST_F(HostWorld, HostilityIsReportedOncePerApproach) {
    HostedBase& base = add_base(0);
    sim::NpcShip& ship = add_host(base, 1);
    const sim::Vector3 near{0, 0, 1000 + 4999};
    const sim::Vector3 far{0, 0, 1000 + 5000};
    const struct {
        const char* name;
        sim::Vector3 player;
        std::size_t reported;
    } kFrames[] = {
        {"far away", far, 0}, {"first frame inside", near, 1}, {"still inside", near, 0},
        {"left", far, 0},     {"came back", near, 1},
    };
    for (const auto& f : kFrames) {
        SCOPED_TRACE(f.name);
        const std::vector<HostedBase*> reported = update_hosted_bases(bases, world, record_open, f.player);
        EXPECT_EQ(reported.size(), f.reported);
        EXPECT_FALSE(bases[0].open);
    }
    ship.player_owned = 1;  // a player's hostile host
    EXPECT_TRUE(update_hosted_bases(bases, world, record_open, far).empty());
    EXPECT_TRUE(update_hosted_bases(bases, world, record_open, near).empty());
    EXPECT_TRUE(bases[0].open);
    EXPECT_EQ(record_open, std::vector<bool>{true});
}

TEST_F(HostWorld, DestructionRecordOfAHostedBase) {
    HostedBase& base = add_base(2, block(0));
    base.stock_code = 8;
    base.key = "base:#8";
    BaseDestruction d = base_destruction(base);
    EXPECT_EQ(d.key, "base:#8");
    EXPECT_EQ(d.list_key, "base:#8");
    EXPECT_EQ(d.respawn_landings, 4u);
    EXPECT_EQ(d.record_index, 2u);
    EXPECT_EQ(d.cause, "its ship mod/carrier");
    base.destructible.reset();
    base.stock_code = -1;
    base.key = "Rim/Built#Yard";
    d = base_destruction(base);
    EXPECT_EQ(d.list_key, "modbase:Rim/Built#Yard");
    EXPECT_FALSE(d.respawn_landings);
}

}  // namespace
}  // namespace voidhaul::game
