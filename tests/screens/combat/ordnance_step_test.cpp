#include "screens/combat/ordnance_step.h"

#include <gtest/gtest.h>

#include "screens/ordnance_lock_scene.h"
#include "screens/combat/player_ordnance_launch.h"

namespace voidhaul::screens {
namespace {

using testing::LockScene;

int rounds_in_flight(const FlightState& state, std::int32_t kind = sim::kRoundMissile) {
    int n = 0;
    for (const sim::Projectile& p : state.fire_state.projectiles) n += p.active && p.kind == kind ? 1 : 0;
    return n;
}

// A powered missile of someone else aimed at the player, `distance` ahead.
sim::Projectile& incoming(LockScene& s, float distance) {
    sim::Projectile& p = s.state->fire_state.projectiles[0];
    p = {};
    p.active = true;
    p.kind = sim::kRoundMissile;
    p.acceleration = 400.0f;
    p.target_id = s.ship->id;
    p.position = {0.0f, 0.0f, distance};
    return p;
}

// The warning at the middle of tone tick `tick`, with no frame time of its own.
void warn_at_tone_tick(LockScene& s, std::int64_t tick) {
    s.state->warning_clock = (static_cast<double>(tick) + 0.5) / kWarningToneTicksPerSecond;
    flight_update_missile_warning(*s.state, s.world, 0.0);
}

TEST(MissileWarning, ToneCadenceFollowsTheDistance) {
    const struct {
        float distance;
        float radius;
        std::int32_t period;
    } kCases[] = {{300.0f, 0.0f, 6}, {500.0f, 100.0f, 6}, {800.0f, 0.0f, 5},  {1600.0f, 0.0f, 4},
                  {3000.0f, 0.0f, 3}, {6000.0f, 0.0f, 2}, {9000.0f, 0.0f, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        LockScene s;
        s.state->ship_radius = c.radius;
        incoming(s, c.distance);
        warn_at_tone_tick(s, 0);
        std::vector<std::int64_t> toggles;
        for (std::int64_t tick = 1; tick <= 24; ++tick) {
            const std::uint8_t before = s.state->warning_tone_on;
            warn_at_tone_tick(s, tick);
            if (s.state->warning_tone_on != before) toggles.push_back(tick);
            EXPECT_TRUE(s.state->missile_incoming);
        }
        ASSERT_EQ(toggles.size(), static_cast<std::size_t>(24 / c.period));
        for (const std::int64_t t : toggles) EXPECT_EQ(t % c.period, 0);
    }
}

TEST(MissileWarning, BlinkTogglesEveryTickAndClearsWithoutAMissile) {
    LockScene s;
    incoming(s, 300.0f);
    flight_update_missile_warning(*s.state, s.world, 0.025);  // blink tick 0
    ASSERT_EQ(s.state->warning_blink_tick, 0);
    flight_update_missile_warning(*s.state, s.world, 0.05);  // one tick
    EXPECT_TRUE(s.state->warning_blink_on);
    flight_update_missile_warning(*s.state, s.world, 0.1);  // two ticks: as it was
    EXPECT_TRUE(s.state->warning_blink_on);

    s.state->fire_state.projectiles[0].active = false;
    flight_update_missile_warning(*s.state, s.world, 0.05);
    EXPECT_FALSE(s.state->missile_incoming);
    EXPECT_FALSE(s.state->warning_blink_on);
    EXPECT_FALSE(s.state->warning_tone_on);
}

TEST(MissileWarning, OverTenTwentyFourMissedTicksAreSkipped) {
    // From tone tick 40 the catch-up of 1024 ticks at period 6 toggles 171 times.
    const struct {
        std::int64_t behind;
        bool toggled;
    } kCases[] = {{1024, true}, {1025, false}, {2049, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.behind);
        LockScene s;
        incoming(s, 300.0f);
        s.state->warning_tone_tick = 40;
        warn_at_tone_tick(s, 40 + c.behind);
        EXPECT_EQ(s.state->warning_tone_on != 0, c.toggled);
        EXPECT_EQ(s.state->warning_tone_tick, 40 + c.behind);
    }
    for (const std::int64_t behind : {1023, 1025}) {
        SCOPED_TRACE(behind);
        LockScene s;
        incoming(s, 300.0f);
        s.state->warning_blink_tick = 40;
        s.state->warning_clock = (40.0 + static_cast<double>(behind) + 0.5) / kWarningBlinkTicksPerSecond;
        flight_update_missile_warning(*s.state, s.world, 0.0);
        EXPECT_EQ(s.state->warning_blink_on != 0, behind == 1023);  // an odd count toggles once
    }
}

TEST(MissileWarning, APausedClockCatchesUpInOneFrame) {
    LockScene s;
    incoming(s, 300.0f);
    warn_at_tone_tick(s, 0);
    warn_at_tone_tick(s, 24 + 5);  // 2 s later: ticks 6, 12, 18, 24 toggle
    EXPECT_FALSE(s.state->warning_tone_on);
    EXPECT_EQ(s.state->warning_tone_tick, 29);
    warn_at_tone_tick(s, 30);
    EXPECT_TRUE(s.state->warning_tone_on);
}

TEST(MissileWarning, OnlyPoweredGuidedRoundsOfOthersAtThePlayerCount) {
    const struct {
        const char* name;
        void (*change)(sim::Projectile&);
        bool counts;
    } kCases[] = {{"as made", [](sim::Projectile&) {}, true},
                  {"the player's own", [](sim::Projectile& p) { p.player_round = true; }, false},
                  {"aimed elsewhere", [](sim::Projectile& p) { p.target_id += 7; }, false},
                  {"no target", [](sim::Projectile& p) { p.target_id = 0; }, false},
                  {"a decoy", [](sim::Projectile& p) { p.kind = sim::kRoundDecoy; }, false},
                  {"a bolt", [](sim::Projectile& p) { p.kind = sim::kRoundBolt; }, false},
                  {"lost its target", [](sim::Projectile& p) { p.target_lost = true; }, false},
                  {"chasing a decoy", [](sim::Projectile& p) { p.chased_decoy = 3; }, false},
                  {"burnt out", [](sim::Projectile& p) { p.burn_time = 2.0f, p.flight_time = 2.5f; }, false},
                  {"still burning", [](sim::Projectile& p) { p.burn_time = 2.0f, p.flight_time = 1.5f; }, true},
                  {"a torpedo", [](sim::Projectile& p) { p.kind = sim::kRoundTorpedo; }, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        c.change(incoming(s, 1000.0f));
        flight_update_missile_warning(*s.state, s.world, 0.1);
        EXPECT_EQ(s.state->missile_incoming != 0, c.counts);
    }
}

struct SalvoScene : LockScene {
    OrdnanceLaunchInput press{true, true, true, false};
    OrdnanceLaunchInput idle{false, false, true, false};

    SalvoScene() {
        launcher_types[0].salvo_count = 3;
        launcher_types[0].salvo_interval_s = 0.3f;
        select(4);
        state->active_launcher = 1;
        sync_launcher_cursor_to_ordnance(*state, launchers, ordnance, launcher_types);
    }
    void frame(float dt, const OrdnanceLaunchInput& input) {
        const sim::OrdnanceLockContext lock = step(dt);
        flight_ordnance_launch_step(*state, world, player, render, lock, input, now_ns, dt);
    }
};

TEST(Salvo, ThreeRoundsThreeTenthsOfASecondApart) {
    SalvoScene s;
    s.frame(0.01f, s.press);
    EXPECT_EQ(rounds_in_flight(*s.state), 1);
    EXPECT_TRUE(s.state->salvo_active);
    s.frame(0.29f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 1);
    s.frame(0.02f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 2);
    s.frame(0.28f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 2);
    s.frame(0.02f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 3);
    EXPECT_FALSE(s.state->salvo_active);
    EXPECT_EQ(s.state->salvo_launcher, -1);
    s.frame(0.3f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 3);
    EXPECT_EQ(s.hold.counts[1], 3);
    for (const sim::Projectile& p : s.state->fire_state.projectiles)
        if (p.active) {
            EXPECT_EQ(p.target_id, s.target->id);
        }
}

TEST(Salvo, SeveralRoundsCanLeaveInOneFrame) {
    SalvoScene s;
    s.frame(0.01f, s.press);
    s.frame(0.7f, s.idle);
    EXPECT_EQ(rounds_in_flight(*s.state), 3);
    EXPECT_FALSE(s.state->salvo_active);
}

TEST(Salvo, EndsWhenItCannotGoOn) {
    const struct {
        const char* name;
        void (*change)(SalvoScene&);
    } kCases[] = {{"another ordnance selected", [](SalvoScene& s) { s.select(1); }},
                  {"a turret manned", [](SalvoScene& s) { s.idle.turret_manned = true; }},
                  {"a no-fire zone", [](SalvoScene& s) { s.idle.fire_allowed = false; }},
                  {"the ship lost", [](SalvoScene& s) { s.state->ship_alive = 0; }},
                  {"a launcher selected", [](SalvoScene& s) { s.state->selected_launcher = 0; }},
                  {"combat left to the server", [](SalvoScene& s) { s.state->local_combat = 0; }},
                  {"out of rounds", [](SalvoScene& s) { s.hold.counts[1] = 0; }}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SalvoScene s;
        s.frame(0.01f, s.press);
        ASSERT_TRUE(s.state->salvo_active);
        c.change(s);
        s.frame(0.3f, s.idle);
        EXPECT_FALSE(s.state->salvo_active);
        EXPECT_EQ(rounds_in_flight(*s.state), 1);
    }
}

TEST(Launch, AHeldLaunchRepeatsOnlyOnASimulationTick) {
    LockScene s;
    s.select(4);
    const OrdnanceLaunchInput held{false, true, true, false};
    for (const std::uint8_t due : {0, 1}) {
        s.state->sim_step_due = due;
        for (float& t : s.state->fire_state.launcher_timers) t = 0.0f;
        sync_launcher_cursor_to_ordnance(*s.state, s.launchers, s.ordnance, s.launcher_types);
        const sim::OrdnanceLockContext lock = s.step(0.01f);
        flight_ordnance_launch_step(*s.state, s.world, s.player, s.render, lock, held, s.now_ns, 0.01f);
    }
    EXPECT_EQ(rounds_in_flight(*s.state), 1);
}

TEST(NetLaunch, RefusalsShowTheirNoticeAndLaunchNothing) {
    const struct {
        const char* name;
        std::int32_t ordnance;
        const char* notice;
    } kCases[] = {{"a lock needed", 4, "Need lock"},
                  {"a phase shield up", 1, "Torpedo not decoded"},
                  {"allowed", 4, ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        s.state->local_combat = 0;
        s.type(1).phase_decode.require_decode = true;
        if (std::string(c.notice) != "") s.type(4).acquire = {true, 2.0f, 0.0f, 0.0f, true, true};
        s.select(c.ordnance);
        const OrdnanceLaunchInput press{true, true, true, false};
        flight_ordnance_launch_step(*s.state, s.world, s.player, s.render, s.step(0.01f), press, s.now_ns, 0.01f);
        EXPECT_EQ(s.state->message_line_text, c.notice);
        EXPECT_EQ(rounds_in_flight(*s.state) + rounds_in_flight(*s.state, sim::kRoundTorpedo), 0);
    }
}

struct DecoyScene : LockScene {
    DecoyScene() {
        guns::MissileType decoy = sim::testing::decoy_type(130);
        decoy.decoy.radius = 500.0f;
        decoy.decoy.burst_count = 3;
        decoy.decoy.burst_interval_s = 0.25f;
        ordnance.push_back(decoy);
        art.ordnance_art.assign(ordnance.size(), 0);
        guns::LauncherType dispenser = sim::testing::launcher(60, "decoy", 2.0f);
        dispenser.dispenser = true;
        dispenser.max_live = 10;
        launcher_types.push_back(dispenser);
        launchers.push_back({60, 9, 0});
        hold.mod_rounds.push_back({130, 5});
        render.decoy_launch_sfx = &sounds[7];
    }
    void frame(float dt) {
        now_ns += static_cast<std::uint64_t>(static_cast<double>(dt) * 1e9);
        flight_decoy_step(*state, world, player, render, now_ns, dt);
    }
    int decoys() const { return rounds_in_flight(*state, sim::kRoundDecoy); }
};

TEST(Decoys, ABurstOfThreeAQuarterSecondApart) {
    DecoyScene s;
    s.state->decoy_requested = 1;
    s.state->net_decoy_requested = true;
    s.frame(0.01f);
    EXPECT_EQ(s.decoys(), 1);
    EXPECT_FALSE(s.state->decoy_requested);
    EXPECT_FALSE(s.state->net_decoy_requested);
    EXPECT_EQ(s.state->decoy_last_dispenser, 2);
    EXPECT_TRUE(s.state->decoy_burst_active);
    EXPECT_EQ(s.state->decoy_burst_left, 2);
    s.frame(0.125f);
    EXPECT_EQ(s.decoys(), 1);
    s.frame(0.125f);
    EXPECT_EQ(s.decoys(), 2);
    s.frame(0.25f);
    EXPECT_EQ(s.decoys(), 3);
    EXPECT_FALSE(s.state->decoy_burst_active);
    EXPECT_EQ(s.state->decoy_burst_dispenser, -1);
    s.frame(0.25f);
    EXPECT_EQ(s.decoys(), 3);
    EXPECT_EQ(s.hold.mod_rounds[0].count, 2);
    EXPECT_EQ(s.state->decoys_released, 2);
    EXPECT_EQ(s.count(7), 3);
}

TEST(Decoys, NothingIsReleasedWithoutLocalCombatOrAShip) {
    const struct {
        const char* name;
        std::uint8_t local_combat;
        std::uint8_t alive;
        bool net_request_left;
    } kCases[] = {{"a multiplayer session", 0, 1, true}, {"the ship lost", 1, 0, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DecoyScene s;
        s.state->local_combat = c.local_combat;
        s.state->ship_alive = c.alive;
        s.state->decoy_requested = 1;
        s.state->net_decoy_requested = true;
        s.state->decoy_burst_active = 1;
        s.state->decoy_burst_left = 2;
        s.frame(0.5f);
        EXPECT_EQ(s.decoys(), 0);
        EXPECT_FALSE(s.state->decoy_requested);
        EXPECT_FALSE(s.state->decoy_burst_active);
        EXPECT_EQ(s.state->net_decoy_requested, c.net_request_left);
    }
}

TEST(Decoys, ABurstEndsWhenItsDispenserRunsDry) {
    DecoyScene s;
    s.hold.mod_rounds[0].count = 2;
    s.state->decoy_requested = 1;
    s.frame(0.01f);
    s.frame(0.25f);
    s.frame(0.25f);
    EXPECT_EQ(s.decoys(), 2);
    EXPECT_FALSE(s.state->decoy_burst_active);
}

}  // namespace
}  // namespace voidhaul::screens
