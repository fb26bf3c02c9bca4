#include "screens/movies/launch_mesh.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::screens {

namespace {

struct D3 {
    double x = 0, y = 0, z = 0;
};

D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(double k, D3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector too short to carry a direction becomes zero.
D3 normalised(D3 a) {
    const double length = std::sqrt(dot(a, a));
    if (length <= 1e-6) return {};
    return (1.0 / length) * a;
}

D3 of(const float* v) { return {v[0], v[1], v[2]}; }

constexpr double kDegree = 3.14159265358979323846 / 180.0;

}  // namespace

render::MeshCamera launch_camera(float canvas_width, float canvas_x_offset) {
    render::MeshCamera c;
    c.centre_x = 160.0f;
    c.centre_y = 100.0f;
    c.focal = 194.0f;
    c.pixel_aspect = 1.2f;
    c.near_plane = 1.0f;
    c.far_plane = 43240.0f;
    c.canvas_width = canvas_width;
    c.canvas_x_offset = canvas_x_offset;
    return c;
}

std::vector<LaunchMeshStep> launch_mesh_steps(const game::LaunchPath& path, const LaunchMeshAlias& alias) {
    const std::vector<game::LaunchSteadyStep> steady = game::launch_steady_path(path);
    const std::size_t rows = path.steps.size();
    std::vector<double> series(rows, 0.0);
    std::vector<double> weights(rows, 0.0);
    bool any = false;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int32_t view = path.steps[i].view;
        const std::int32_t count =
            view >= 0 && static_cast<std::size_t>(view) < alias.size() ? alias[static_cast<std::size_t>(view)] : 0;
        const double z = game::launch_alias_zoom(path.steps[i].area, count);
        if (z > 0.0) {
            series[i] = std::log(z);
            weights[i] = 1.0;
            any = true;
        }
    }
    if (any) {
        const bool pinned = weights.front() > 0.0 && weights.back() > 0.0;
        series = game::launch_smooth_series(series, 400.0, pinned, weights);
    }
    std::vector<LaunchMeshStep> out(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        if (i < steady.size()) out[i].steady = steady[i];
        out[i].zoom = any && i < series.size() ? std::exp(series[i]) : 0.0;
    }
    return out;
}

LaunchMeshPose launch_mesh_pose(const LaunchMeshStep& step, std::int32_t sprite_size, const render::MeshBounds& bounds,
                                const render::MeshCamera& camera) {
    LaunchMeshPose pose;
    const double extent = bounds.radius;
    if (!(step.zoom > 0.0) || sprite_size <= 0 || !(extent > 0.0)) return pose;
    const double f = camera.focal;
    const double s = std::min(120.0 / extent, step.zoom * 16.0 / sprite_size);
    const double Z = f / s;
    const double cx = camera.centre_x;
    const double cy = camera.centre_y;
    const double x = step.steady.x;
    const double y = step.steady.y;

    const double ox = (x - cx) * Z / f;
    const double oy = (cy - y) * Z / f;
    const D3 F = normalised(-1.0 * D3{ox, oy, Z});
    const D3 up = of(camera.up);
    const D3 U = normalised(up - dot(up, F) * F);

    const double a1 = step.steady.pitch * kDegree;
    const double a2 = step.steady.yaw * kDegree;
    const double a3 = step.steady.axis_pitch * kDegree;
    const D3 U1 = std::sin(a1) * F + std::cos(a1) * U;
    const D3 F1 = std::cos(a1) * F - std::sin(a1) * U;
    const D3 W = cross(F1, U1);
    const D3 F2 = std::cos(a2) * F1 + std::sin(a2) * W;
    const D3 R = std::sin(a2) * F1 - std::cos(a2) * W;
    const D3 F3 = std::cos(a3) * F2 + std::sin(a3) * U1;
    const D3 U3 = std::cos(a3) * U1 - std::sin(a3) * F2;

    // Model x along R, model y (the nose) along F3, model z (up) along U3.
    const D3 centre{(bounds.min[0] + bounds.max[0]) * 0.5, (bounds.min[1] + bounds.max[1]) * 0.5,
                    (bounds.min[2] + bounds.max[2]) * 0.5};
    const D3 rc = centre.x * R + centre.y * F3 + centre.z * U3;

    const double S = Z - rc.z;
    if (!(S > camera.near_plane)) return pose;
    const double ac = ox - rc.x;
    const double d = f / camera.pixel_aspect;
    const double v = -(rc.y * d / Z + (y - cy)) / ((f - d) / S + d / Z);

    const D3 position = of(camera.position) + ac * of(camera.right) + v * of(camera.up) + S * of(camera.forward);
    pose.valid = true;
    pose.position = {float(position.x), float(position.y), float(position.z)};
    const D3 rows[3] = {R, U3, F3};
    for (int r = 0; r < 3; ++r) {
        pose.orientation.m[3 * r] = float(rows[r].x);
        pose.orientation.m[3 * r + 1] = float(rows[r].y);
        pose.orientation.m[3 * r + 2] = float(rows[r].z);
    }
    pose.depth = float(S);
    pose.scale = float(s);
    return pose;
}

}  // namespace voidhaul::screens
