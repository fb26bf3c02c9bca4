#include "screens/combat/tractor_beam.h"

#include <gtest/gtest.h>

#include <limits>

namespace voidhaul::screens {
namespace {

TEST(TractorToggle, SwitchesOnlyPodsOnAndAnyHeldBeamOff) {
    std::vector<TractorBeam> beams;
    EXPECT_FALSE(toggle_tractor_beam(beams, 0, 7, TractorTargetKind::kNpcShip));
    EXPECT_FALSE(toggle_tractor_beam(beams, 0, 0, TractorTargetKind::kPod));
    EXPECT_TRUE(beams.empty());
    EXPECT_TRUE(toggle_tractor_beam(beams, 0, 7, TractorTargetKind::kPod));
    EXPECT_TRUE(toggle_tractor_beam(beams, 2, 8, TractorTargetKind::kPod));
    EXPECT_FALSE(toggle_tractor_beam(beams, 0, 99, TractorTargetKind::kPod));
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0].launcher, 2);
    EXPECT_EQ(beams[0].target, 8u);
}

TEST(TractorPayment, TheFirstBeamIsPaidAndTheRestDropped) {
    const struct {
        const char* name;
        float energy;
        std::size_t kept;
        float left;
    } kCases[] = {{"energy for one", 2.0f, 1, 2.0f - 1.2875f},
                  {"exactly one", 1.2875f, 1, 0.0f},
                  {"none", 1.0f, 0, 1.0f},
                  {"both", 3.0f, 2, 3.0f - 2 * 1.2875f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TractorBeam> beams{{0, 5, false}, {1, 6, false}};
        float energy = c.energy;
        pay_tractor_beam_step(beams, energy, 1.2875f);
        ASSERT_EQ(beams.size(), c.kept);
        for (const auto& b : beams) EXPECT_TRUE(b.paid);
        EXPECT_NEAR(energy, c.left, 1e-6f);
    }
}

TEST(TractorGateAndRoom, RangeIsInclusiveAndSumsNeverWrap) {
    EXPECT_EQ(tractor_beam_tick_gate(false, 0.0f, kTractorBeamRange, true), kTractorGateNoTarget);
    EXPECT_EQ(tractor_beam_tick_gate(true, 10000.0f, kTractorBeamRange, true), kTractorGatePull);
    EXPECT_EQ(tractor_beam_tick_gate(true, 10000.5f, kTractorBeamRange, true), kTractorGateOutOfRange);
    EXPECT_EQ(tractor_beam_tick_gate(true, 10.0f, kTractorBeamRange, false), kTractorGateNoRoom);

    EXPECT_TRUE(tractor_hold_has_room(10, 5, 20, true, true, 5));
    EXPECT_FALSE(tractor_hold_has_room(10, 5, 14, false, true, 5));
    EXPECT_TRUE(tractor_hold_has_room(1000, 0, std::nullopt, false, false, 1000));
    // A quantity near the top of the range must not wrap round into room.
    const unsigned huge = std::numeric_limits<unsigned>::max() - 5;
    EXPECT_FALSE(tractor_hold_has_room(10, 0, 100, false, false, huge));
    EXPECT_FALSE(tractor_hold_has_room(10, 5, 100, true, true, huge));

    EXPECT_EQ(tractor_capture_quantity(300, 300), 65535);
    EXPECT_EQ(tractor_capture_quantity(0, 5), 0);
    EXPECT_EQ(tractor_capture_quantity(3, -1), 0);
    EXPECT_EQ(tractor_capture_quantity(std::numeric_limits<int>::max(), 3), 65535);
    EXPECT_EQ(tractor_capture_quantity(4, 5), 20);
}

TEST(TractorPull, PullsWithinRangeAndCapturesWhenClose) {
    sim::GameObject ship;
    sim::EjectedPilot pod;
    pod.position = {0.0f, 0.0f, 10000.0f};
    EXPECT_EQ(fire_tractor_beam(ship, pod, 50.0f, 0.1f), kTractorPodPulled);
    EXPECT_NEAR(pod.velocity.z, -20.0f, 1e-4f);

    sim::EjectedPilot far;
    far.position = {0.0f, 0.0f, 10001.0f};
    EXPECT_EQ(fire_tractor_beam(ship, far, 50.0f, 0.1f), kTractorPodOutOfRange);
    EXPECT_EQ(far.velocity, sim::Vector3{});

    sim::EjectedPilot close;
    close.position = {0.0f, 0.0f, 0.005f};
    EXPECT_EQ(fire_tractor_beam(ship, close, 1.0f, 0.1f), kTractorPodAboard);
    EXPECT_EQ(close.velocity, sim::Vector3{});
}

TEST(TractorAnchor, LauncherHardpointOnlyForForwardMounts) {
    sim::PlayerHardpointLayout layout;
    layout.launcher_turret[2] = sim::PlayerHardpointLayout::kForward;
    layout.launcher_turret[3] = 0;
    EXPECT_TRUE(tractor_beam_uses_launcher_anchor(2, layout));
    EXPECT_FALSE(tractor_beam_uses_launcher_anchor(3, layout));
    EXPECT_TRUE(tractor_beam_uses_launcher_anchor(4, layout));
    EXPECT_FALSE(tractor_beam_uses_launcher_anchor(5, layout));
    EXPECT_FALSE(tractor_beam_uses_launcher_anchor(40, layout));
    EXPECT_FALSE(tractor_beam_uses_launcher_anchor(-1, layout));
}

}  // namespace
}  // namespace voidhaul::screens
