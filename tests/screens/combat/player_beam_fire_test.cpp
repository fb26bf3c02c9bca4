#include "screens/combat/player_beam_fire.h"

#include <gtest/gtest.h>

#include <memory>

namespace voidhaul::screens {
namespace {

using Layout = sim::PlayerHardpointLayout;

constexpr std::uint64_t kNow = 20'000'000'000;
constexpr std::uint64_t kMs = 1'000'000;

TEST(PlayerBeamFire, AHardpointPlacesItsBeamByTheLayout) {
    Layout layout;
    layout.gun_turret[6] = Layout::kForward;
    layout.gun_turret[9] = Layout::kForward;
    layout.gun_turret[2] = 3;
    layout.gun_turret[3] = Layout::kInvalidSeat;
    const struct {
        std::int32_t hardpoint;
        std::optional<std::int32_t> seat;
    } kCases[] = {
        {0, std::nullopt}, {1, -1}, {4, -1}, {5, 0},  {7, 0},  {8, 1},  {6, -1},
        {9, std::nullopt}, {2, 3},  {3, std::nullopt}, {40, 11},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hardpoint);
        EXPECT_EQ(beam_hardpoint_seat(layout, c.hardpoint), c.seat);
    }
}

TEST(PlayerBeamFire, ABeamIsFreshWhenItLastFiredLongAgoOrNever) {
    const struct {
        const char* name;
        std::uint64_t last;
        bool fresh;
    } kCases[] = {
        {"never", 0, true},
        {"100 ms ago", kNow - 100 * kMs, false},
        {"150 ms ago", kNow - 150 * kMs, true},
        {"in the future", kNow + kMs, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<FlightState>();
        guns::GunType beam;
        beam.beam = true;
        beam.beam_range = 800.0f;
        beam.damage = -30;  // the magnitude counts
        const std::vector<guns::GunType> types{beam};
        const std::vector<savegame::GunMount> mounts{{0, 2, 0}};
        sim::GameObject ship;
        ship.id = 7;
        ship.position = {100.0f, 0.0f, 0.0f};
        state->beam_marks[0].last_fire_ns = c.last;
        state->beam_slots[0].fired_steps = 2;
        state->beam_slots[0].damage_scales = {2.0f};
        const PlayerBeamFireList list = collect_player_beam_fire(*state, ship, mounts, types, kNow);
        ASSERT_EQ(list.beams.size(), 1u);
        EXPECT_EQ(list.slots, std::vector<std::size_t>{0});
        const PlayerBeamFire& fire = list.beams[0];
        EXPECT_EQ(fire.shows_impacts, c.fresh);
        EXPECT_FALSE(fire.turret);
        EXPECT_EQ(fire.steps, 2);
        EXPECT_EQ(fire.step.shooter_id, 7u);
        EXPECT_EQ(fire.step.range, 800.0f);
        EXPECT_FLOAT_EQ(fire.step.damage, 10.0f * 30.0f * 0.0515f);
        ASSERT_EQ(fire.step_damage.size(), 1u);
        EXPECT_FLOAT_EQ(fire.step_damage[0], 2.0f * fire.step.damage);
        // Muzzle of hardpoint 2 without hull hardpoints: 12 left, 24 ahead.
        EXPECT_EQ(fire.step.origin, (sim::Vector3{88.0f, 0.0f, 24.0f}));
        EXPECT_FALSE(state->beam_marks[0].firing);  // counted steps, but the last step did not fire
        EXPECT_EQ(state->beam_slots[0].fired_steps, 0);
    }
}

TEST(PlayerBeamFire, TheOutcomeGoesBackToTheMarkAndTheView) {
    auto state = std::make_unique<FlightState>();
    state->beam_marks[3].firing = true;
    state->beam_marks[3].gun = 2;
    state->beam_marks[3].muzzle = {1.0f, 2.0f, 3.0f};
    state->beam_marks[3].direction = {0.0f, 0.0f, 1.0f};
    PlayerBeamFireList list;
    list.beams.resize(1);
    list.beams[0].steps = 1;
    list.beams[0].hit = true;
    list.beams[0].end_length = 321.0f;
    list.slots = {3};
    present_player_beam_fire(*state, list, kNow);
    EXPECT_EQ(state->beam_marks[3].strength, 321.0f);
    EXPECT_TRUE(state->beam_marks[3].hit);
    EXPECT_EQ(state->beam_marks[3].last_fire_ns, kNow);
    const HitscanBeamSlot& view = state->fire_state.hitscan_beams[3];
    EXPECT_TRUE(view.active);
    EXPECT_EQ(view.origin, (sim::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(view.length, 321.0f);
    EXPECT_EQ(view.gun, 2);
    EXPECT_FALSE(state->fire_state.hitscan_beams[0].active);
}

}  // namespace
}  // namespace voidhaul::screens
