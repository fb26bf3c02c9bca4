// The combat music's share of the frame: the hostile count and nearest distance, the landing
// event, and the sequencer's clock.
#include "app/frame/music_step.h"

#include <gtest/gtest.h>

#include <memory>

#include "sim/npc/ship.h"

namespace voidhaul::app {
namespace {

struct MusicWorld {
    sim::World world;
    screens::FlightState flight;
    MusicWorld() {
        world.player = &world.add(std::make_unique<sim::GameObject>());
    }
    sim::NpcShip& ship(float z, std::uint8_t tier = 0) {
        auto npc = std::make_unique<sim::NpcShip>();
        npc->position = {0, 0, z};
        npc->relation.tier = tier;
        return world.add(std::move(npc));
    }
};

// Resets the process-wide combat music record around each test.
class CombatMusic : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        audio::combat_music_record() = {};
        audio::combat_music::event_flags() = {};
    }
};

TEST_F(CombatMusic, CountsLiveHostilesAndTruncatesTheNearest) {
    MusicWorld w;
    w.ship(1000.4f);
    w.ship(2500.0f);
    w.ship(40000.0f);
    w.ship(10.0f, 2).relation.tier = 2;       // not hostile
    w.ship(20.0f).destroyed = 1;             // destroyed
    w.ship(30.0f).alive = 0;                 // out of the world
    w.ship(40.0f).player_owned = 1;          // one of the player's own
    const audio::CombatMusicInputs inputs = combat_music_inputs(w.world, w.flight, false);
    EXPECT_TRUE(inputs.flying);
    EXPECT_EQ(inputs.hostiles, 3);
    EXPECT_EQ(inputs.nearest, 1000);
}

TEST_F(CombatMusic, NoneAndFarAndServerRunSessionsGiveTheSentinel) {
    struct Case {
        const char* name;
        float z;  // one hostile there; 0: none
        bool server;
        std::int32_t hostiles, nearest;
    };
    const Case cases[] = {
        {"no ship", 0, false, 0, 32767},
        {"one beyond 32767", 40000.0f, false, 1, 32767},
        {"exactly 32767", 32767.0f, false, 1, 32767},
        {"multiplayer counts nothing", 500.0f, true, 0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicWorld w;
        if (c.z > 0) w.ship(c.z);
        w.flight.server_authoritative = c.server ? 1 : 0;
        const audio::CombatMusicInputs inputs = combat_music_inputs(w.world, w.flight, false);
        EXPECT_EQ(inputs.hostiles, c.hostiles);
        EXPECT_EQ(inputs.nearest, c.nearest);
    }
}

TEST_F(CombatMusic, TheFlyingFlagNeedsALivePlayerOutsideTheDeathSequence) {
    MusicWorld w;
    EXPECT_TRUE(combat_music_inputs(w.world, w.flight, false).flying);
    EXPECT_FALSE(combat_music_inputs(w.world, w.flight, true).flying);
    w.flight.player_killed = 1;
    EXPECT_FALSE(combat_music_inputs(w.world, w.flight, false).flying);
    w.flight.player_killed = 0;
    w.world.player = nullptr;
    EXPECT_FALSE(combat_music_inputs(w.world, w.flight, false).flying);
}

TEST_F(CombatMusic, LandingEventRules) {
    struct Case {
        const char* name;
        MusicLandingFacts facts;
        bool event;
    };
    const Case cases[] = {
        {"landing movie presents", {true, false, true, false, 90000.0f}, true},
        {"hail to land: cleared", {false, false, true, true, 90000.0f}, true},
        {"hail to land: near but not cleared", {false, false, true, false, 100.0f}, false},
        {"hail to land off: near", {false, false, false, false, 4999.0f}, true},
        {"hail to land off: at 5000", {false, false, false, false, 5000.0f}, false},
        {"Classic ignores the hail", {false, true, true, false, 100.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(combat_music_landing_event(c.facts), c.event);
    }
}

TEST_F(CombatMusic, HostedBasesAndOwnTrackMoviesDoNotCount) {
    screens::FlightState flight;
    game::HostedBase hosted;
    hosted.record_index = 4;
    flight.hosted_bases.push_back(hosted);
    const auto own_track = [](std::int32_t record) { return record == 7; };
    EXPECT_FALSE(landing_clearance_counts_for_music(flight, 4, own_track));
    EXPECT_FALSE(landing_clearance_counts_for_music(flight, 7, own_track));
    EXPECT_TRUE(landing_clearance_counts_for_music(flight, 5, own_track));
    EXPECT_TRUE(landing_clearance_counts_for_music(flight, -1, own_track));
    EXPECT_TRUE(landing_clearance_counts_for_music(flight, 7, {}));
}

TEST_F(CombatMusic, NothingHappensWithoutACombatTrack) {
    MusicWorld w;
    MusicStepClock clock;
    MusicStepContext c{w.flight, w.world, clock};
    c.now_ns = 5'000'000'000;
    c.landing.nearest_base_distance = 10.0f;
    run_music_step(c);
    EXPECT_EQ(audio::combat_music_record().updates, 0u);
    EXPECT_FALSE(clock.previous_ns.has_value());  // no step taken: the first one may span the silence
    EXPECT_EQ(audio::combat_music::event_flags()[2], 0);
}

TEST_F(CombatMusic, StepsByTheClockAndHoldsWhileAMidgameFreezesIt) {
    audio::combat_music_record().playing = true;
    MusicWorld w;
    w.ship(1200.0f);
    MusicStepClock clock;
    MusicStepContext c{w.flight, w.world, clock};
    c.now_ns = 10'000'000'000;
    c.landing.nearest_base_distance = 9000.0f;
    run_music_step(c);
    EXPECT_EQ(audio::combat_music_record().updates, 1u);
    EXPECT_EQ(audio::combat_music_record().last_seconds, 0.0f);  // the first call only takes the time
    EXPECT_EQ(audio::combat_music_record().last_inputs, (audio::CombatMusicInputs{true, 1, 1200}));
    c.now_ns += 16'000'000;
    run_music_step(c);
    EXPECT_FLOAT_EQ(audio::combat_music_record().last_seconds, 0.016f);
    EXPECT_EQ(audio::combat_music::event_flags()[2], 0);

    c.midgame_freezes_clock = true;
    c.now_ns += 16'000'000;
    c.landing.nearest_base_distance = 100.0f;
    run_music_step(c);
    EXPECT_EQ(audio::combat_music_record().updates, 2u);
    EXPECT_EQ(audio::combat_music::event_flags()[2], 1);  // the event is raised all the same
    EXPECT_EQ(clock.previous_ns, c.now_ns);
}

TEST_F(CombatMusic, AClockThatWentBackStepsNothing) {
    audio::combat_music_record().playing = true;
    MusicWorld w;
    MusicStepClock clock;
    MusicStepContext c{w.flight, w.world, clock};
    c.landing.nearest_base_distance = 9000.0f;
    c.now_ns = 10'000'000'000;
    run_music_step(c);
    c.now_ns = 4'000'000'000;
    run_music_step(c);
    EXPECT_EQ(audio::combat_music_record().updates, 2u);
    EXPECT_EQ(audio::combat_music_record().last_seconds, 0.0f);
    EXPECT_EQ(clock.previous_ns, c.now_ns);
    c.now_ns += 16'000'000;
    run_music_step(c);
    EXPECT_FLOAT_EQ(audio::combat_music_record().last_seconds, 0.016f);
}

}  // namespace
}  // namespace voidhaul::app
