#include "screens/flight_update.h"

#include <gtest/gtest.h>

#include "input/flight_frame_settings.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "screens/flight_update_steps.h"
#include "sim/values/rng.h"
#include "support/fake_mixer.h"
#include "support/flight_rig.h"
#include "support/rand_mode.h"

namespace voidhaul::screens {
namespace {

namespace sc = platform::sdl::scancode;
using test::FlightRig;

constexpr std::uint64_t kMs = 1'000'000ull;

class FrameSettings {
public:
    explicit FrameSettings(bool ai_tick)
        : experience_(g_iExperienceMode), device_(g_iOptionsInputDevice), ai_tick_(g_bAiTick35ms) {
        g_iExperienceMode = 1;
        g_iOptionsInputDevice = 1;
        g_bAiTick35ms = ai_tick;
    }
    ~FrameSettings() {
        g_iExperienceMode = experience_;
        g_iOptionsInputDevice = device_;
        g_bAiTick35ms = ai_tick_;
    }

private:
    int experience_, device_;
    bool ai_tick_;
};

// A drifting object of the world: it moves by exactly its velocity times the frame time.
sim::GameObject& add_drifter(FlightRig& rig) {
    auto o = std::make_unique<sim::GameObject>();
    o->position = {100.0f, 0.0f, 0.0f};
    o->velocity = {0.0f, 0.0f, 200.0f};
    return rig.w.world.add(std::move(o));
}

TEST(FlightUpdate, TheFirstCallOnlyRecordsTheClockAndTheNextMovesByItsElapsedTime) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    FlightRig rig(0);
    sim::GameObject& drifter = add_drifter(rig);
    EXPECT_FALSE(rig.frame(0));
    EXPECT_EQ(rig.state->last_update_ns, rig.now);
    EXPECT_EQ(drifter.position, (sim::Vector3{100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(rig.state->sim_step_accum, 0.0f);

    EXPECT_FALSE(rig.frame(10 * kMs));
    EXPECT_FLOAT_EQ(drifter.position.z, 2.0f);
    EXPECT_FLOAT_EQ(rig.state->sim_step_accum, 0.01f);
}

TEST(FlightUpdate, AFrameCountsAtMostAQuarterSecond) {
    const struct {
        const char* name;
        std::uint64_t step;
        float z;
    } kCases[] = {
        {"a 2 s hitch", 2000 * kMs, 50.0f},
        {"a clock that went back", static_cast<std::uint64_t>(-static_cast<std::int64_t>(5 * kMs)), 50.0f},
        {"an ordinary frame", 20 * kMs, 4.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings(false);
        FlightRig rig(0);
        sim::GameObject& drifter = add_drifter(rig);
        rig.frame(0);
        rig.frame(c.step);
        EXPECT_NEAR(drifter.position.z, c.z, 1e-3f);
    }
}

TEST(FlightUpdate, TwoCallsWithOneClockValueChangeNothing) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    FlightRig rig(1);
    rig.frame(0);
    for (int i = 0; i < 4; ++i) rig.frame(16 * kMs);
    rig.state->sim_step_due = 1;
    const std::string before = rig.digest();
    EXPECT_FALSE(rig.frame(0));
    EXPECT_EQ(rig.state->sim_step_due, 0);
    rig.state->sim_step_due = 1;
    EXPECT_EQ(rig.digest(), before);
}

TEST(FlightUpdate, PausedOrInactiveFramesOnlyKeepTheClock) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "inactive");
        FrameSettings settings(false);
        FlightRig rig(0);
        sim::GameObject& drifter = add_drifter(rig);
        rig.frame(0);
        rig.state->paused = paused ? 1 : 0;
        rig.now += 500 * kMs;
        EXPECT_FALSE(update_flight_state(*rig.state, rig.w.world, rig.autopilot, rig.now, paused, rig.player_refs(),
                                         rig.render_refs(), rig.systems));
        EXPECT_EQ(drifter.position.z, 0.0f);
        rig.state->paused = 0;
        rig.frame(10 * kMs);
        EXPECT_FLOAT_EQ(drifter.position.z, 2.0f);  // one frame's time only
    }
}

TEST(FlightUpdate, OriginalAiTimingStepsTheAiAboutEveryFourthFrameAt60Fps) {
    for (const bool ai_tick : {true, false}) {
        SCOPED_TRACE(ai_tick ? "on" : "off");
        FrameSettings settings(ai_tick);
        FlightRig rig(0);
        rig.frame(0);
        int resets = 0;
        for (int i = 0; i < 60; ++i) {
            const float before = rig.state->ai_step_accum;
            rig.frame(16'666'667);
            if (ai_tick && rig.state->ai_step_accum < before) ++resets;
            if (!ai_tick) EXPECT_EQ(rig.state->ai_step_accum, 0.0f);
        }
        if (ai_tick) EXPECT_EQ(resets, 15);
    }
}

TEST(FlightUpdate, AShipThatNoLongerFliesStillSeesRoundsAndDestructionsResolved) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(9);
    test::FakeMixer mixer;
    FlightRig rig(1);
    sim::NpcShip& target = *sim::as_npc(rig.w.world.objects[1].get());
    target.position = {0.0f, 0.0f, 600.0f};
    target.flight.max_speed = 0.0f;
    target.defence.armour.fill(1.0f);
    rig.state->set_speed = 0.0f;
    rig.frame(0);
    // One frame of the trigger while the ship flies, then its life ends with the round out.
    rig.press(sc::kSpace, true);
    rig.frame(16 * kMs);
    int rounds = 0;
    for (const sim::Projectile& r : rig.state->fire_state.projectiles) rounds += r.active && r.player_round ? 1 : 0;
    ASSERT_GT(rounds, 0);
    rig.state->ship_alive = 0;
    rig.press(sc::kUp, true);
    const sim::Matrix3x3 heading = rig.w.world.player->orientation;
    bool destroyed = false;
    for (int i = 0; i < 40 && !destroyed; ++i) {
        rig.frame(16 * kMs);
        destroyed = target.destroyed || !target.alive;
        EXPECT_EQ(rig.state->last_control_input.pitch, 0.0f);
        EXPECT_EQ(rig.state->last_control_input.flag_a, 0);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(rig.w.world.player->orientation, heading);
}

TEST(FlightUpdate, TheSpeedReadoutIsRebuiltOnlyWhenItsTextChanges) {
    FlightState state;
    const FlightRenderRefs render;
    state.set_speed = 250.0f;
    state.current_speed = 248.7f;
    EXPECT_TRUE(refresh_flight_speed_readout(state, render));
    EXPECT_EQ(state.speed_readout_text, "SET 250  KPS 248");
    EXPECT_FALSE(refresh_flight_speed_readout(state, render));
    state.current_speed = 249.0f;
    EXPECT_TRUE(refresh_flight_speed_readout(state, render));
}

TEST(FlightUpdate, HeldKeysTurnTheShipAndTheTriggerFiresItsGun) {
    FrameSettings settings(false);
    test::RandModeGuard dos(false);
    sim::global_rng() = sim::Rng(5);
    test::FakeMixer mixer;
    FlightRig rig(0);
    rig.frame(0);
    const sim::Matrix3x3 heading = rig.w.world.player->orientation;
    rig.press(sc::kLeft, true);
    rig.press(sc::kSpace, true);
    for (int i = 0; i < 10; ++i) rig.frame(16 * kMs);
    EXPECT_NE(rig.w.world.player->orientation, heading);
    int rounds = 0;
    for (const sim::Projectile& r : rig.state->fire_state.projectiles) rounds += r.active ? 1 : 0;
    EXPECT_GT(rounds, 0);
    EXPECT_GT(rig.state->current_speed, 0.0f);
}

TEST(FlightUpdate, AMannedTurretSeatFiresItsGunsInsteadOfThePilots) {
    const struct {
        const char* name;
        std::int32_t view;
        bool turret_rounds;
    } kCases[] = {
        {"the pilot's view: forward guns", 0, false},
        {"seat 0 manned: its turret guns", 4, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FrameSettings settings(false);
        test::RandModeGuard dos(false);
        sim::global_rng() = sim::Rng(5);
        test::FakeMixer mixer;
        FlightRig rig(0);
        rig.guns = {{0, 1, 0}, {0, 5, 0}};  // a forward gun and one of seat 0
        rig.gun_rounds.resize(rig.guns.size());
        sim::Turret& seat = rig.state->turrets[0];
        seat.kind = 1;
        seat.offset = {0.0f, 0.0f, -20.0f};
        seat.traverse_dps = 90.0f;
        seat.yaw_free = true;
        seat.pitch_min = -80.0f;
        seat.pitch_max = 80.0f;
        rig.state->turret_seat_count = 1;
        rig.state->turret_charge_capacity = 100.0f;
        rig.state->camera_view = c.view;
        rig.frame(0);
        rig.press(sc::kSpace, true);
        for (int i = 0; i < 3; ++i) rig.frame(16 * kMs);
        int turret = 0;
        int forward = 0;
        for (const sim::Projectile& r : rig.state->fire_state.projectiles) {
            if (!r.active) continue;
            (r.mount == 1 ? turret : forward) += 1;  // mount 1 sits on seat 0
        }
        EXPECT_EQ(turret > 0, c.turret_rounds);
        EXPECT_EQ(forward > 0, !c.turret_rounds);
    }
}

}  // namespace
}  // namespace voidhaul::screens
