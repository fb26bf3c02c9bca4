#include "game/universe/launch_ship_path.h"

#include <algorithm>
#include <cmath>

#include "formats/assets/appearance_view.h"
#include "game/universe/launch_angles.h"

namespace voidhaul::game {

using namespace launch_angles;

int launch_ship_path_count() { return static_cast<int>(kLaunchShipPaths.size()); }

LaunchPath path_of(const LaunchShipPathInfo& record) {
    LaunchPath path;
    path.ship = record.ship;
    path.direction = record.direction == 1 ? LaunchDirection::landing : LaunchDirection::takeoff;
    path.movie_leaf = record.movie_leaf;
    path.param1 = record.param1;
    path.param2 = record.param2;
    path.reference_luma10 = record.reference_luma10;
    path.steps.reserve(static_cast<std::size_t>(record.row_count));
    for (std::int32_t i = 0; i < record.row_count; ++i) {
        const LaunchPathRow& r = kLaunchShipPathRows[static_cast<std::size_t>(record.first_row + i)];
        path.steps.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11] != 0, r[12],
                              r[13], r[14], r[15], r[16], r[17]});
    }
    return path;
}

std::optional<LaunchPath> launch_ship_path_at(int index) {
    if (static_cast<unsigned>(index) >= kLaunchShipPaths.size()) return std::nullopt;
    return path_of(kLaunchShipPaths[static_cast<std::size_t>(index)]);
}

std::optional<LaunchPath> launch_ship_path(int ship, LaunchDirection direction) {
    if (ship < 0 || ship > 3) return std::nullopt;
    return launch_ship_path_at(2 * ship + (direction == LaunchDirection::landing ? 1 : 0));
}

std::int32_t launch_path_row_for_step(int step, int rows, int steps) {
    if (rows <= 0 || steps <= 0 || step < 0 || step >= steps) return -1;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(step) * rows / steps);
}

appearance::VshpGeometry launch_stock_view_geometry() {
    appearance::VshpGeometry g;
    g.frame_count = 37;
    g.pitch_step = 30;
    g.yaw_step = 30;
    g.layout = 1;
    g.radius = 0;
    g.size = 0;
    g.skeleton_index = -1;
    return g;
}

LaunchViewChoice launch_view_for(int pitch, int yaw, const appearance::VshpGeometry& geometry) {
    const double p = (pitch + 0.5) * kRadPerDeg;
    const double y = (((yaw % 360) + 360) % 360 + 0.5) * kRadPerDeg;
    const float vx = static_cast<float>(std::cos(p) * std::cos(y));
    const float vy = static_cast<float>(std::cos(p) * std::sin(y));
    const float vz = static_cast<float>(std::sin(p));
    const appearance::VshpPick pick = appearance::vshp_frame_for_view(geometry, vx, vy, vz, 0.0f, 0.0f, 1.0f);
    return {pick.frame, pick.mirrored, pick.from_below};
}

std::pair<double, double> launch_view_direction(const LaunchViewChoice& choice, const appearance::VshpGeometry& geometry,
                                                double pitch, double yaw) {
    if (geometry.layout != 1 || geometry.pitch_step <= 0 || geometry.yaw_step <= 0 || geometry.frame_count <= 2) {
        return {pitch, yaw};
    }
    const std::int32_t f = choice.frame;
    const std::int32_t k = 180 / geometry.yaw_step + 1;
    if (f == 0) return {90.0, yaw};
    if (f >= geometry.frame_count - 1) return {-90.0, yaw};
    const double view_pitch = 90.0 - geometry.pitch_step * ((f - 1) / k + 1);
    double view_yaw = geometry.yaw_step * ((f - 1) % k);
    if (choice.mirror_horizontal) view_yaw = 360.0 - view_yaw;
    return {view_pitch, view_yaw};
}

namespace {
struct Spread {
    double cxx, cyy, cxy;
};
Spread spread(std::int64_t n, std::int64_t sx, std::int64_t sy, std::int64_t sxx, std::int64_t syy, std::int64_t sxy) {
    return {static_cast<double>(n * sxx - sx * sx), static_cast<double>(n * syy - sy * sy),
            static_cast<double>(n * sxy - sx * sy)};
}
}  // namespace

double launch_outline_axis_deg(std::int64_t n, std::int64_t sx, std::int64_t sy, std::int64_t sxx, std::int64_t syy,
                               std::int64_t sxy) {
    if (n < 2) return 0.0;
    const Spread s = spread(n, sx, sy, sxx, syy, sxy);
    double angle = -0.5 * std::atan2(2.0 * s.cxy, s.cxx - s.cyy) * kDegPerRad;
    if (angle <= -90.0) angle += 180.0;
    return angle;
}

double launch_outline_elongation(std::int64_t n, std::int64_t sx, std::int64_t sy, std::int64_t sxx, std::int64_t syy,
                                 std::int64_t sxy) {
    if (n < 2) return 0.0;
    const Spread s = spread(n, sx, sy, sxx, syy, sxy);
    const double h = (s.cxx + s.cyy) / 2.0;
    const double o = std::sqrt(0.25 * (s.cxx - s.cyy) * (s.cxx - s.cyy) + s.cxy * s.cxy);
    if (!(h - o > 0.0)) return INFINITY;
    return std::sqrt((h + o) / (h - o));
}


double launch_rotation(const LaunchPathStep& step, double line_angle, double elongation) {
    if (!(elongation >= 1.5)) return static_cast<double>(step.roll);
    return std::clamp(fold_line(step.axis_deg10 / 10.0 - line_angle), -45.0, 45.0);
}

double launch_alias_zoom(int area, int reference_area) {
    if (area <= 0 || reference_area <= 0) return 0.0;
    return std::sqrt(static_cast<double>(area) / reference_area);
}

double launch_size_factor(double a, double b) { return a > 0.0 && b > 0.0 ? std::sqrt(a / b) : 1.0; }

double launch_scale(double a, double b) { return std::clamp(a * b, 0.05, 4.0); }

double launch_movie_gain(int reference_luma10, std::vector<double> values) {
    // `!(v > 0)` drops NaN with the non-positive values.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !(v > 0.0); }), values.end());
    if (reference_luma10 < 1 || values.empty()) return 1.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return std::clamp(reference_luma10 / 10.0 / median, 0.5, 2.5);
}

}  // namespace voidhaul::game
