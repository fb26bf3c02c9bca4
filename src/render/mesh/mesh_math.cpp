#include "render/mesh/mesh_math.h"

#include <algorithm>
#include <cmath>

#include "util/ascii.h"

namespace voidhaul::render {

namespace {

double dot(const float* a, const sim::Vector3& b) {
    return double(a[0]) * b.x + double(a[1]) * b.y + double(a[2]) * b.z;
}

void set4(float* out, double x, double y, double z, double w) {
    out[0] = float(x);
    out[1] = float(y);
    out[2] = float(z);
    out[3] = float(w);
}

void normalised(double x, double y, double z, float* out) {
    const double len = std::sqrt(x * x + y * y + z * z);
    set4(out, x / len, y / len, z / len, 0);
}

}  // namespace

MeshMatrix4 operator*(const MeshMatrix4& a, const MeshMatrix4& b) {
    MeshMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(a(i, k)) * double(b(k, j));
            r(i, j) = float(sum);
        }
    return r;
}

void mesh_transform_point(const MeshMatrix4& m, float x, float y, float z, float* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = float(double(m(i, 0)) * x + double(m(i, 1)) * y + double(m(i, 2)) * z + double(m(i, 3)));
}

MeshViewPosition mesh_view_position(const MeshCamera& c, const sim::Vector3& p) {
    const sim::Vector3 d{p.x - c.position[0], p.y - c.position[1], p.z - c.position[2]};
    return {float(dot(c.right, d)), float(dot(c.up, d)), float(dot(c.forward, d))};
}

float mesh_reverse_z_depth(float view_depth, float near_plane, float far_plane) {
    const double n = near_plane;
    const double f = far_plane;
    return float(n * f / ((f - n) * double(view_depth)) - n / (f - n));
}

float mesh_billboard_depth(float distance) {
    if (!(distance > 1.0f)) return 1.0f;
    if (distance >= kMeshFarPlane) return 0.0f;
    const double d = 1.0000231272693634 / double(distance) - 0.000023127269363306275;
    return float(std::clamp(d, 0.0, 1.0));
}

float mesh_billboard_near_depth(float distance, float radius) {
    return mesh_billboard_depth(radius >= 0.0f ? distance - radius : distance);
}

float mesh_sprite_world_radius(float width, float height, float depth, float focal, float aspect) {
    if (!(depth > 0.0f) || !(focal > 0.0f) || !(aspect > 0.0f)) return 0.0f;
    const float r = 0.5f * std::max(width, height / aspect);
    return std::max(r, 0.0f) * (depth / focal);
}

float mesh_size_parity_scale(float size, float offset, float distance, float depth, float focal) {
    if (!(size > 0.0f) || !(depth > 0.0f) || !(focal > 0.0f)) return 1.0f;
    double s = std::round(double(focal)) * double(size) * 16.0;
    const double whole = std::floor(double(distance));
    if (whole > double(offset)) s /= whole - double(offset);
    // The stock rule clamps its fixed-point scale to 0..1536.
    const double m = s < 0 ? 0.0 : s > 1536.0 ? 24576.0 : 16.0 * s;
    return float(double(depth) * m / (double(size) * 256.0 * double(focal)));
}

