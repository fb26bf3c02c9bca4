// The network and iteration step: the sync runs only in a session, the trace samples flight,
// the iteration follows the simulation ticks, and the death sequence starts once.
#include "app/frame/net_iteration_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/combat_music.h"
#include "support/log_capture.h"

namespace voidhaul::app {
namespace {

struct Rig {
    screens::FlightState flight;
    sim::World world;
    client::FlightTrace trace;
    bool death = false;
    bool in_flight = true;
    std::vector<std::string> calls;
    std::vector<std::string> new_fields;
    NetIterationContext c{flight, world, trace, death};
    Rig() {
        audio::combat_music_record() = {};
        world.player = &world.add(std::make_unique<sim::GameObject>());
        const auto note = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        c.hooks.in_flight = [this] { return in_flight; };
        c.hooks.poll_messages = note("poll");
        c.hooks.sync_flight = note("sync");
        c.hooks.trace_sample = [this] {
            calls.emplace_back("sample");
            client::FlightTraceSample s;
            s.sample_s = static_cast<double>(calls.size());
            return s;
        };
        c.hooks.apply_nav_route = note("nav route");
        c.hooks.tick_scene_groups_and_missions = note("tick");
        c.hooks.record_asteroid_visits = [this] {
            calls.emplace_back("asteroids");
            return new_fields;
        };
        c.hooks.start_death = note("death");
    }
    ~Rig() { audio::combat_music_record() = {}; }
};

TEST(NetIterationStep, SinglePlayerRunsNoSync) {
    Rig r;
    r.flight.server_authoritative = 1;
    run_net_and_iteration_step(r.c);
    EXPECT_EQ(r.flight.server_authoritative, 0);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"nav route"}));
}

TEST(NetIterationStep, ASessionPollsOnEveryScreenAndSyncsOnlyInFlight) {
    Rig r;
    r.c.multiplayer = true;
    run_net_and_iteration_step(r.c);
    EXPECT_EQ(r.flight.server_authoritative, 1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"poll", "sync", "nav route"}));

    Rig away;
    away.c.multiplayer = true;
    away.in_flight = false;
    run_net_and_iteration_step(away.c);
    EXPECT_EQ(away.calls, (std::vector<std::string>{"poll"}));

    Rig shipless;
    shipless.c.multiplayer = true;
    shipless.world.player = nullptr;
    run_net_and_iteration_step(shipless.c);
    EXPECT_EQ(shipless.calls, (std::vector<std::string>{"poll", "nav route"}));
}

TEST(NetIterationStep, TheTraceSamplesFlightWithAShipOnly) {
    Rig r;
    r.trace.enabled = true;
    run_net_and_iteration_step(r.c);
    EXPECT_EQ(r.trace.samples.size(), 1u);

    Rig off;
    run_net_and_iteration_step(off.c);
    EXPECT_EQ(std::count(off.calls.begin(), off.calls.end(), "sample"), 0);

    Rig shipless;
    shipless.trace.enabled = true;
    shipless.world.player = nullptr;
    run_net_and_iteration_step(shipless.c);
    EXPECT_TRUE(shipless.trace.samples.empty());
}

TEST(NetIterationStep, TheIterationFollowsTheSimulationTick) {
    struct Case {
        const char* name;
        bool tick, midgame_freezes, classic, landing_midgame, killed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no tick this frame", false, false, false, false, false, {"nav route"}},
        {"a tick", true, false, false, false, false, {"nav route", "tick", "asteroids"}},
        {"a midgame holds the clock", true, true, false, false, false, {"nav route"}},
        {"Classic records no visits", true, false, true, false, false, {"nav route", "tick"}},
        {"a landing or take-off movie", true, false, false, true, false, {"nav route", "tick"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r;
        r.flight.sim_step_due = k.tick ? 1 : 0;
        r.c.midgame_freezes_clock = k.midgame_freezes;
        r.c.classic = k.classic;
        r.c.landing_or_jump_midgame = k.landing_midgame;
        run_net_and_iteration_step(r.c);
        EXPECT_EQ(r.calls, k.calls);
    }
}

TEST(NetIterationStep, EachNewAsteroidFieldIsLogged) {
    test::LogCapture log;
    Rig r;
    r.flight.sim_step_due = 1;
    r.new_fields = {"gamma#belt"};
    run_net_and_iteration_step(r.c);
    EXPECT_TRUE(log.contains("asteroid field visited: gamma#belt"));
}

TEST(NetIterationStep, AKilledPilotStartsTheDeathSequenceOnce) {
    Rig r;
    r.flight.player_killed = 1;
    for (int frame = 0; frame < 5; ++frame) run_net_and_iteration_step(r.c);
    EXPECT_TRUE(r.death);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "death"), 1);
    EXPECT_EQ(audio::combat_music_record().hard_starts, std::vector<int>{6});

    Rig session;  // the server decides the ship's fate
    session.c.multiplayer = true;
    session.flight.player_killed = 1;
    run_net_and_iteration_step(session.c);
    EXPECT_FALSE(session.death);
    EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "death"), 0);
}

TEST(NetIterationStep, LeavingFlightStopsThePhase) {
    Rig r;
    r.flight.player_killed = 1;
    r.c.hooks.apply_nav_route = [&r] { r.in_flight = false; };
    run_net_and_iteration_step(r.c);
    EXPECT_FALSE(r.death);
}

TEST(NetIterationStep, ATraceSampleTakesThePlayersTransform) {
    sim::GameObject player;
    player.position = {1, 2, 3};
    player.orientation.m[8] = -1.0f;
    const client::FlightTraceSample s = flight_trace_sample_of(player, 2'500'000'000, 3'000'000'000, 260, true, 4, 5);
    EXPECT_DOUBLE_EQ(s.sample_s, 2.5);
    EXPECT_DOUBLE_EQ(s.real_s, 3.0);
    EXPECT_EQ(s.camera_position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(s.forward(), (std::array<float, 3>{0, 0, -1}));
    EXPECT_EQ(s.view, 4);  // the low byte
    EXPECT_EQ(s.cutscene, 1);
    EXPECT_EQ(s.steps, 4);
    EXPECT_EQ(s.snapshots, 5);
    EXPECT_EQ(s.throttle_scale, 0);
}

}  // namespace
}  // namespace voidhaul::app
