#include "screens/cameras/third_person.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/vector_math.h"

namespace voidhaul::screens {
namespace {

// A ship turned by `deg` degrees of yaw about its up axis, as the turn measures it.
sim::Matrix3x3 yawed(float deg) {
    const float r = deg / 57.29578f;
    const sim::Vector3 right{std::cos(r), 0.0f, -std::sin(r)};
    const sim::Vector3 forward{std::sin(r), 0.0f, std::cos(r)};
    return sim::frame_of_rows(right, {0.0f, 1.0f, 0.0f}, forward);
}

TEST(ThirdPersonTuning, PresetsAndOverrides) {
    EXPECT_EQ(third_person_preset_from_setting(7), ThirdPersonPreset::kMedium);
    EXPECT_EQ(third_person_preset_from_setting(-1), ThirdPersonPreset::kMedium);
    EXPECT_EQ(third_person_preset_from_setting(3), ThirdPersonPreset::kRigid);
    EXPECT_EQ(third_person_tuning(ThirdPersonPreset::kNear).distance, 3.2f);
    EXPECT_EQ(third_person_tuning(ThirdPersonPreset::kRigid).lag_roll, 0.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::array<float, 7> overrides;
        int index;
        float value;
    } kCases[] = {
        {"distance raised", {-1, 1.0f, -1, -1, -1, -1, -1}, 1, 2.5f},
        {"distance lowered", {-1, 9.0f, -1, -1, -1, -1, -1}, 1, 8.0f},
        {"elevation", {60.0f, -1, -1, -1, -1, -1, -1}, 0, 40.0f},
        {"aim row", {-1, -1, 200.0f, -1, -1, -1, -1}, 2, 120.0f},
        {"zero lag applies", {-1, -1, -1, 0.0f, -1, -1, -1}, 3, 0.0f},
        {"not a number is absent", {nan, -1, -1, -1, -1, -1, -1}, 0, 12.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ThirdPersonTuning t = third_person_tuning_with_overrides(ThirdPersonPreset::kNear, c.overrides.data());
        EXPECT_EQ(third_person_tuning_member(t, c.index), c.value);
    }
    EXPECT_EQ(third_person_tuning_member(ThirdPersonTuning{}, 7), 0.0f);
    EXPECT_EQ(third_person_geometry_text(ThirdPersonTuning{}), "elev 12.0 dist 4.00 aim 80.0");
    EXPECT_EQ(third_person_lag_text(ThirdPersonTuning{}), "tau 0.10/0.15 clamp 12.0/5.0");
}

TEST(ThirdPersonLag, SteadyTurnSettlesAtRateTimesTau) {
    const struct {
        float rate, dt, settled;
    } kCases[] = {{90.0f, 0.02f, -9.0f}, {90.0f, 0.05f, -9.0f}, {180.0f, 0.02f, -12.0f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rate * 100 + c.dt);
        const ThirdPersonTuning t = third_person_tuning(ThirdPersonPreset::kMedium);
        ThirdPersonLag lag;
        float heading = 0.0f;
        third_person_step(lag, t, yawed(heading), c.dt);
        for (int i = 0; i < 200; ++i) {
            heading += c.rate * c.dt;
            third_person_step(lag, t, yawed(heading), c.dt);
        }
        EXPECT_NEAR(lag.yaw, c.settled, 0.05f);
    }
}

TEST(ThirdPersonLag, SnapsOnRightAngleTurnsAndWrapsRoll) {
    const ThirdPersonTuning t = third_person_tuning(ThirdPersonPreset::kMedium);
    ThirdPersonLag lag;
    third_person_step(lag, t, yawed(0.0f), 0.05f);
    EXPECT_TRUE(lag.valid);
    lag.yaw = 5.0f;
    lag.stretch = 0.1f;
    third_person_step(lag, t, yawed(120.0f), 0.05f);
    EXPECT_EQ(lag.yaw, 0.0f);
    EXPECT_EQ(lag.stretch, 0.0f);

    // A long time constant and no turn keep the raw lag at -190, which wraps to +170.
    ThirdPersonTuning roll_only = t;
    roll_only.lag_roll = 1000.0f;
    lag.roll = -190.0f;
    third_person_step(lag, roll_only, yawed(120.0f), 1e-6f);
    EXPECT_NEAR(lag.roll, 170.0f, 0.01f);
}

TEST(ThirdPersonStretch, OnlyTowardItsTarget) {
    EXPECT_NEAR(third_person_stretch_target(50.0f, 100.0f, false), 0.03f, 1e-6f);
    EXPECT_NEAR(third_person_stretch_target(500.0f, 100.0f, true), 0.14f, 1e-6f);
    EXPECT_EQ(third_person_stretch_target(5.0f, 0.0f, false), 0.0f);
    ThirdPersonLag lag;
    third_person_stretch_step(lag, 0.1f, 0.0f);
    EXPECT_EQ(lag.stretch, 0.0f);
    third_person_stretch_step(lag, 0.1f, 0.4f);
    EXPECT_NEAR(lag.stretch, 0.1f * (1.0f - std::exp(-1.0f)), 1e-6f);
}

TEST(ThirdPersonPose, BehindAndAboveLookingAlongTheAimLine) {
    const ThirdPersonTuning t = third_person_tuning(ThirdPersonPreset::kMedium);
    ThirdPersonLag lag;
    third_person_reset(lag, sim::Matrix3x3{});
    const ThirdPersonPose pose = third_person_pose(t, lag, {}, sim::Matrix3x3{}, 10.0f);
    EXPECT_NEAR(pose.position.y, 40.0f * std::sin(12.0f / 57.29578f), 1e-4f);
    EXPECT_NEAR(pose.position.z, -40.0f * std::cos(12.0f / 57.29578f), 1e-4f);
    // Far ahead on the flight axis lies on the aim row.
    const auto far = third_person_project(pose, {0.0f, 0.0f, 1e6f});
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->first, 160.0f, 1e-3f);
    EXPECT_NEAR(far->second, 80.0f, 0.05f);
    EXPECT_NEAR(third_person_steering_origin(t).second, 80.0f, 1e-3f);
    EXPECT_NEAR(third_person_look_down_deg(t), 5.89f, 0.01f);
    EXPECT_NEAR(third_person_project(pose, {})->second, third_person_ship_row(t), 0.01f);
    EXPECT_FALSE(third_person_project(pose, pose.position));
    EXPECT_FALSE(third_person_project(pose, pose.position - sim::Vector3{0.0f, 0.0f, 5.0f}));
    ThirdPersonTuning low = t;
    low.aim_row = 90.5f;
    EXPECT_EQ(third_person_aim_row_shift(low), 11);
}

TEST(ThirdPersonAim, DepthReticleAndArrow) {
    EXPECT_EQ(third_person_aim_depth(std::nullopt, 500.0f, 0.0f), 2000.0f);
    EXPECT_EQ(third_person_aim_depth(std::nullopt, 500.0f, 800.0f), 500.0f);
    EXPECT_EQ(third_person_aim_depth(300.0f, 1.0f, 1.0f), 300.0f);
    EXPECT_EQ(third_person_aim_depth(std::nullopt, std::nullopt, 0.0f), 2000.0f);

    const ThirdPersonTuning t = third_person_tuning(ThirdPersonPreset::kMedium);
    ThirdPersonLag lag;
    third_person_reset(lag, sim::Matrix3x3{});
    const ThirdPersonPose pose = third_person_pose(t, lag, {}, sim::Matrix3x3{}, 10.0f);
    const auto reticle = third_person_reticle(pose, {}, sim::Matrix3x3{}, 2000.0f, 0.0f, 320.0f);
    ASSERT_TRUE(reticle);
    EXPECT_NEAR(reticle->first, 160.0f, 1e-3f);
    EXPECT_FALSE(third_person_reticle(pose, {}, sim::Matrix3x3{}, 2000.0f, 0.0f, 150.0f));

    const ThirdPersonArrow behind = third_person_offscreen_arrow(pose, pose.position - pose.orientation.row(2) * 100.0f,
                                                                 0.0f, 320.0f);
    EXPECT_TRUE(behind.shown);
    EXPECT_NEAR(behind.x, 160.0f, 1e-3f);
    EXPECT_NEAR(behind.y, 193.0f, 1e-3f);
    EXPECT_EQ(behind.dx, 0.0f);
    EXPECT_EQ(behind.dy, 1.0f);
    EXPECT_FALSE(third_person_offscreen_arrow(pose, {0.0f, 0.0f, 1000.0f}, 0.0f, 320.0f).shown);
    const ThirdPersonArrow right = third_person_offscreen_arrow(pose, pose.position + pose.orientation.row(0) * 100.0f,
                                                                0.0f, 320.0f);
    EXPECT_TRUE(right.shown);
    EXPECT_NEAR(right.x, 313.0f, 1e-3f);
    EXPECT_NEAR(right.y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace voidhaul::screens
