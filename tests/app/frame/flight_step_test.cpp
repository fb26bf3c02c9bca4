// The flight step: role flags and the no-fire zone, the one flight update and its landing
// decision, and what it carries into the session (kills, destroyed bases, equipment wear).
#include "app/frame/flight_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "support/log_capture.h"

namespace voidhaul::app {
namespace {

struct Rig {
    std::vector<sectors::System> systems;
    game::JumpRegistry registry{systems};
    screens::FlightState flight;
    sim::World world;
    game::PlayerSession session;
    std::vector<screens::BaseBodyGpu> bodies;
    std::vector<std::pair<std::uint64_t, bool>> updates;  // (now, active)
    std::vector<bool> landing_answers;                    // returned in turn, then false
    std::uint64_t clock_ns = 7'000;
    int ruins_calls = 0;
    FlightStepContext c{flight, world, session, registry};
    Rig() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
        c.base_bodies = &bodies;
        c.on_flight_screen = true;
        c.clock = [this] { return clock_ns; };
        c.hooks.update = [this](std::uint64_t now, bool active) {
            updates.emplace_back(now, active);
            if (landing_answers.empty()) return false;
            const bool land = landing_answers.front();
            landing_answers.erase(landing_answers.begin());
            return land;
        };
        c.hooks.show_destroyed_base_ruins = [this] { ++ruins_calls; };
    }
};

TEST(FlightStep, RoleFlagsFollowTheGameClientAndClassicHasNoNoFireZone) {
    struct Case {
        const char* name;
        bool single, classic, open_universe, system;
        std::uint8_t combat, damage;
        bool test_installed;
    };
    const Case cases[] = {
        {"single player, open universe", true, false, true, true, 1, 1, true},
        {"Classic never has a no-fire zone", true, true, true, true, 1, 1, false},
        {"no open universe", true, false, false, true, 1, 1, false},
        {"no current system", true, false, true, false, 1, 1, false},
        {"multiplayer", false, false, true, true, 0, 0, true},
        {"multiplayer Classic", false, true, true, true, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.flight.in_no_fire_zone = 1;  // left from an earlier frame
        r.flight.no_fire_zone_test = [](const sim::Vector3&) { return true; };
        r.c.single_player = k.single;
        r.c.classic = k.classic;
        r.c.open_universe_now = k.open_universe;
        if (k.system) r.flight.current_system = 0;
        run_flight_step(r.c);
        EXPECT_EQ(r.flight.local_combat, k.combat);
        EXPECT_EQ(r.flight.local_ship_damage, k.damage);
        EXPECT_EQ(static_cast<bool>(r.flight.no_fire_zone_test), k.test_installed);
        // Stock systems have no no-fire zones, so the flag is clear either way.
        EXPECT_EQ(r.flight.in_no_fire_zone, 0);
        if (k.test_installed) {
            EXPECT_FALSE(r.flight.no_fire_zone_test({0, 0, 0}));
        }
    }
}

TEST(FlightStep, TheUpdateRunsOnceAFrameActiveOnlyInUnheldFlight) {
    struct Case {
        const char* name;
        bool flight_screen, jump_showing, flyby_holds, midgame_freezes;
        bool active;
    };
    const Case cases[] = {
        {"flying", true, false, false, false, true},
        {"another screen", false, false, false, false, false},
        {"the jump's fly-by holds the clock", true, true, true, false, false},
        {"a fly-by that holds nothing", true, true, false, false, true},
        {"no jump sequence: the fly-by is not asked", true, false, true, false, true},
        {"a midgame freezes the clock", true, false, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.c.on_flight_screen = k.flight_screen;
        r.c.jump_sequence_showing = k.jump_showing;
        r.c.hooks.flyby_holds_clock = [&k] { return k.flyby_holds; };
        r.c.midgame_freezes_clock = k.midgame_freezes;
        run_flight_step(r.c);
        ASSERT_EQ(r.updates.size(), 1u);
        EXPECT_EQ(r.updates[0], std::make_pair(std::uint64_t{7'000}, k.active));
    }
}

TEST(FlightStep, TheLandingDecisionIsRewrittenEveryFrame) {
    Rig r;
    r.landing_answers = {true, false, true};
    EXPECT_TRUE(run_flight_step(r.c));
    EXPECT_FALSE(run_flight_step(r.c));
    EXPECT_TRUE(run_flight_step(r.c));
    EXPECT_FALSE(run_flight_step(r.c));
}

TEST(FlightStep, AutopilotHoldFollowsTheFlyby) {
    Rig r;
    r.c.autopilot_flyby = true;
    run_flight_step(r.c);
    EXPECT_EQ(r.flight.autopilot_hold, 1);
    r.c.autopilot_flyby = false;
    run_flight_step(r.c);
    EXPECT_EQ(r.flight.autopilot_hold, 0);
}

TEST(FlightStep, AKillRefreshesTheKillRows) {
    Rig r;
    r.c.hooks.update = [&r](std::uint64_t, bool) {
        r.session.faction_kills[5] += 2;
        return false;
    };
    run_flight_step(r.c);
    game::PlayerSession expected;
    expected.faction_kills[5] = 2;
    game::refresh_kill_breakdown(expected);
    EXPECT_EQ(r.session.kill_rows, expected.kill_rows);
    EXPECT_FALSE(r.session.kill_rows.empty());
}

TEST(FlightStep, CommOffersFollowTheWingAndThePiracyRules) {
    Rig r;
    r.c.hooks.wing_orders_in_effect = [] { return true; };
    r.c.hooks.wingmen_in_flight = [] { return std::uint64_t{2}; };
    r.c.hooks.piracy_offered_now = [] { return true; };
    run_flight_step(r.c);
    EXPECT_EQ(r.flight.wing_contact_offered, 1);
    EXPECT_EQ(r.flight.piracy_offered, 1);
    EXPECT_EQ(r.flight.piracy_offered_at_ns, 7'000u);
    r.c.hooks.wingmen_in_flight = [] { return std::uint64_t{0}; };
    r.c.hooks.piracy_offered_now = nullptr;
    run_flight_step(r.c);
    EXPECT_EQ(r.flight.wing_contact_offered, 0);
    EXPECT_EQ(r.flight.piracy_offered, 0);
}

game::BaseDestruction destruction(std::uint64_t index, std::optional<std::uint32_t> landings) {
    game::BaseDestruction d;
    d.key = "gamma#outpost";
    d.list_key = "modbase:gamma#outpost";
    d.name = "Outpost";
    d.respawn_landings = landings;
    d.record_index = index;
    d.cause = "the player";
    return d;
}

TEST(FlightStep, ABaseDestroyedTwiceIsLoggedOnceAndClearedBothTimes) {
    test::LogCapture log;
    Rig r;
    r.flight.base_open_marks = {true};
    r.bodies.resize(2);
    r.bodies[0].index = 3;
    r.bodies[1].index = 1;
    auto body = std::make_unique<sim::NavigableBody>();
    body->base_id = 3;
    body->comm_profile = "OUTPOST";
    body->comms.offered = 1;
    sim::NavigableBody& navigable = r.world.add(std::move(body));

    r.flight.base_destructions = {destruction(3, std::nullopt)};
    run_flight_step(r.c);
    ASSERT_EQ(r.session.destroyed_bases.size(), 1u);
    EXPECT_EQ(r.session.destroyed_bases[0], (game::DestroyedBase{"modbase:gamma#outpost", std::nullopt}));
    EXPECT_TRUE(r.flight.base_destructions.empty());
    EXPECT_EQ(r.flight.base_open_marks, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(r.bodies[0].present);
    EXPECT_TRUE(r.bodies[1].present);
    EXPECT_EQ(navigable.alive, 0);
    EXPECT_TRUE(navigable.comm_profile.empty());
    EXPECT_EQ(navigable.comms, sim::comms::BaseCommState{});
    EXPECT_EQ(r.ruins_calls, 1);

    // The same base again (a second record in one flight): nothing logged or recorded, but its
    // mark, bodies and navigable body are cleared again.
    r.flight.base_open_marks[3] = true;
    r.bodies[0].present = true;
    navigable.alive = 1;
    r.flight.base_destructions = {destruction(3, 3)};
    run_flight_step(r.c);
    EXPECT_EQ(r.session.destroyed_bases.size(), 1u);
    EXPECT_FALSE(r.flight.base_open_marks[3]);
    EXPECT_FALSE(r.bodies[0].present);
    EXPECT_EQ(navigable.alive, 0);
    EXPECT_EQ(r.ruins_calls, 2);

    std::size_t lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("destroyed by") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.contains("Outpost (gamma#outpost) destroyed by the player; never back"));
}

TEST(FlightStep, ABaseThatComesBackSaysAfterHowManyLandings) {
    test::LogCapture log;
    Rig r;
    r.flight.base_destructions = {destruction(0, 3)};
    run_flight_step(r.c);
    EXPECT_TRUE(log.contains("Outpost (gamma#outpost) destroyed by the player; back after 3 landings"));
    EXPECT_EQ(r.session.destroyed_bases[0].landings_left, 3u);
    EXPECT_EQ(r.ruins_calls, 1);

    Rig quiet;
    run_flight_step(quiet.c);
    EXPECT_EQ(quiet.ruins_calls, 0);  // no destruction this frame
}

TEST(FlightStep, EquipmentWearIsStoredOnlyInSinglePlayerFlight) {
    struct Case {
        const char* name;
        bool single, flight_screen, killed;
        bool stored;
    };
    const Case cases[] = {
        {"single player in flight", true, true, false, true},
        {"multiplayer never stores it", false, true, false, false},
        {"another screen", true, false, false, false},
        {"the player was killed", true, true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.c.single_player = k.single;
        r.c.on_flight_screen = k.flight_screen;
        r.flight.player_killed = k.killed ? 1 : 0;
        r.flight.equipment_condition.mobility.damage[8] = 55;
        r.flight.equipment_condition.jump_drive = {true, 20.0f};
        run_flight_step(r.c);
        EXPECT_EQ(r.session.flown_ship.drive_damage_pct[8], k.stored ? 55.0f : 0.0f);
        EXPECT_EQ(r.session.flown_ship.jump_drive_damage_pct, k.stored ? 20.0f : 0.0f);
    }
}

}  // namespace
}  // namespace voidhaul::app
