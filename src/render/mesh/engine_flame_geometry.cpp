#include <array>
#include <cmath>

#include "render/mesh/engine_flames.h"

namespace voidhaul::render {

namespace {

double smoothstep(double e0, double e1, double x) {
    if (x < e0) return 0;
    if (x > e1) return 1;
    const double t = (x - e0) / (e1 - e0);
    return t * t * (3 - 2 * t);
}

}  // namespace

MeshFlameQuads mesh_flame_geometry(const MeshCamera& camera, const sim::Vector3& position,
                                   const sim::Matrix3x3& orientation, float scale, const ModelExhaust& exhaust,
                                   float model_radius, float length_factor, float width_factor) {
    MeshFlameQuads q;
    const float re = exhaust.flame_radius > 0 ? exhaust.flame_radius : 0.035f * model_radius;
    const float full_length = exhaust.flame_length > 0 ? exhaust.flame_length : 7.5f * re;
    const float w = width_factor * re;
    if (!(w > 0) || !(scale > 0)) return q;
    float length = full_length * length_factor;
    if (!(length >= 0)) return q;

    float d[3] = {0, -1, 0};
    const float* e = exhaust.direction;
    const double dl = std::sqrt(double(e[0]) * e[0] + double(e[1]) * e[1] + double(e[2]) * e[2]);
    if (std::isfinite(dl) && dl > 0.000001)
        for (int i = 0; i < 3; ++i) d[i] = float(e[i] / dl);

    const float* n = exhaust.position;
    const MeshMatrix4 m = mesh_object_to_clip(camera, position, orientation, scale);
    float a_clip[4];
    mesh_transform_point(m, n[0], n[1], n[2], a_clip);
    const float near_plane = camera.near_plane;
    if (!(a_clip[3] > near_plane)) return q;
    float b_clip[4];
    mesh_transform_point(m, n[0] + length * d[0], n[1] + length * d[1], n[2] + length * d[2], b_clip);
    if (!(b_clip[3] > near_plane)) {
        // The tail is behind the near plane: pull it in to 99 % of the way there.
        length = (a_clip[3] - near_plane) * 0.99f / (a_clip[3] - b_clip[3]) * length;
        mesh_transform_point(m, n[0] + length * d[0], n[1] + length * d[1], n[2] + length * d[2], b_clip);
    }
    const MeshCanvasPoint a = mesh_canvas_point(camera, a_clip);
    const MeshCanvasPoint b = mesh_canvas_point(camera, b_clip);

    const float k = camera.pixel_aspect > 0 ? camera.pixel_aspect : 1.0f;
    const float world_half = w * scale;
    const float wa = camera.focal * world_half / a_clip[3];
    const float wb = camera.focal * world_half / b_clip[3];
    const float dx = b.x - a.x;
    const float dy = (b.y - a.y) * k;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float ux = len > 0.0001f ? dx / len : 1.0f;
    const float uy = len > 0.0001f ? dy / len : 0.0f;
    const float px = -uy;
    const float py = ux;

    // On the aspect-corrected canvas; y offsets go back through k.
    const auto corner = [k](float* out, const MeshCanvasPoint& at, float ox, float oy) {
        out[0] = at.x + ox;
        out[1] = at.y + oy / k;
    };
    corner(q.streak[0], a, wa * (px - 0.6f * ux), wa * (py - 0.6f * uy));
    corner(q.streak[1], b, wb * px, wb * py);
    corner(q.streak[2], a, wa * (-px - 0.6f * ux), wa * (-py - 0.6f * uy));
    corner(q.streak[3], b, -wb * px, -wb * py);
    // Pulled towards the camera by the flame's half-width so the hull at the nozzle does not hide it.
    const float near_a = a_clip[3] - world_half;
    const float near_b = b_clip[3] - world_half;
    q.streak_depth[0] = near_a;
    q.streak_depth[1] = near_b;
    q.streak_depth[2] = near_a;
    q.streak_depth[3] = near_b;

    const float s = 0.9f * wa;
    corner(q.disc[0], a, -s, -s);
    corner(q.disc[1], a, s, -s);
    corner(q.disc[2], a, -s, s);
    corner(q.disc[3], a, s, s);
    for (float& depth : q.disc_depth) depth = near_a;

    // Model x, y, z run along the orientation's rows 0, 2 and 1.
    const sim::Vector3 axes[3] = {orientation.row(0), orientation.row(2), orientation.row(1)};
    const auto to_world = [&](const float* v) {
        double out[3];
        out[0] = double(v[0]) * axes[0].x + double(v[1]) * axes[1].x + double(v[2]) * axes[2].x;
        out[1] = double(v[0]) * axes[0].y + double(v[1]) * axes[1].y + double(v[2]) * axes[2].y;
        out[2] = double(v[0]) * axes[0].z + double(v[1]) * axes[1].z + double(v[2]) * axes[2].z;
        return std::array<double, 3>{out[0], out[1], out[2]};
    };
    const std::array<double, 3> nozzle_offset = to_world(n);
    const std::array<double, 3> dir = to_world(d);
    const double pos[3] = {position.x, position.y, position.z};
    double vx[3];
    double vlen2 = 0;
    for (int i = 0; i < 3; ++i) {
        vx[i] = double(camera.position[i]) - (pos[i] + double(scale) * nozzle_offset[i]);
        vlen2 += vx[i] * vx[i];
    }
    const double vlen = std::sqrt(vlen2);
    const double c = vlen > 0.000001 ? (vx[0] * dir[0] + vx[1] * dir[1] + vx[2] * dir[2]) / vlen : 0.0;
    if (c < -1) {
        q.streak_alpha = 0;
        q.disc_alpha = 0;
    } else if (c > 1) {
        q.streak_alpha = 0;
        q.disc_alpha = 1;
    } else {
        const double side = 1 - c * c;
        q.streak_alpha = side > 0 ? float(smoothstep(0.15, 0.6, std::sqrt(side))) : 0.0f;
        q.disc_alpha = float(smoothstep(0.5, 0.95, c));
    }
    q.visible = true;
    return q;
}

}  // namespace voidhaul::render