MeshMatrix4 mesh_object_to_clip(const MeshCamera& c, const sim::Vector3& position, const sim::Matrix3x3& r,
                                float scale) {
    const sim::Vector3 d{position.x - c.position[0], position.y - c.position[1], position.z - c.position[2]};
    const double vx = dot(c.right, d);
    const double vy = dot(c.up, d);
    const double vz = dot(c.forward, d);

    // Model x, y, z are the orientation's rows 0, 2 and 1.
    const sim::Vector3 axes[3] = {r.row(0), r.row(2), r.row(1)};
    MeshMatrix4 view;
    for (int j = 0; j < 3; ++j) {
        view(0, j) = float(scale * dot(c.right, axes[j]));
        view(1, j) = float(scale * dot(c.up, axes[j]));
        view(2, j) = float(scale * dot(c.forward, axes[j]));
    }
    view(0, 3) = float(vx);
    view(1, 3) = float(vy);
    view(2, 3) = float(vz);
    view(3, 3) = 1.0f;

    const double w = c.canvas_width > 0 ? c.canvas_width : 320.0;
    const double n = c.focal;
    const double a = c.pixel_aspect;
    // The stock game puts a sprite's centre at centre_y - N vy / vz without aspect correction,
    // while the mesh is drawn with the vertical scale N / a: shifting the centre per object by
    // (vy / vz)(N - N / a) puts the mesh origin on the sprite centre.
    const double slope = vz != 0.0 ? vy / vz : 0.0;
    const double near_plane = c.near_plane;
    const double far_plane = c.far_plane;
    MeshMatrix4 projection;
    projection(0, 0) = float(2.0 * n / w);
    projection(0, 2) = float(2.0 * (double(c.centre_x) + c.canvas_x_offset) / w - 1.0);
    projection(1, 1) = float(2.0 * n / (200.0 * a));
    projection(1, 2) = float(1.0 - 2.0 * (double(c.centre_y) - slope * (n - n / a)) / 200.0);
    projection(2, 2) = float(-near_plane / (far_plane - near_plane));
    projection(2, 3) = float(near_plane * far_plane / (far_plane - near_plane));
    projection(3, 2) = 1.0f;
    return projection * view;
}

MeshCanvasPoint mesh_canvas_point(const float* clip) {
    MeshCamera plain;
    plain.canvas_width = 320;
    plain.canvas_x_offset = 0;
    return mesh_canvas_point(plain, clip);
}

MeshCanvasPoint mesh_canvas_point(const MeshCamera& c, const float* clip) {
    const float w = c.canvas_width > 0 ? c.canvas_width : 320.0f;
    return {(clip[0] / clip[3] + 1.0f) * 0.5f * w - c.canvas_x_offset, (1.0f - clip[1] / clip[3]) * 0.5f * 200.0f,
            clip[2] / clip[3]};
}

MeshTransformUniforms make_mesh_transform_uniforms(const MeshMatrix4& m) {
    MeshTransformUniforms u{};
    float* rows[4] = {u.clipRow0, u.clipRow1, u.clipRow2, u.clipRow3};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) rows[i][j] = m(i, j);
    set4(u.lightRow0, 1, 0, 0, 0);
    set4(u.lightRow1, 0, 1, 0, 0);
    set4(u.lightRow2, 0, 0, 1, 0);
    return u;
}

MeshLightingUniforms default_ship_lighting() {
    MeshLightingUniforms l{};
    normalised(0.45, 0.35, 0.82, l.keyDirection);
    set4(l.keyColor, 0.85, 0.85, 0.85, 0);
    normalised(-0.6, -0.3, -0.4, l.fillDirection);
    set4(l.fillColor, 0.25, 0.28, 0.35, 0);
    set4(l.ambientColor, 0.22, 0.22, 0.24, 0);
    set4(l.baseColor, 1, 1, 1, 1);
    set4(l.material, 0, 1, 0, 0);
    return l;
}

MeshLightingUniforms sun_ship_lighting(const sim::Vector3& s, const sim::Matrix3x3& r) {
    MeshLightingUniforms l = default_ship_lighting();
    const double len = std::sqrt(double(s.x) * s.x + double(s.y) * s.y + double(s.z) * s.z);
    if (!(len > 0.000001)) return l;
    const float u[3] = {float(s.x / len), float(s.y / len), float(s.z / len)};
    const double kx = dot(u, r.row(0));
    const double ky = dot(u, r.row(2));
    const double kz = dot(u, r.row(1));
    set4(l.keyDirection, kx, ky, kz, 0);
    set4(l.fillDirection, -kx, -ky, -kz, 0);
    set4(l.keyColor, 1.0, 0.97, 0.9, 0);
    set4(l.fillColor, 0.12, 0.13, 0.17, 0);
    set4(l.ambientColor, 0.12, 0.12, 0.12, 0);
    return l;
}

bool is_sun_body_name(std::string_view name) {
    const auto starts = [&](std::string_view prefix) {
        return name.size() >= prefix.size() && ascii::iequals(name.substr(0, prefix.size()), prefix);
    };
    return starts("sun") || starts("starwhit");
}

}  // namespace voidhaul::render
