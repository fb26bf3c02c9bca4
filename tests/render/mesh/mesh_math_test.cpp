#include <gtest/gtest.h>

#include <cmath>

#include "render/mesh/mesh_math.h"

namespace voidhaul {
namespace {

TEST(MeshMath, BillboardDepths) {
    const struct {
        float distance;
        float depth;
    } kCases[] = {{0.5f, 1}, {1, 1}, {2, 0.4999884f}, {10, 0.0999792f}, {43240, 0}, {50000, 0}, {-3, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(render::mesh_billboard_depth(c.distance), c.depth, 1e-7);
    }
    const float far = render::mesh_billboard_depth(43239);
    EXPECT_GT(far, 0.0f);
    EXPECT_LT(far, 1e-7f);
    EXPECT_EQ(render::mesh_billboard_near_depth(10, -3), render::mesh_billboard_depth(10));
    EXPECT_EQ(render::mesh_billboard_near_depth(10, 3), render::mesh_billboard_depth(7));
    EXPECT_FLOAT_EQ(render::mesh_reverse_z_depth(1, 1, 43240), 1.0f);
    EXPECT_NEAR(render::mesh_reverse_z_depth(43240, 1, 43240), 0.0f, 1e-9);
}

TEST(MeshMath, SizeParityAndSpriteRadius) {
    const struct {
        const char* name;
        float size, offset, distance, depth, focal, scale;
    } kCases[] = {
        {"matches the sprite", 2, 0, 100, 100, 160, 1},
        {"too close: capped", 2, 50, 40, 40, 160, 12},
        {"size 0", 0, 0, 100, 100, 160, 1},
        {"no depth", 2, 0, 100, 0, 160, 1},
        {"no focal", 2, 0, 100, 100, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(render::mesh_size_parity_scale(c.size, c.offset, c.distance, c.depth, c.focal), c.scale);
    }
    EXPECT_FLOAT_EQ(render::mesh_sprite_world_radius(10, 24, 100, 160, 1.2f), 6.25f);
    EXPECT_EQ(render::mesh_sprite_world_radius(10, 24, 0, 160, 1.2f), 0.0f);
    EXPECT_EQ(render::mesh_sprite_world_radius(10, 24, 100, 160, 0), 0.0f);
}

render::MeshCamera camera(float canvas_width, float offset, float aspect) {
    render::MeshCamera c;
    c.centre_x = 150;
    c.centre_y = 90;
    c.focal = 170;
    c.pixel_aspect = aspect;
    c.canvas_width = canvas_width;
    c.canvas_x_offset = offset;
    return c;
}

TEST(MeshMath, ObjectsLandWhereTheirSpritesStand) {
    const sim::Matrix3x3 upright;
    for (float aspect : {1.0f, 1.2f, 1.5f}) {
        SCOPED_TRACE(aspect);
        // Straight ahead: exactly on the view centre.
        const render::MeshCamera c = camera(320, 0, aspect);
        float clip[4];
        render::mesh_transform_point(render::mesh_object_to_clip(c, {0, 0, 50}, upright, 1), 0, 0, 0, clip);
        const render::MeshCanvasPoint p = render::mesh_canvas_point(clip);
        EXPECT_FLOAT_EQ(p.x, 150);
        EXPECT_FLOAT_EQ(p.y, 90);
        EXPECT_FLOAT_EQ(p.depth, render::mesh_reverse_z_depth(50, 1, 43240));
        // Off the axis: where the stock rule puts the sprite, (cx + N vx / vz, cy - N vy / vz).
        render::mesh_transform_point(render::mesh_object_to_clip(c, {10, -6, 80}, upright, 3), 0, 0, 0, clip);
        const render::MeshCanvasPoint q = render::mesh_canvas_point(clip);
        EXPECT_NEAR(q.x, 150 + 170 * 10.0 / 80, 1e-3);
        EXPECT_NEAR(q.y, 90 + 170 * 6.0 / 80, 1e-3);
    }
    // A camera whose canvas width is 0 projects as a 320-wide one.
    float a[4];
    float b[4];
    render::mesh_transform_point(render::mesh_object_to_clip(camera(0, 0, 1.2f), {5, 5, 40}, upright, 1), 1, 2, 3, a);
    render::mesh_transform_point(render::mesh_object_to_clip(camera(320, 0, 1.2f), {5, 5, 40}, upright, 1), 1, 2, 3, b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i], b[i]);
    // A wide canvas: the 320-wide game area sits at its offset, canvas points are relative to it.
    const render::MeshCamera wide = camera(426, 53, 1.2f);
    render::mesh_transform_point(render::mesh_object_to_clip(wide, {0, 0, 50}, upright, 1), 0, 0, 0, a);
    EXPECT_NEAR(render::mesh_canvas_point(wide, a).x, 150, 1e-4);
}

TEST(MeshMath, ModelAxesFollowTheOrientation) {
    // Model y (the nose) runs along row 2 and model z (up) along row 1: a nose pointing at the
    // camera's right moves to the right on the canvas, the model's up goes up.
    sim::Matrix3x3 turned;
    turned.m[0] = 0, turned.m[1] = 0, turned.m[2] = -1;  // right axis
    turned.m[3] = 0, turned.m[4] = 1, turned.m[5] = 0;   // up
    turned.m[6] = 1, turned.m[7] = 0, turned.m[8] = 0;   // forward: world +x
    const render::MeshCamera c = camera(320, 0, 1);
    const render::MeshMatrix4 m = render::mesh_object_to_clip(c, {0, 0, 100}, turned, 2);
    float nose[4];
    float top[4];
    render::mesh_transform_point(m, 0, 1, 0, nose);
    render::mesh_transform_point(m, 0, 0, 1, top);
    EXPECT_NEAR(render::mesh_canvas_point(nose).x, 150 + 170 * 2 / 100.0, 1e-3);
    EXPECT_LT(render::mesh_canvas_point(top).y, 90);
}

TEST(MeshMath, MatrixProductInDoubles) {
    render::MeshMatrix4 a;
    render::MeshMatrix4 b;
    for (int i = 0; i < 16; ++i) {
        a.m[i] = float(i + 1);
        b.m[i] = float(16 - i);
    }
    const render::MeshMatrix4 p = a * b;
    EXPECT_EQ(p(0, 0), 1 * 16 + 2 * 12 + 3 * 8 + 4 * 4);
    EXPECT_EQ(p(3, 2), 13 * 14 + 14 * 10 + 15 * 6 + 16 * 2);
}

TEST(MeshMath, UniformBlocks) {
    render::MeshMatrix4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = float(i);
    const render::MeshTransformUniforms u = render::make_mesh_transform_uniforms(m);
    EXPECT_EQ(u.clipRow2[3], 11.0f);
    EXPECT_EQ(u.lightRow1[1], 1.0f);
    EXPECT_EQ(u.lightRow1[0], 0.0f);

    const render::MeshLightingUniforms l = render::default_ship_lighting();
    const float key[3] = {0.4505861f, 0.3504559f, 0.8210681f};
    const float fill[3] = {-0.7682213f, -0.3841106f, -0.5121475f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(l.keyDirection[i], key[i], 1e-7);
        EXPECT_NEAR(l.fillDirection[i], fill[i], 1e-7);
    }
    EXPECT_FLOAT_EQ(l.fillColor[2], 0.35f);
    EXPECT_EQ(l.material[1], 1.0f);
    EXPECT_EQ(render::sun_ship_lighting({0, 0, 0}, sim::Matrix3x3{}), l);

    // The sun along world +y reaches an upright ship from above: model +z.
    const render::MeshLightingUniforms sun = render::sun_ship_lighting({0, 500, 0}, sim::Matrix3x3{});
    EXPECT_FLOAT_EQ(sun.keyDirection[2], 1);
    EXPECT_FLOAT_EQ(sun.fillDirection[2], -1);
    EXPECT_FLOAT_EQ(sun.keyColor[1], 0.97f);
    EXPECT_FLOAT_EQ(sun.ambientColor[0], 0.12f);
    EXPECT_EQ(sun.baseColor[3], 1.0f);
}

TEST(MeshMath, SunNames) {
    for (const char* yes : {"SUN", "Sun", "sunspot", "STARWHITE", "starwhit"}) EXPECT_TRUE(render::is_sun_body_name(yes)) << yes;
    for (const char* no : {"SU", "STARWHI", "PLANET", "", "asun"}) EXPECT_FALSE(render::is_sun_body_name(no)) << no;
}

}  // namespace
}  // namespace voidhaul
