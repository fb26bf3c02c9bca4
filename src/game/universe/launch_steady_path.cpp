#include <algorithm>
#include <cmath>

#include "game/universe/launch_ship_path.h"
#include "game/universe/launch_angles.h"

namespace voidhaul::game {

using namespace launch_angles;

namespace {

// The movie frame's pixels are 1.2 times taller than wide.
constexpr double kPixelAspect = 1.2;


// A projected nose line shorter than 0.25 counts nothing, one of 0.6 or more fully.
double line_weight(double length) { return std::clamp((length - 0.25) / 0.35, 0.0, 1.0); }

}  // namespace

void ship_axes(double pitch, double yaw, V3& nose, V3& up) {
    const double a = pitch * kRadPerDeg;
    const double b = yaw * kRadPerDeg;
    nose = {std::sin(b), -std::sin(a) * std::cos(b), -std::cos(a) * std::cos(b)};
    up = {0.0, std::cos(a), -std::sin(a)};
}

std::pair<double, double> launch_forward_line(double pitch, double yaw, double axis_pitch) {
    V3 n, u;
    ship_axes(pitch, yaw, n, u);
    const double r = axis_pitch * kRadPerDeg;
    const double ax = n.x * std::cos(r) + u.x * std::sin(r);
    const double ay = n.y * std::cos(r) + u.y * std::sin(r);
    const double length = std::sqrt(ax * ax + ay * ay);
    if (!(length > 1e-12)) return {0.0, length};
    return {fold_line(std::atan2(ay / kPixelAspect, ax) * kDegPerRad), length};
}

double launch_pitch_for_axis(double pitch, double yaw, double outline_angle) {
    V3 n, u;
    ship_axes(pitch, yaw, n, u);
    const double t = outline_angle * kRadPerDeg;
    const double f = u.x * std::sin(t) - u.y * std::cos(t) / kPixelAspect;
    if (std::fabs(f) < 1e-9) return 0.0;
    return std::atan(-(n.x * std::sin(t) - n.y * std::cos(t) / kPixelAspect) / f) * kDegPerRad;
}

std::vector<double> launch_smooth_series(std::vector<double> values, double lambda, bool pin_ends,
                                         std::vector<double> weights) {
    const std::size_t n = values.size();
    if (n <= 2) return values;
    std::vector<std::vector<double>> m(n, std::vector<double>(n, 0.0));
    std::vector<double> c(n, 0.0);
    const bool weighted = weights.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        // The tiny ridge keeps rows of weight 0 solvable.
        if (weighted) {
            const double w = std::max(weights[i], 0.0);
            m[i][i] += w + 1e-9;
            c[i] = w * values[i];
        } else {
            m[i][i] += 1.000000001;
            c[i] = values[i];
        }
    }
    if (pin_ends) {
        for (const std::size_t i : {std::size_t{0}, n - 1}) {
            m[i][i] += 1e9;
            c[i] = 1e9 * values[i];
        }
    }
    static constexpr double kSecondDifference[3] = {1.0, -2.0, 1.0};
    for (std::size_t r = 0; r + 2 < n; ++r) {
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) m[r + i][r + j] += lambda * kSecondDifference[i] * kSecondDifference[j];
        }
    }
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        }
        if (!(std::fabs(m[pivot][col]) >= 1e-300)) return values;
        std::swap(m[pivot], m[col]);
        std::swap(c[pivot], c[col]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const double factor = m[row][col] / m[col][col];
            if (factor == 0.0) continue;
            for (std::size_t k = col; k < n; ++k) m[row][k] -= factor * m[col][k];
            c[row] -= factor * c[col];
        }
    }
    std::vector<double> z(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double sum = c[i];
        for (std::size_t k = i + 1; k < n; ++k) sum -= m[i][k] * z[k];
        z[i] = sum / m[i][i];
    }
    if (pin_ends) {
        z[0] = values[0];
        z[n - 1] = values[n - 1];
    }
    return z;
}

std::vector<LaunchSteadyStep> launch_steady_path(const LaunchPath& path) {
    const std::size_t n = path.steps.size();
    std::vector<LaunchSteadyStep> out;
    if (n == 0) return out;
    std::vector<double> x(n), y(n), s(n), p(n), q(n);
    for (std::size_t i = 0; i < n; ++i) {
        const LaunchPathStep& step = path.steps[i];
        x[i] = step.centroid_x10 / 10.0;
        y[i] = step.centroid_y10 / 10.0;
        s[i] = std::sqrt(std::max(static_cast<double>(step.area), 0.0));
        p[i] = step.pitch;
        q[i] = step.yaw;
        if (i > 0) {
            while (q[i] - q[i - 1] > 180.0) q[i] -= 360.0;
            while (q[i] - q[i - 1] < -180.0) q[i] += 360.0;
        }
    }
    x = launch_smooth_series(std::move(x), 1.0, true, {});
    y = launch_smooth_series(std::move(y), 1.0, true, {});
    s = launch_smooth_series(std::move(s), 1.0, true, {});
    p = launch_smooth_series(std::move(p), 400.0, false, {});
    q = launch_smooth_series(std::move(q), 400.0, false, {});
    std::vector<double> t(n), w(n);
    for (std::size_t j = 0; j < n; ++j) {
        const double length = launch_forward_line(p[j], q[j], 0.0).second;
        t[j] = launch_pitch_for_axis(p[j], q[j], path.steps[j].axis_deg10 / 10.0);
        w[j] = std::fabs(t[j]) <= 30.0 ? line_weight(length) : 0.0;
    }
    t = launch_smooth_series(std::move(t), 100.0, false, std::move(w));
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        LaunchSteadyStep step;
        step.x = x[k];
        step.y = y[k];
        step.area = s[k] * s[k];
        step.pitch = p[k];
        step.yaw = std::fmod(q[k], 360.0);
        if (step.yaw < 0.0) step.yaw += 360.0;
        step.axis_pitch = std::clamp(t[k], -30.0, 30.0);
        const auto [angle, length] = launch_forward_line(step.pitch, step.yaw, step.axis_pitch);
        step.line_deg = angle;
        step.line_length = std::min(length, 1.0);
        out.push_back(step);
    }
    return out;
}

double launch_steady_rotation(const LaunchSteadyStep& step, double view_pitch, double view_yaw) {
    const auto [theta1, l1] = launch_forward_line(step.pitch, step.yaw, step.axis_pitch);
    const auto [theta2, l2] = launch_forward_line(view_pitch, view_yaw, 0.0);
    const double weight = line_weight(std::min(l1, l2));
    return std::clamp(weight * fold_line(theta1 - theta2), -45.0, 45.0);
}

}  // namespace voidhaul::game
