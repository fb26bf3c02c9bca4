#include <gtest/gtest.h>

#include <cmath>

#include "screens/movies/launch_mesh.h"

namespace voidhaul::screens {
namespace {

render::MeshBounds bounds_of(float extent, sim::Vector3 centre = {}) {
    render::MeshBounds b;
    const float c[3] = {centre.x, centre.y, centre.z};
    for (int i = 0; i < 3; ++i) {
        b.min[i] = c[i] - 10.0f;
        b.max[i] = c[i] + 10.0f;
    }
    b.radius = extent;
    return b;
}

LaunchMeshStep step_at(double x, double y, double zoom) {
    LaunchMeshStep s;
    s.steady.x = x;
    s.steady.y = y;
    s.zoom = zoom;
    return s;
}

TEST(LaunchMeshPose, NoZoomNoSpriteSizeOrNoExtentGiveNoPose) {
    const render::MeshCamera camera = launch_camera(320, 0);
    EXPECT_FALSE(launch_mesh_pose(step_at(160, 100, 0.0), 16, bounds_of(200), camera).valid);
    EXPECT_FALSE(launch_mesh_pose(step_at(160, 100, 1.0), 0, bounds_of(200), camera).valid);
    EXPECT_FALSE(launch_mesh_pose(step_at(160, 100, 1.0), 16, bounds_of(0), camera).valid);
}

TEST(LaunchMeshPose, ACentredStepFacesTheCameraAtTheDistanceOfItsScale) {
    const render::MeshCamera camera = launch_camera(320, 0);
    // s = min(120 / 200, 1 x 16 / 16) = 0.6; Z = 194 / 0.6.
    const LaunchMeshPose pose = launch_mesh_pose(step_at(160, 100, 1.0), 16, bounds_of(200), camera);
    ASSERT_TRUE(pose.valid);
    EXPECT_FLOAT_EQ(pose.scale, 0.6f);
    EXPECT_NEAR(pose.depth, 194.0 / 0.6, 1e-3);
    EXPECT_NEAR(pose.position.x, 0.0f, 1e-4);
    EXPECT_NEAR(pose.position.y, 0.0f, 1e-4);
    EXPECT_NEAR(pose.position.z, 194.0 / 0.6, 1e-3);
    // Nose towards the camera, up along the camera's up, a proper rotation.
    const sim::Vector3 right = pose.orientation.row(0), up = pose.orientation.row(1), nose = pose.orientation.row(2);
    EXPECT_NEAR(nose.z, -1.0f, 1e-6);
    EXPECT_NEAR(up.y, 1.0f, 1e-6);
    EXPECT_NEAR(right.x, -1.0f, 1e-6);

    // A smaller zoom takes the other bound of the scale.
    EXPECT_FLOAT_EQ(launch_mesh_pose(step_at(160, 100, 0.25), 16, bounds_of(200), camera).scale, 0.25f);
}

TEST(LaunchMeshPose, TheModelCentreLandsOnTheStepsCanvasColumn) {
    const render::MeshCamera camera = launch_camera(320, 0);
    LaunchMeshStep step = step_at(230, 60, 1.5);
    step.steady.pitch = 20;
    step.steady.yaw = 35;
    step.steady.axis_pitch = -10;
    const sim::Vector3 centre{3, -4, 2};
    const LaunchMeshPose pose = launch_mesh_pose(step, 24, bounds_of(40, centre), camera);
    ASSERT_TRUE(pose.valid);
    const sim::Vector3 r = pose.orientation.row(0), u = pose.orientation.row(1), f = pose.orientation.row(2);
    // Model x along the right row, model y (nose) along the forward row, model z along up.
    const sim::Vector3 world{pose.position.x + centre.x * r.x + centre.y * f.x + centre.z * u.x,
                             pose.position.y + centre.x * r.y + centre.y * f.y + centre.z * u.y,
                             pose.position.z + centre.x * r.z + centre.y * f.z + centre.z * u.z};
    EXPECT_NEAR(160.0 + 194.0 * world.x / world.z, 230.0, 1e-3);
    EXPECT_GT(pose.depth, camera.near_plane);
}

TEST(LaunchMeshSteps, ZoomsAreTheSmoothedRatioOfMeasuredToStockOutlines) {
    game::LaunchPath path;
    for (int i = 0; i < 5; ++i) {
        game::LaunchPathStep s;
        s.index = i;
        s.centroid_x10 = 1600 + 10 * i;
        s.centroid_y10 = 1000;
        s.area = 400;
        s.view = 0;
        path.steps.push_back(s);
    }
    path.steps[2].view = 7;  // beyond the alias's pictures: not measured
    const std::vector<LaunchMeshStep> steps = launch_mesh_steps(path, LaunchMeshAlias{100});
    ASSERT_EQ(steps.size(), 5u);
    for (const LaunchMeshStep& s : steps) EXPECT_NEAR(s.zoom, 2.0, 1e-6);

    // Nothing measurable: every zoom stays 0.
    const std::vector<LaunchMeshStep> none = launch_mesh_steps(path, LaunchMeshAlias{});
    ASSERT_EQ(none.size(), 5u);
    for (const LaunchMeshStep& s : none) EXPECT_EQ(s.zoom, 0.0);
    EXPECT_TRUE(launch_mesh_steps(game::LaunchPath{}, LaunchMeshAlias{100}).empty());
}

}  // namespace
}  // namespace voidhaul::screens
