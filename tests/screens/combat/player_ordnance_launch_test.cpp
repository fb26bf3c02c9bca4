#include "screens/combat/player_ordnance_launch.h"

#include <gtest/gtest.h>

#include "screens/ordnance_lock_scene.h"

namespace voidhaul::screens {
namespace {

using testing::LockScene;

const sim::Projectile* round_in_flight(const FlightState& state) {
    for (const sim::Projectile& p : state.fire_state.projectiles)
        if (p.active) return &p;
    return nullptr;
}

int rounds_in_flight(const FlightState& state) {
    int n = 0;
    for (const sim::Projectile& p : state.fire_state.projectiles) n += p.active ? 1 : 0;
    return n;
}

bool launch(LockScene& s, bool salvo_round = false, bool notify = true) {
    for (float& t : s.state->fire_state.launcher_timers) t = 0.0f;
    sync_launcher_cursor_to_ordnance(*s.state, s.launchers, s.ordnance, s.launcher_types);
    const sim::OrdnanceLockContext lock = s.step(0.01f);
    return launch_player_ordnance_round(*s.state, s.world, *s.ship, s.player, s.render, lock, s.now_ns, salvo_round,
                                        notify);
}

void lock_required(LockScene& s) {
    s.type(4).acquire = {true, 2.0f, 0.0f, 0.0f, true, true};
    s.select(4);
}

TEST(NeedLock, PostedForTwoSecondsAndNothingLaunches) {
    LockScene s;
    lock_required(s);
    EXPECT_FALSE(launch(s));
    EXPECT_EQ(s.state->message_line_text, "Need lock");
    EXPECT_EQ(s.state->message_line_timer, 2.0f);
    EXPECT_FALSE(s.state->message_line_voiced);
    EXPECT_EQ(s.hold.counts[1], 6);
    EXPECT_EQ(rounds_in_flight(*s.state), 0);

    s.state->message_line_timer = 0.5f;  // pressed again while it shows: renewed
    EXPECT_FALSE(launch(s));
    EXPECT_EQ(s.state->message_line_timer, 2.0f);
}

TEST(NeedLock, LeavesOtherTextsAndOpenCommLinesAlone) {
    const struct {
        const char* name;
        const char* text;
        float timer;
        bool comm_open;
        bool posted;
    } kCases[] = {{"another text with time left", "Autopilot", 1.0f, false, false},
                  {"another text expired", "Autopilot", 0.0f, false, true},
                  {"a comm line open", "", 0.0f, true, false},
                  {"without notify", "", 0.0f, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        lock_required(s);
        s.state->message_line_text = c.text;
        s.state->message_line_timer = c.timer;
        if (c.comm_open) s.state->comm_channel.state = sim::comms::CommChannel::kShowing;
        EXPECT_FALSE(launch(s, false, std::string(c.name) != "without notify"));
        EXPECT_EQ(s.state->message_line_text == "Need lock", c.posted);
    }
}

TEST(Launch, ALockedAcquisitionLaunchesLockedAndStartsTheCueClock) {
    LockScene s;
    lock_required(s);
    s.run(2.0f);
    ASSERT_TRUE(s.state->acquire_locked);
    ASSERT_TRUE(launch(s));
    const sim::Projectile* round = round_in_flight(*s.state);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->target_id, s.target->id);
    EXPECT_FALSE(s.state->acquire_locked);
    EXPECT_EQ(s.state->lock_cue_timer, 0.0f);
    EXPECT_FALSE(s.state->lock_cue_muted);
    EXPECT_EQ(s.count(testing::kMissileLaunchCue), 1);
}

TEST(Launch, TheLastRoundMutesTheLostCue) {
    LockScene s;
    s.select(4);
    s.hold.counts[1] = 1;
    ASSERT_TRUE(launch(s));
    EXPECT_TRUE(s.state->lock_cue_muted);
    // None left: the indicator is out and the lock held before the launch goes quietly.
    for (int i = 0; i < 8; ++i) s.step(0.125f);
    EXPECT_FALSE(s.state->instant_lock_held);
    EXPECT_EQ(s.count(testing::kMissileLost), 0);
}

TEST(Launch, ADecodedTorpedoLaunchesKeyed) {
    LockScene s;
    s.select(1);
    for (int i = 0; i < 200 && !s.state->decode_complete; ++i) s.step(1.0f / 64.0f);
    ASSERT_TRUE(s.state->decode_complete);
    ASSERT_FALSE(s.state->acquire_locked);
    ASSERT_TRUE(launch(s));
    const sim::Projectile* round = round_in_flight(*s.state);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->keyed_target_id, s.target->id);
    EXPECT_FALSE(s.state->target_locked);
    EXPECT_EQ(s.state->decode_ordnance, -1);  // the decode is used up
    EXPECT_FALSE(s.state->decode_complete);
    EXPECT_EQ(s.hold.counts[0], 2);
}

TEST(Launch, AnUndecodedPhaseTorpedoIsRefusedWithItsNotice) {
    LockScene s;
    s.select(1);
    EXPECT_FALSE(launch(s));
    EXPECT_EQ(s.state->message_line_text, "Torpedo not decoded");
    EXPECT_EQ(s.hold.counts[0], 3);
    // Without a phase shield the torpedo flies unkeyed.
    s.target->defence.shield_phase = 0;
    s.state->message_line_timer = 0.0f;
    ASSERT_TRUE(launch(s));
    EXPECT_EQ(round_in_flight(*s.state)->keyed_target_id, 0u);
}

TEST(Salvo, StartsWithOneRoundAndKeepsTheLockedFlag) {
    LockScene s;
    s.launcher_types[0].salvo_count = 3;
    s.launcher_types[0].salvo_interval_s = 0.3f;
    s.select(4);
    s.state->active_launcher = 1;
    ASSERT_TRUE(launch(s));
    EXPECT_EQ(rounds_in_flight(*s.state), 1);
    EXPECT_TRUE(s.state->salvo_active);
    EXPECT_EQ(s.state->salvo_rounds_left, 2);
    EXPECT_EQ(s.state->salvo_launcher, 1);
    EXPECT_EQ(s.state->salvo_ordnance, 4);
    EXPECT_EQ(s.state->salvo_interval, 0.3f);
    EXPECT_EQ(s.state->salvo_timer, 0.3f);
    EXPECT_TRUE(s.state->salvo_locked);
    EXPECT_EQ(s.state->salvo_keyed_target, 0);
    s.select(1);  // a salvo round flies the salvo's ordnance
    ASSERT_TRUE(launch(s, true));
    ASSERT_TRUE(launch(s, true));
    EXPECT_EQ(rounds_in_flight(*s.state), 3);
    EXPECT_EQ(s.hold.counts[1], 3);
    for (const sim::Projectile& p : s.state->fire_state.projectiles)
        if (p.active) {
            EXPECT_EQ(p.target_id, s.target->id);
        }
}

TEST(LauncherCursor, MovesToALauncherOfTheSelectedFamily) {
    const struct {
        const char* name;
        std::int32_t selected;
        std::int32_t cursor;
        std::int32_t result;
        std::int32_t cursor_after;
    } kCases[] = {{"torpedo launcher, missile selected", 4, 0, 1, 1},
                  {"already on a missile launcher", 4, 1, 0, 1},
                  {"nothing selected", -1, 0, 0, 0},
                  {"no cursor yet", 1, -1, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LockScene s;
        s.select(c.selected);
        s.state->active_launcher = c.cursor;
        EXPECT_EQ(sync_launcher_cursor_to_ordnance(*s.state, s.launchers, s.ordnance, s.launcher_types), c.result);
        EXPECT_EQ(s.state->active_launcher, c.cursor_after);
    }
}

TEST(Decoys, ReleasedFromTheDispenserWithTheirCue) {
    LockScene s;
    guns::MissileType decoy = sim::testing::decoy_type(130);
    decoy.decoy.radius = 500.0f;
    s.ordnance.push_back(decoy);
    s.art.ordnance_art.assign(s.ordnance.size(), 0);
    guns::LauncherType dispenser = sim::testing::launcher(60, "decoy", 2.0f);
    dispenser.dispenser = true;
    dispenser.max_live = 2;
    s.launcher_types.push_back(dispenser);
    s.launchers.push_back({60, 9, 0});
    s.render.decoy_launch_sfx = &s.sounds[7];

    EXPECT_FALSE(release_player_decoy(*s.state, *s.ship, s.player, s.render, 2, 130, s.now_ns, false, 0).released);
    s.hold.mod_rounds.push_back({130, 2});
    ASSERT_TRUE(release_player_decoy(*s.state, *s.ship, s.player, s.render, 2, 130, s.now_ns, false, 0).released);
    EXPECT_EQ(s.hold.mod_rounds[0].count, 1);
    EXPECT_EQ(s.count(7), 1);
}

}  // namespace
}  // namespace voidhaul::screens
