#include "sim/ship/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sim/npc/turning.h"

namespace voidhaul::sim {
namespace {

constexpr float kStep = 0.0515f;

// A pitch rate whose stock step is exactly `x` quarter degrees and a little more.
ShipFlightModel pitch_model(int x) {
    ShipFlightModel m;
    m.pitch_rate = (static_cast<float>(x) + 0.5f) * 0.25f / 57.29578f / kStep;
    return m;
}

Matrix3x3 turned_steps(int steps) {
    Matrix3x3 m;
    rotate_pitch_and_repair(m, static_cast<float>(steps) * 0.25f / 57.29578f, kRoundTruncate);
    return m;
}

void expect_frames_near(const Matrix3x3& a, const Matrix3x3& b) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "entry " << i;
}

TEST(TableRotation, AnglesComeFromTheFixedTable) {
    EXPECT_NEAR(table_rotation_deg(240), 60.11f, 0.01f);
    EXPECT_NE(table_rotation_deg(240), 60.0f);
    EXPECT_EQ(table_rotation_deg(0), 0.0f);
    EXPECT_EQ(table_rotation_deg(720), 180.0f);
    EXPECT_EQ(detail::fixed_cos_table()[240], 127);
    EXPECT_FLOAT_EQ(table_rotation_deg(-240), -table_rotation_deg(240));
}

TEST(QuarterDegrees, TruncationAgainstFlooring) {
    const float neg = -0.3f / 57.29578f;  // -0.3 degree: -76.8/256
    EXPECT_EQ(quarter_degrees_of(neg, kRoundTruncate), -1);
    EXPECT_EQ(quarter_degrees_of(neg, 0), -2);
    EXPECT_EQ(quarter_degrees_of(0.25f / 57.29578f, kRoundTruncate), 1);  // the exact count survives
    EXPECT_EQ(quarter_degrees_of(-0.25f / 57.29578f, kRoundTruncate), -1);
}

TEST(ApplyRotation, SteadyCommandTurnsTheStockStepEachFrame) {
    for (const int x : {1, 3, 7}) {
        SCOPED_TRACE(x);
        Matrix3x3 m;
        RotationCarry carry;
        ShipControlInput in;
        in.pitch = 1.0f;
        Matrix3x3 expected;
        for (int frame = 0; frame < 5; ++frame) {
            ShipIntegrationResult r;
            apply_rotation_commands(m, in, ShipControlContext{}, pitch_model(x), kStep, r, &carry);
            rotate_pitch_and_repair(expected, static_cast<float>(x) * 0.25f / 57.29578f, kRoundTruncate);
            EXPECT_TRUE(r.turned);
            EXPECT_EQ(r.commanded_axes, 1);
            EXPECT_EQ(carry.pitch, 0.0f);
        }
        expect_frames_near(m, expected);
    }
}

TEST(ApplyRotation, HalfFramesCarryTheRest) {
    Matrix3x3 m;
    RotationCarry carry;
    ShipControlInput in;
    in.pitch = 1.0f;
    ShipIntegrationResult r;
    apply_rotation_commands(m, in, ShipControlContext{}, pitch_model(3), kStep / 2, r, &carry);
    // Half of three steps' table angle is one whole quarter degree and a half carried.
    expect_frames_near(m, turned_steps(1));
    EXPECT_NEAR(carry.pitch, table_rotation_deg(3) / 2 - table_rotation_deg(1), 1e-6f);
    EXPECT_GT(carry.pitch, 0.0f);
}

TEST(ApplyRotation, ReversalDropsTheCarry) {
    Matrix3x3 m;
    RotationCarry carry{0.2f, 0.0f, 0.0f};
    ShipControlInput in;
    in.pitch = -1.0f;
    ShipIntegrationResult r;
    apply_rotation_commands(m, in, ShipControlContext{}, pitch_model(2), kStep, r, &carry);
    // With the old carry kept the turn would be one step short.
    expect_frames_near(m, turned_steps(-2));
    EXPECT_EQ(carry.pitch, 0.0f);
}

TEST(ApplyRotation, NoCommandSmallCommandAndHold) {
    Matrix3x3 m;
    RotationCarry carry{0.1f, 0.1f, 0.1f};
    ShipFlightModel model = pitch_model(2);
    model.roll_rate = 4.0f / 57.29578f;  // under the threshold
    ShipControlInput in;
    in.roll = 1.0f;
    ShipIntegrationResult r;
    apply_rotation_commands(m, in, ShipControlContext{}, model, kStep, r, &carry);
    EXPECT_EQ(m, Matrix3x3{});
    EXPECT_FALSE(r.turned);
    EXPECT_EQ(r.commanded_axes, 1);
    EXPECT_EQ(r.small_command_axes, 1);
    EXPECT_EQ(carry.pitch, 0.0f);
    EXPECT_EQ(carry.roll, 0.0f);
    EXPECT_EQ(carry.yaw, 0.0f);

    RotationCarry held{0.1f, 0.2f, 0.3f};
    ShipControlContext hold;
    hold.hold_b = 1;
    in.pitch = 1.0f;
    ShipIntegrationResult r2;
    apply_rotation_commands(m, in, hold, model, kStep, r2, &held);
    EXPECT_EQ(m, Matrix3x3{});
    EXPECT_EQ(held.pitch + held.roll + held.yaw, 0.0f);
    EXPECT_EQ(r2.commanded_axes, 0);
}

TEST(ApplyRotation, StepBetweenThresholdAndQuarterDegree) {
    ShipFlightModel model;
    model.pitch_rate = 0.23f / 57.29578f / kStep;  // 0.23 degree a step
    ShipControlInput in;
    in.pitch = 1.0f;
    Matrix3x3 m;
    RotationCarry carry;
    ShipIntegrationResult r;
    apply_rotation_commands(m, in, ShipControlContext{}, model, kStep, r, &carry);
    EXPECT_EQ(m, Matrix3x3{});
    in.pitch = -1.0f;
    ShipControlContext floor_mode;
    floor_mode.rounding = 0;
    apply_rotation_commands(m, in, floor_mode, model, kStep, r, &carry);
    expect_frames_near(m, turned_steps(-1));
}

TEST(ApplyRotation, AxesTurnInOrderPitchRollYaw) {
    ShipFlightModel model;
    model.pitch_rate = model.roll_rate = model.yaw_rate = 10.25f / 57.29578f / kStep;
    ShipControlInput in;
    in.pitch = in.roll = in.yaw = 1.0f;
    Matrix3x3 m;
    RotationCarry carry;
    ShipIntegrationResult r;
    apply_rotation_commands(m, in, ShipControlContext{}, model, kStep, r, &carry);
    Matrix3x3 expected;
    const float a = 41 * 0.25f / 57.29578f;
    rotate_pitch_and_repair(expected, a, kRoundTruncate);
    rotate_roll_and_repair(expected, a, kRoundTruncate);
    rotate_yaw_and_repair(expected, a, kRoundTruncate);
    expect_frames_near(m, expected);
    EXPECT_EQ(r.commanded_axes, 3);
}

TEST(PlainTurns, PitchYawAndRepair) {
    Matrix3x3 m;
    rotate_pitch(m, 1.5707964f);
    EXPECT_NEAR(m.m[5], 1.0f, 1e-6f);  // up now forward, forward now -up
    EXPECT_NEAR(m.m[7], -1.0f, 1e-6f);
    Matrix3x3 y;
    rotate_yaw(y, 1.5707964f);
    EXPECT_NEAR(y.m[6], 1.0f, 1e-6f);
    Matrix3x3 bent{{2, 0.1f, 0, 0, 3, 0.2f, 0, 0, 5}};
    reorthonormalize(bent);
    EXPECT_FLOAT_EQ(bent.m[8], 1.0f);
    EXPECT_NEAR(bent.m[0] * bent.m[3] + bent.m[1] * bent.m[4] + bent.m[2] * bent.m[5], 0.0f, 1e-6f);
}

TEST(ModernMouse, DeadZoneStepsAndEnds) {
    const struct {
        float motion, range, want;
    } kCases[] = {{8, 100, 0.0f}, {9, 100, 1.0f / 6.0f}, {97, 100, 1.0f}, {-97, 100, -1.0f},
                  {50, 0, 0.0f},  {500, 100, 1.0f}, {-9, 100, -1.0f / 6.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.motion);
        EXPECT_FLOAT_EQ(modern_mouse_axis(c.motion, c.range), c.want);
    }
}

TEST(MobilityPercent, Weighting) {
    MobilityMaxima maxima;
    maxima.value = {2, 1, 1, 1, 1, 1};
    const std::vector<std::uint64_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    MobilityCondition c;
    EXPECT_EQ(mobility_weighted_percent(c, maxima, all), 0);
    EXPECT_EQ(mobility_weighted_percent(c, MobilityMaxima{}, all), 0);
    EXPECT_EQ(mobility_weighted_percent(c, maxima, {}), 0);
    c.damage[0] = 150;  // fully lost
    c.damage[1] = -20;  // fully intact
    EXPECT_EQ(mobility_weighted_percent(c, maxima, all), 100 - static_cast<int>(std::trunc(9.0 * 100.0 / 11.0)));
}

}  // namespace
}  // namespace voidhaul::sim
