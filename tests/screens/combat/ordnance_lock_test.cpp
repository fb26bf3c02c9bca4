#include "screens/combat/ordnance_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens/ordnance_lock_scene.h"

namespace voidhaul::screens {
namespace {

using testing::LockScene;

constexpr float kFrame64 = 1.0f / 64.0f;

TEST(PhaseDecode, TwoSecondsCompleteOnTheFrameTheTimerReachesThem) {
    LockScene s;
    s.select(1);
    for (int frame = 1; frame < 128; ++frame) {
        s.step(kFrame64);
        ASSERT_FALSE(s.state->decode_complete) << frame;
        ASSERT_TRUE(s.state->decode_running) << frame;
    }
    EXPECT_TRUE(s.state->lock_marker.shown);
    EXPECT_FALSE(s.state->lock_marker.locked);
    EXPECT_NEAR(s.state->lock_marker.progress, 127.0f / 128.0f, 1e-6f);
    EXPECT_TRUE(audio::phase_decode_music().on);
    EXPECT_EQ(s.count(testing::kTorpedoLocked), 0);
    EXPECT_GE(s.state->decode_loop_sfx, 0);

    s.step(kFrame64);
    EXPECT_TRUE(s.state->decode_complete);
    EXPECT_EQ(s.state->decode_timer, 2.0f);
    EXPECT_TRUE(s.state->lock_marker.locked);
    EXPECT_EQ(s.state->lock_marker.progress, 1.0f);
    EXPECT_EQ(s.state->lock_marker.reticle_gap, 0.0f);
    EXPECT_EQ(s.state->decode_loop_sfx, -1);
    EXPECT_TRUE(s.state->ordnance_lock_ready);
    for (int frame = 0; frame < 30; ++frame) s.step(kFrame64);
    EXPECT_EQ(s.count(testing::kTorpedoLocked), 1);
    EXPECT_TRUE(s.state->decode_complete);
}

TEST(PhaseDecode, AtSixtyFramesASecondCompletesOnTheFrameTheTimerReachesTwo) {
    LockScene s;
    s.select(1);
    float timer = 0.0f;
    int frames = 0;
    while (timer < 2.0f) {
        timer += 1.0f / 60.0f;
        ++frames;
        s.step(1.0f / 60.0f);
        ASSERT_EQ(static_cast<bool>(s.state->decode_complete), timer >= 2.0f) << frames;
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(s.count(testing::kTorpedoLocked), 1);
    EXPECT_TRUE(s.state->lock_marker.locked);
}

TEST(PhaseDecode, NeedsEveryPrecondition) {
    const struct {
        const char* name;
        void (*spoil)(LockScene&);
    } kCases[] = {
        {"target not locked", [](LockScene& s) { s.state->target_locked = false; }},
        {"phase shield down", [](LockScene& s) { s.target->defence.shield = {0.0f, 0.0f, 0.0f, 0.0f}; }},
        {"generator destroyed", [](LockScene& s) { s.target->defence.shield_damage_percent = 100.0f; }},
        {"out of the forward view", [](LockScene& s) { s.target_behind(); }},
        {"beyond the decode range", [](LockScene& s) { s.type(1).phase_decode.range = 900.0f; }},
        {"launcher chosen by hand", [](LockScene& s) { s.state->selected_launcher = 0; }},
        {"none carried", [](LockScene& s) { s.hold.counts[0] = 0; }},
        {"no torpedo launcher", [](LockScene& s) { s.launchers = {{50, 2, 0}}; }},
        {"torpedo launcher worn out",
         [](LockScene& s) { s.state->equipment_condition.launcher_wear = {{-1, 10.0f, 10}, {}}; }},
        {"multiplayer", [](LockScene& s) { s.state->local_combat = false; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        s.select(1);
        c.spoil(s);
        s.step(0.1f);
        EXPECT_EQ(s.state->decode_timer, 0.0f);
        EXPECT_FALSE(s.state->decode_running);
    }
}

TEST(PhaseDecode, OverTurningPastTheGraceStopsAndRestarts) {
    LockScene s;
    s.select(1);
    s.step(0.25f);
    ASSERT_EQ(s.state->decode_timer, 0.25f);
    // 10 degrees in 0.25 s is 40 degrees a second, above the 15 allowed.
    const float a = 10.0f * 3.14159265f / 180.0f;
    sim::Matrix3x3 turned;
    const float rows[9] = {std::cos(a), 0.0f, -std::sin(a), 0.0f, 1.0f, 0.0f, std::sin(a), 0.0f, std::cos(a)};
    std::copy(rows, rows + 9, turned.m);
    const auto turn_step = [&] {
        s.now_ns += 250'000'000ull;
        const sim::Matrix3x3 before = s.ship->orientation;
        s.ship->orientation = turned;
        update_player_ordnance_lock(*s.state, s.world, *s.ship, s.player, s.render, before, false, s.now_ns, 0.25f);
        s.ship->orientation = before;
    };
    turn_step();  // over-turn 0.25 s, within the 0.5 s grace
    EXPECT_EQ(s.state->decode_timer, 0.5f);
    turn_step();
    turn_step();  // 0.75 s
    EXPECT_EQ(s.state->decode_timer, 0.0f);
    EXPECT_FALSE(s.state->decode_running);
    EXPECT_EQ(s.count(testing::kTorpedoLost), 1);
    s.step(0.25f);  // steady again: starts from 0
    EXPECT_EQ(s.state->decode_timer, 0.25f);
}

TEST(PhaseDecode, StaleCallStartsAfresh) {
    LockScene s;
    s.select(1);
    s.step(0.25f);
    s.now_ns += 300'000'000ull;
    s.step(0.01f);
    EXPECT_EQ(s.state->decode_timer, 0.01f);
}

// A missile whose lock builds for 3 s with a grace of 1 s.
void timed_missile(LockScene& s, float grace = 1.0f) {
    guns::MissileAcquire& a = s.type(4).acquire;
    a.present = true;
    a.acquire_s = 3.0f;
    a.grace_s = grace;
    s.select(4);
}

TEST(Acquisition, GraceKeepsTheTimerUntilItRunsOut) {
    const struct {
        const char* name;
        int frames_outside;
        bool running;
    } kCases[] = {{"0.9 s outside keeps it", 9, true}, {"1.1 s outside loses it", 11, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        timed_missile(s);
        s.run(1.0f);
        ASSERT_TRUE(s.state->acquire_running);
        s.target_behind();
        for (int i = 0; i < c.frames_outside; ++i) s.step(0.1f);
        EXPECT_EQ(static_cast<bool>(s.state->acquire_running), c.running);
        EXPECT_EQ(s.state->acquire_timer, c.running ? 1.0f : 0.0f);
        EXPECT_EQ(s.count(testing::kMissileLost), c.running ? 0 : 1);
        EXPECT_EQ(s.state->lock_marker.shown, c.running);
    }
}

TEST(Acquisition, LocksAtItsTimeAndDropsAHeldLockAtOnce) {
    LockScene s;
    timed_missile(s);
    s.run(1.5f);
    EXPECT_FALSE(s.state->acquire_locked);
    EXPECT_NEAR(s.state->lock_marker.reticle_gap, 0.5f * 75.0f, 1e-4f);
    EXPECT_FALSE(s.state->ordnance_lock_ready);
    s.run(1.5f);
    EXPECT_TRUE(s.state->acquire_locked);
    EXPECT_TRUE(s.state->ordnance_lock_ready);
    EXPECT_EQ(s.count(testing::kMissileLocked), 1);
    EXPECT_TRUE(s.state->lock_marker.locked);
    s.target_behind();
    s.step(0.01f);
    EXPECT_FALSE(s.state->acquire_locked);
    EXPECT_EQ(s.count(testing::kMissileLost), 1);
}

TEST(Acquisition, ConeHoldsProgressWhileTheTargetIsWide) {
    LockScene s;
    timed_missile(s, 0.0f);
    s.type(4).acquire.cone_deg = 10.0f;
    const float a = 15.0f * 3.14159265f / 180.0f;
    s.target->position = {1000.0f * std::sin(a), 0.0f, 1000.0f * std::cos(a)};
    s.run(0.5f);
    EXPECT_EQ(s.state->acquire_timer, 0.0f);
    EXPECT_FALSE(s.state->acquire_running);
    s.target_ahead();
    s.run(0.5f);
    EXPECT_EQ(s.state->acquire_timer, 0.5f);
}

TEST(LockCues, NoLostCueSoonAfterALaunchOrAfterTheLastRound) {
    const struct {
        const char* name;
        float since_launch;
        bool muted;
        int lost_cues;
    } kCases[] = {{"lost 0.3 s after a launch", 0.3f, false, 0},
                  {"lost 0.6 s after a launch", 0.6f, false, 1},
                  {"no launch yet", -1.0f, false, 1},
                  {"after the last round", 5.0f, true, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        timed_missile(s);
        s.run(3.0f);
        ASSERT_TRUE(s.state->acquire_locked);
        s.state->lock_cue_timer = c.since_launch < 0.0f ? -1.0f : 0.0f;
        // The cue clock runs on while the lock holds, then the target leaves the view.
        s.run(c.since_launch < 0.0f ? 0.0f : c.since_launch - 0.1f);
        s.state->lock_cue_muted = c.muted;
        s.target_behind();
        s.step(0.1f);
        EXPECT_FALSE(s.state->acquire_locked);
        EXPECT_EQ(s.count(testing::kMissileLost), c.lost_cues);
    }
}

TEST(InstantLock, OutlivesTheIndicatorByAQuarterSecond) {
    LockScene s;
    s.select(4);
    s.step(0.1f);
    ASSERT_TRUE(s.state->instant_lock_held);
    EXPECT_EQ(s.count(testing::kMissileLocked), 1);
    EXPECT_TRUE(s.state->ordnance_lock_ready);
    s.state->target_locked = false;  // the image seeker's indicator goes out
    s.step(0.125f);
    EXPECT_TRUE(s.state->instant_lock_held);
    EXPECT_EQ(s.count(testing::kMissileLost), 0);
    s.step(0.125f);
    EXPECT_FALSE(s.state->instant_lock_held);
    EXPECT_EQ(s.count(testing::kMissileLost), 1);
}

TEST(InstantLock, NeverInATurretSeatOrWithABlockedLauncher) {
    const struct {
        const char* name;
        bool turret_seat;
        void (*setup)(LockScene&);
    } kCases[] = {{"in a turret seat", true, [](LockScene&) {}},
                  {"launcher chosen by hand", false, [](LockScene& s) { s.state->selected_launcher = 1; }},
                  {"selection follows the tractor beam", false,
                   [](LockScene& s) {
                       s.launchers.push_back({52, 3, 0});
                       s.state->active_launcher = 2;
                   }},
                  {"no target", false, [](LockScene& s) { s.state->target_id = 0; }}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        s.select(4);
        c.setup(s);
        s.step(0.1f, c.turret_seat);
        EXPECT_FALSE(s.state->instant_lock_held);
        EXPECT_FALSE(s.state->ordnance_lock_ready);
        EXPECT_EQ(s.count(testing::kMissileLocked), 0);
    }
}

TEST(LockReset, ClearsLocksSalvoAndMirror) {
    LockScene s;
    s.select(1);
    s.step(0.5f);
    s.state->salvo_active = 1;
    s.state->salvo_launcher = 1;
    s.state->net_lock_kind = 2;
    s.state->net_lock_events.push_back({NetLockEvent::kLocked, 4});
    flight_reset_ordnance_lock(*s.state);
    EXPECT_EQ(s.state->decode_ordnance, -1);
    EXPECT_EQ(s.state->decode_timer, 0.0f);
    EXPECT_EQ(s.state->decode_loop_sfx, -1);
    EXPECT_FALSE(s.state->lock_marker.shown);
    EXPECT_FALSE(audio::phase_decode_music().on);
    EXPECT_TRUE(s.state->acquire_params.restart_on_interrupt);
    EXPECT_EQ(s.state->lock_cue_timer, -1.0f);
    EXPECT_FALSE(s.state->salvo_active);
    EXPECT_EQ(s.state->salvo_launcher, -1);
    EXPECT_EQ(s.state->net_lock_kind, 0);
    EXPECT_TRUE(s.state->net_lock_events.empty());
}

TEST(Mirror, PlaysServerEventsAndAdvancesProgress) {
    LockScene s;
    s.state->local_combat = false;
    timed_missile(s);
    s.state->net_lock_events = {{NetLockEvent::kLocked, 4}, {NetLockEvent::kLost, 1}};
    s.state->net_lock_kind = 2;
    s.state->net_lock_ordnance = 4;
    s.state->net_lock_active = 1;
    s.state->net_lock_progressing = 1;
    s.state->net_lock_target = s.state->target_id;
    s.run(1.5f);
    EXPECT_EQ(s.count(testing::kMissileLocked), 1);
    EXPECT_EQ(s.count(testing::kTorpedoLost), 1);
    EXPECT_TRUE(s.state->net_lock_events.empty());
    EXPECT_FLOAT_EQ(s.state->net_lock_progress, 0.5f);
    EXPECT_TRUE(s.state->lock_marker.shown);
    EXPECT_NEAR(s.state->lock_marker.reticle_gap, 0.5f * 75.0f, 1e-4f);
    EXPECT_FALSE(s.state->acquire_running);  // the server acquires
}

TEST(NetLaunchRefusal, PhaseShieldAndMissingLock) {
    const struct {
        const char* name;
        std::int32_t selected;
        float generator_damage;
        bool mirrored_lock;
        int expected;
    } kCases[] = {{"undecoded phase torpedo at a raised shield", 1, 0.0f, false, kNetLaunchPhaseShield},
                  {"the same with the generator destroyed", 1, 100.0f, false, kNetLaunchAllowed},
                  {"decoded by the server", 1, 0.0f, true, kNetLaunchAllowed},
                  {"lock-required missile without a lock", 4, 0.0f, false, kNetLaunchNeedsLock},
                  {"lock-required missile locked by the server", 4, 0.0f, true, kNetLaunchAllowed}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        s.state->local_combat = false;
        s.type(4).acquire = {true, 2.0f, 0.0f, 0.0f, true, true};
        s.target->defence.shield_levels = 2;
        s.target->defence.shield_level = 1;
        s.target->defence.shield_damage_percent = c.generator_damage;
        s.select(c.selected);
        if (c.mirrored_lock) {
            s.state->net_lock_complete = 1;
            s.state->net_lock_ordnance = c.selected;
            s.state->net_lock_target = s.state->target_id;
        }
        EXPECT_EQ(net_launch_refusal(*s.state, s.ordnance, s.world), c.expected);
    }
}

TEST(NotDecodedNotice, TorpedoOrMissile) {
    LockScene s;
    EXPECT_EQ(not_decoded_notice(s.type(1)), "Torpedo not decoded");
    EXPECT_EQ(not_decoded_notice(s.type(4)), "Missile not decoded");
}

}  // namespace
}  // namespace voidhaul::screens
