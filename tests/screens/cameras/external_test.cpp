#include "screens/cameras/external.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::screens {
namespace {

ExternalCameraState lagging_camera() {
    ExternalCameraState c;
    c.position_lag = 4.0f;
    c.follow_distance = 10.0f;
    c.leash_distance = 1000.0f;
    return c;
}

TEST(ChaseStep, PositionLagCoversItsShare) {
    const struct {
        float steps, share;
    } kCases[] = {{1.0f, 0.25f}, {2.0f, 1.0f - 0.75f * 0.75f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.steps);
        ExternalCameraState cam = lagging_camera();
        cam.position = {0, 0, -110.0f};  // anchor at z = -10
        external_camera_chase_step(cam, sim::Vector3{}, sim::Matrix3x3{}, c.steps);
        EXPECT_NEAR(cam.position.z, -110.0f + 100.0f * c.share, 1e-3f);
    }
}

TEST(ChaseStep, NeverFartherThanTheMaximum) {
    ExternalCameraState cam = lagging_camera();
    cam.leash_distance = 50.0f;
    cam.position = {0, 0, -1000.0f};
    external_camera_chase_step(cam, sim::Vector3{}, sim::Matrix3x3{}, 1.0f);
    EXPECT_NEAR(cam.position.z, -60.0f, 1e-3f);
}

TEST(ChaseStep, NothingForNoStepAndKeepsDirectionOnTheObject) {
    ExternalCameraState cam = lagging_camera();
    cam.aim_lag = 3.0f;
    cam.position = {0, 0, -110.0f};
    const ExternalCameraState before = cam;
    external_camera_chase_step(cam, sim::Vector3{}, sim::Matrix3x3{}, 0.0f);
    EXPECT_EQ(cam.position, before.position);
    ExternalCameraState on = lagging_camera();
    on.aim_lag = 3.0f;
    on.position_lag = 0.0f;
    on.follow_distance = 0.0f;
    on.orientation = sim::Matrix3x3{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
    external_camera_chase_step(on, sim::Vector3{0, 0, 0.0005f}, sim::Matrix3x3{}, 1.0f);
    EXPECT_EQ(on.orientation, (sim::Matrix3x3{{0, 0, -1, 0, 1, 0, 1, 0, 0}}));
}

TEST(ChaseStep, RollsInWholeSteps) {
    // The object is rolled 30 degrees; steps of 12 roll the camera 24 in one step, toward it.
    const float a = 30.0f * 0.017453292f;
    const sim::Matrix3x3 object{{std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1}};
    ExternalCameraState cam = lagging_camera();
    cam.roll_follow = 12.0f;
    cam.position = {0, 0, -10.0f};
    external_camera_chase_step(cam, sim::Vector3{}, object, 1.0f);
    const float left = std::atan2(cam.orientation.m[3] * object.m[0] + cam.orientation.m[4] * object.m[1],
                                  cam.orientation.m[3] * object.m[3] + cam.orientation.m[4] * object.m[4]);
    EXPECT_NEAR(std::fabs(left) * 57.29578f, 6.0f, 1e-3f);
    ExternalCameraState small = lagging_camera();
    small.roll_follow = 40.0f;
    small.position = {0, 0, -10.0f};
    external_camera_chase_step(small, sim::Vector3{}, object, 1.0f);
    EXPECT_EQ(small.orientation, sim::Matrix3x3{});
}

}  // namespace
}  // namespace voidhaul::screens
