#include "sim/weapons/turret_aiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voidhaul::sim {
namespace {

// A point at the given yaw (degrees) on the level, 100 units from the origin of a ship at rest.
Vector3 point_at_yaw(float yaw_deg) {
    const float a = yaw_deg * 0.017453292f;
    return {100.0f * std::sin(a), 0.0f, 100.0f * std::cos(a)};
}

TEST(TurretAiming, FreeTurretTracksAcrossTheBack) {
    Turret t;
    t.yaw_free = true;
    t.traverse_dps = 1000.0f;
    t.yaw = 170.0f;
    t.pitch_min = -90.0f;
    t.pitch_max = 90.0f;
    GameObject ship;
    EXPECT_TRUE(turret_track_point(t, ship, point_at_yaw(-170.0f), 1.0f, 2.0f));
    EXPECT_NEAR(t.yaw, -170.0f, 1e-3f);  // 170 + 20, wrapped
    Turret slow = t;
    slow.yaw = 170.0f;
    slow.traverse_dps = 10.0f;
    EXPECT_FALSE(turret_track_point(slow, ship, point_at_yaw(-170.0f), 1.0f, 2.0f));
    EXPECT_NEAR(slow.yaw, 180.0f, 1e-3f);  // turned +10 toward the back, not -340
}

TEST(TurretAiming, ArcTolerance) {
    Turret t;
    t.yaw_min = -30.0f;
    t.yaw_max = 30.0f;
    t.pitch_min = -10.0f;
    t.pitch_max = 10.0f;
    GameObject ship;
    EXPECT_TRUE(turret_can_bear(t, ship, point_at_yaw(31.0f), 2.0f));
    EXPECT_FALSE(turret_can_bear(t, ship, point_at_yaw(31.0f), 0.0f));
    EXPECT_FALSE(turret_can_bear(t, ship, Vector3{0.0f, 0.0f, 0.0005f}, 2.0f));
}

TEST(TurretAiming, PointOnTheTurretChangesNothing) {
    Turret t;
    t.traverse_dps = 90.0f;
    t.yaw = 5.0f;
    t.offset = {1.0f, 2.0f, 3.0f};
    GameObject ship;
    const Turret before = t;
    EXPECT_FALSE(turret_track_point(t, ship, Vector3{1.0f, 2.0f, 3.0005f}, 0.1f, 2.0f));
    EXPECT_EQ(t.yaw, before.yaw);
    EXPECT_EQ(t.aim, before.aim);
}

TEST(TurretAiming, ZeroTraverseRebuildsTheAimOnly) {
    Turret t;
    t.yaw_min = -90.0f;
    t.yaw_max = 90.0f;
    t.yaw = 10.0f;
    GameObject ship;
    ship.orientation = Matrix3x3{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
    turret_track_point(t, ship, Vector3{0, 0, 100}, 0.5f, 2.0f);
    EXPECT_EQ(t.yaw, 10.0f);
    EXPECT_NEAR(t.aim.m[6], std::cos(10.0f * 0.017453292f), 1e-5f);
}

TEST(TurretAiming, RestFrames) {
    Turret tail;
    tail.kind = 1;
    const Matrix3x3 r = turret_rest_frame_in_ship(tail);
    EXPECT_NEAR(r.m[8], -1.0f, 1e-6f);
    EXPECT_NEAR(r.m[0], -1.0f, 1e-6f);
    Turret top;
    top.kind = 2;
    EXPECT_EQ(turret_rest_frame_in_ship(top), Matrix3x3{});  // no tilt: faces forward
    top.kind_rest = true;
    const Matrix3x3 t = turret_rest_frame_in_ship(top);
    EXPECT_NEAR(t.m[7], 0.70710677f, 1e-5f);
    EXPECT_NEAR(t.m[8], -0.70710677f, 1e-5f);
    Turret bottom = top;
    bottom.kind = 3;
    const Matrix3x3 b = turret_rest_frame_in_ship(bottom);
    EXPECT_NEAR(b.m[7], -0.70710677f, 1e-5f);
    EXPECT_NEAR(b.m[8], -0.70710677f, 1e-5f);
}

TEST(TurretAiming, AxisInputClampsAndWraps) {
    Turret t;
    t.traverse_dps = 100.0f;
    t.yaw_min = -30.0f;
    t.yaw_max = 30.0f;
    t.pitch_min = -5.0f;
    t.pitch_max = 5.0f;
    turret_apply_axis_input(t, 1.0f, -1.0f, 1.0f, Matrix3x3{});
    EXPECT_EQ(t.yaw, 30.0f);
    EXPECT_EQ(t.pitch, -5.0f);
    Turret free = t;
    free.yaw_free = true;
    free.yaw = 170.0f;
    turret_apply_axis_input(free, 0.2f, 0.0f, 1.0f, Matrix3x3{});
    EXPECT_FLOAT_EQ(free.yaw, -170.0f);
}

TEST(TurretAiming, WorldPosition) {
    Turret t;
    t.offset = {1.0f, 2.0f, 3.0f};
    GameObject ship;
    ship.position = {10, 20, 30};
    ship.orientation = Matrix3x3{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
    const Vector3 p = turret_world_position(t, ship);
    EXPECT_FLOAT_EQ(p.x, 13.0f);
    EXPECT_FLOAT_EQ(p.y, 22.0f);
    EXPECT_FLOAT_EQ(p.z, 29.0f);
}

}  // namespace
}  // namespace voidhaul::sim
