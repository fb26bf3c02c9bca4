#include "screens/combat/player_guns.h"

#include <gtest/gtest.h>

#include "audio/sound_effects.h"
#include "screens/combat/gun_presentation.h"
#include "support/fake_mixer.h"

namespace voidhaul::screens {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

TEST(GunGroupRefresh, StaleUpdatesAndSeatChangesReset) {
    const struct {
        const char* name;
        std::int32_t last_seat;
        std::uint64_t last_ns;
        std::int32_t seat;
        std::uint64_t now_ns;
        bool reset;
    } kCases[] = {{"300 ms pause", -1, 1000 * kMs, -1, 1300 * kMs, true},
                  {"250 ms is not yet stale", -1, 1000 * kMs, -1, 1250 * kMs, false},
                  {"one frame later", -1, 1000 * kMs, -1, 1016 * kMs, false},
                  {"pilot mans seat 2", -1, 1000 * kMs, 2, 1016 * kMs, true},
                  {"seat 2 back to the pilot", 2, 1000 * kMs, -1, 1016 * kMs, true},
                  {"clock behind the last update", 3, 1000 * kMs, 3, 500 * kMs, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlightState state;
        state.gun_seat_last = c.last_seat;
        state.gun_seat_time_ns = c.last_ns;
        state.gun_groups[5] = {0.7f, 3, 1, 123};
        EXPECT_EQ(refresh_gun_groups(state, c.seat, c.now_ns), c.reset);
        EXPECT_EQ(state.gun_groups[5] == GunGroupCharge{}, c.reset);
        EXPECT_EQ(state.gun_groups[5].time_ns, c.reset ? -1 : 123);
        EXPECT_EQ(state.gun_seat_last, c.seat);
        EXPECT_EQ(state.gun_seat_time_ns, c.now_ns);
    }
}

TEST(TurretSeatFire, TheManSeatFiresOnTheTriggerOrWhileBusy) {
    const struct {
        const char* name;
        bool manned, trigger, busy, crew, fires;
    } kCases[] = {{"manned, target in range, nothing pulled", true, false, false, false, false},
                  {"manned, trigger", true, true, false, false, true},
                  {"manned, guns still charging", true, false, true, false, true},
                  {"manned, crew on target", true, false, false, true, true},
                  {"crewed, on target", false, false, false, true, true},
                  {"crewed, the player's trigger does not count", false, true, true, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(turret_seat_fires(c.manned, c.trigger, c.busy, c.crew), c.fires);
    }
}

class GunSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GunPresentationOverride beam;
        beam.gun = 3;
        beam.charge_loop = 0;
        beam.beam_loop = 1;
        beam.empty = 2;
        set_gun_presentation_overrides({beam});
        set_gun_presentation_live(true);
        frame.sounds = &sounds;
    }
    void TearDown() override {
        audio::stop_looping_sfx(state.gun_charge_loop_sfx);
        audio::stop_looping_sfx(state.gun_fire_loop_sfx);
        set_gun_presentation_overrides({});
        set_gun_presentation_live(false);
    }
    std::vector<voc::Sample> sounds{{"charge", 11025, {1}}, {"beam", 11025, {1}}, {"click", 11025, {1}}};
    FlightState state;
    GunSoundFrame frame;
};

TEST_F(GunSoundsTest, DryFireClicksOncePerTriggerPull) {
    test::FakeMixer mixer;
    frame.slots[4].gun = 3;
    state.trigger_held = 1;
    state.dry_fire_mask = 1u << 4;
    update_gun_sounds(state, frame);
    EXPECT_EQ(mixer.count(sounds[2]), 1u);
    EXPECT_EQ(state.dry_fire_mask, 0u);

    state.dry_fire_mask = 1u << 4;  // still held: no second click
    update_gun_sounds(state, frame);
    EXPECT_EQ(mixer.count(sounds[2]), 1u);

    state.trigger_held = 0;
    update_gun_sounds(state, frame);
    EXPECT_EQ(state.dry_fire_played, 0);
    state.trigger_held = 1;
    state.dry_fire_mask = 1u << 4;
    update_gun_sounds(state, frame);
    EXPECT_EQ(mixer.count(sounds[2]), 2u);
}

TEST_F(GunSoundsTest, LoopsFollowChargingAndFiringSlots) {
    frame.slots[1] = {3, true, false, true};
    update_gun_sounds(state, frame);
    ASSERT_GE(state.gun_charge_loop_sfx, 0);
    EXPECT_EQ(audio::looping_sfx(state.gun_charge_loop_sfx), &sounds[0]);
    EXPECT_EQ(state.gun_fire_loop_sfx, -1);
    EXPECT_EQ(state.guns_firing_bits, 0u);

    frame.slots[1] = {3, false, true, true};
    update_gun_sounds(state, frame);
    EXPECT_GE(state.gun_charge_loop_sfx, 0);
    ASSERT_GE(state.gun_fire_loop_sfx, 0);
    EXPECT_EQ(audio::looping_sfx(state.gun_fire_loop_sfx), &sounds[1]);
    EXPECT_EQ(state.gun_fire_loop_id, 1);
    EXPECT_EQ(state.guns_firing_bits, 1u << 1);

    frame.slots[1] = {3, false, false, true};
    update_gun_sounds(state, frame);
    EXPECT_EQ(state.gun_charge_loop_sfx, -1);
    EXPECT_EQ(state.gun_fire_loop_sfx, -1);
    EXPECT_EQ(state.gun_fire_loop_id, -1);
    EXPECT_EQ(state.guns_firing_bits, 0u);
}

}  // namespace
}  // namespace voidhaul::screens
