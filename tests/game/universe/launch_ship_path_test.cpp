#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/universe/launch_ship_path.h"

namespace voidhaul::game {
namespace {

std::int32_t median_half_up(std::vector<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2] + 1) / 2;
}

TEST(LaunchShipPathTable, PathsRowsMediansAndRanges) {
    std::int32_t next_row = 0;
    for (std::size_t p = 0; p < kLaunchShipPaths.size(); ++p) {
        SCOPED_TRACE(p);
        const LaunchShipPathInfo& info = kLaunchShipPaths[p];
        EXPECT_EQ(info.first_row, next_row);
        EXPECT_EQ(info.movie_leaf, info.ship + 2);
        next_row += info.row_count;
        std::vector<std::int32_t> luma;
        for (std::int32_t i = 0; i < info.row_count; ++i) {
            const LaunchPathRow& row = kLaunchShipPathRows[static_cast<std::size_t>(info.first_row + i)];
            EXPECT_EQ(row[0], i);
            luma.push_back(row[8]);
        }
        EXPECT_EQ(median_half_up(luma), info.reference_luma10);
    }
    EXPECT_EQ(next_row, 243);

    const LaunchPathRow kTelling[] = {
        {0, 1450, 1030, 136, 98, 19, 11, 132, 531, 158, 17, 0, -3, 63, -5, 510, 531, 0},
        {15, 1976, 872, 134, 69, 128, 36, 2642, 483, 66, 18, 0, -3, 92, 0, 645, 851, 0},
        {29, 2119, 1038, 197, 97, 30, 13, 220, 646, -19, 20, 0, -3, 137, -10, 498, 879, 0},
        {0, 2039, 853, 169, 75, 71, 24, 944, 631, -117, 11, 1, 20, 270, -10, 462, 819, 1},
    };
    EXPECT_EQ(kLaunchShipPathRows[0], kTelling[0]);
    EXPECT_EQ(kLaunchShipPathRows[15], kTelling[1]);
    EXPECT_EQ(kLaunchShipPathRows[29], kTelling[2]);
    EXPECT_EQ(kLaunchShipPathRows[30], kTelling[3]);

    const struct {
        const char* name;
        std::size_t column;
        std::int32_t lo, hi;
    } kRanges[] = {{"centroid x", 1, 1328, 2282}, {"centroid y", 2, 831, 1061}, {"area", 7, 71, 3729},
                   {"luma10", 8, 450, 914},       {"axis", 9, -249, 170},     {"view", 10, 11, 26},
                   {"pitch", 12, -30, 30},        {"yaw", 13, 53, 305},       {"roll", 14, -20, 20}};
    for (const auto& r : kRanges) {
        SCOPED_TRACE(r.name);
        std::int32_t lo = std::numeric_limits<std::int32_t>::max(), hi = std::numeric_limits<std::int32_t>::min();
        for (const LaunchPathRow& row : kLaunchShipPathRows) lo = std::min(lo, row[r.column]), hi = std::max(hi, row[r.column]);
        EXPECT_EQ(lo, r.lo);
        EXPECT_EQ(hi, r.hi);
    }
    for (const LaunchPathRow& row : kLaunchShipPathRows) {
        EXPECT_EQ(row[14] % 5, 0);
        EXPECT_TRUE(row[11] == 0 || row[11] == 1);
    }
}

TEST(LaunchShipPath, LookUps) {
    const std::optional<LaunchPath> landing = launch_ship_path(2, LaunchDirection::landing);
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->steps.size(), 30u);
    EXPECT_EQ(landing->movie_leaf, 4);
    EXPECT_EQ(landing->direction, LaunchDirection::landing);
    EXPECT_EQ(landing->steps[0].centroid_x10, kLaunchShipPathRows[152][1]);
    const std::optional<LaunchPath> other = launch_ship_path(2, static_cast<LaunchDirection>(7));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->direction, LaunchDirection::takeoff);
    EXPECT_EQ(other->steps[0].centroid_x10, kLaunchShipPathRows[122][1]);
    EXPECT_FALSE(launch_ship_path(4, LaunchDirection::takeoff));
    EXPECT_FALSE(launch_ship_path(-1, LaunchDirection::takeoff));
    EXPECT_EQ(launch_ship_path_count(), 8);
    EXPECT_FALSE(launch_ship_path_at(8));
    EXPECT_FALSE(launch_ship_path_at(-1));
    const std::optional<LaunchPath> last = launch_ship_path_at(7);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ship, 3);
    EXPECT_EQ(last->steps.size(), 30u);
    EXPECT_TRUE(launch_ship_path_at(1)->steps[0].mirrored);

    EXPECT_EQ(launch_path_row_for_step(0, 30, 517), 0);
    EXPECT_EQ(launch_path_row_for_step(516, 30, 517), 29);
    EXPECT_EQ(launch_path_row_for_step(517, 30, 517), -1);
    EXPECT_EQ(launch_path_row_for_step(5, 0, 10), -1);
    EXPECT_EQ(launch_path_row_for_step(-1, 30, 517), -1);
}

TEST(LaunchShipPath, ViewDirectionsOfTheStockGeometry) {
    const appearance::VshpGeometry g = launch_stock_view_geometry();
    EXPECT_EQ(g.frame_count, 37);
    EXPECT_EQ(g.skeleton_index, -1);
    const struct {
        const char* name;
        LaunchViewChoice choice;
        double pitch, yaw;
    } kCases[] = {
        {"frame 0", {0, false, false}, 90, 123},
        {"frame 36", {36, false, true}, -90, 123},
        {"frame 17", {17, false, false}, 0, 60},
        {"frame 11 mirrored", {11, true, false}, 30, 270},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto [pitch, yaw] = launch_view_direction(c.choice, g, 7, 123);
        EXPECT_EQ(pitch, c.pitch);
        EXPECT_EQ(yaw, c.yaw);
    }
    appearance::VshpGeometry flat = g;
    flat.layout = 8;
    EXPECT_EQ(launch_view_direction({17, false, false}, flat, 7, 123), (std::pair<double, double>{7, 123}));

    // A frame picked for a direction shows that direction again.
    const LaunchViewChoice top = launch_view_for(89, 0, g);
    EXPECT_EQ(top.frame, 0);
    const LaunchViewChoice side = launch_view_for(0, 60, g);
    EXPECT_EQ(launch_view_direction(side, g, 0, 60), (std::pair<double, double>{0, 60}));
    const LaunchViewChoice back = launch_view_for(30, 270, g);
    EXPECT_TRUE(back.mirror_horizontal);
    EXPECT_EQ(launch_view_direction(back, g, 30, 270), (std::pair<double, double>{30, 270}));
}

TEST(LaunchShipPath, OutlineMeasures) {
    // Moments of pixel lists.
    const auto moments = [](std::vector<std::pair<int, int>> pixels) {
        std::array<std::int64_t, 6> m{};
        for (const auto& [x, y] : pixels) {
            m[0] += 1, m[1] += x, m[2] += y, m[3] += x * x, m[4] += y * y, m[5] += x * y;
        }
        return m;
    };
    const auto axis = [](const std::array<std::int64_t, 6>& m) {
        return launch_outline_axis_deg(m[0], m[1], m[2], m[3], m[4], m[5]);
    };
    const auto elongation = [](const std::array<std::int64_t, 6>& m) {
        return launch_outline_elongation(m[0], m[1], m[2], m[3], m[4], m[5]);
    };
    const auto row = moments({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    const auto column = moments({{0, 0}, {0, 1}, {0, 2}});
    const auto diagonal = moments({{0, 0}, {1, 1}, {2, 2}});
    const auto square = moments({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    EXPECT_DOUBLE_EQ(axis(row), 0.0);
    EXPECT_DOUBLE_EQ(axis(column), 90.0);
    EXPECT_DOUBLE_EQ(axis(diagonal), -45.0);
    EXPECT_EQ(axis(moments({{4, 4}})), 0.0);
    EXPECT_TRUE(std::isinf(elongation(row)));
    EXPECT_DOUBLE_EQ(elongation(square), 1.0);
    EXPECT_EQ(elongation(moments({{4, 4}})), 0.0);

    LaunchPathStep step;
    step.roll = -15;
    step.axis_deg10 = 800;
    EXPECT_EQ(launch_rotation(step, -60, 1.49), -15.0);
    EXPECT_DOUBLE_EQ(launch_rotation(step, -60, 1.5), -40.0);
    EXPECT_DOUBLE_EQ(launch_rotation(step, 20, 2.0), 45.0);
    EXPECT_DOUBLE_EQ(launch_rotation(step, 140, 2.0), -45.0);
    EXPECT_EQ(launch_rotation(step, 0, std::nan("")), -15.0);
}

TEST(LaunchShipPath, SizesScalesAndGain) {
    EXPECT_DOUBLE_EQ(launch_alias_zoom(400, 100), 2.0);
    EXPECT_EQ(launch_alias_zoom(0, 100), 0.0);
    EXPECT_EQ(launch_alias_zoom(100, -1), 0.0);
    EXPECT_DOUBLE_EQ(launch_size_factor(9, 4), 1.5);
    EXPECT_EQ(launch_size_factor(0, 4), 1.0);
    EXPECT_EQ(launch_scale(10, 1), 4.0);
    EXPECT_EQ(launch_scale(0.01, 1), 0.05);
    EXPECT_DOUBLE_EQ(launch_movie_gain(517, {0, -2, 40}), 1.2925);
    EXPECT_EQ(launch_movie_gain(517, {10}), 2.5);
    EXPECT_EQ(launch_movie_gain(517, {}), 1.0);
    EXPECT_EQ(launch_movie_gain(0, {40}), 1.0);
    EXPECT_DOUBLE_EQ(launch_movie_gain(517, {std::nan(""), 40}), 1.2925);
    EXPECT_DOUBLE_EQ(launch_movie_gain(600, {30, 50, 40, 20}), 60.0 / 35.0);  // the mean of the middle two
}

TEST(LaunchSteadyPath, AxesAndLines) {
    V3 n, u;
    ship_axes(0, 0, n, u);
    EXPECT_NEAR(n.z, -1.0, 1e-12);
    EXPECT_NEAR(u.y, 1.0, 1e-12);
    ship_axes(0, 90, n, u);
    EXPECT_NEAR(n.x, 1.0, 1e-12);

    auto [angle, length] = launch_forward_line(0, 90, 0);
    EXPECT_NEAR(angle, 0.0, 1e-9);
    EXPECT_NEAR(length, 1.0, 1e-12);
    std::tie(angle, length) = launch_forward_line(0, 0, 0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_NEAR(length, 0.0, 1e-12);
    std::tie(angle, length) = launch_forward_line(90, 0, 0);
    EXPECT_NEAR(angle, 90.0, 1e-9);
    EXPECT_NEAR(length, 1.0, 1e-12);
    EXPECT_EQ(launch_pitch_for_axis(0, 0, 90), 0.0);
}

TEST(LaunchSteadyPath, Smoothing) {
    std::vector<double> line;
    for (int i = 0; i < 12; ++i) line.push_back(i);
    for (const double lambda : {0.0, 1.0, 100.0, 400.0}) {
        SCOPED_TRACE(lambda);
        const std::vector<double> z = launch_smooth_series(line, lambda, false, {});
        // The ridge term alone moves each value by a relative 1e-9; rounding adds a hair.
        for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(z[i], line[i], 1.001e-9 * std::max(1.0, line[i]));
    }
    std::vector<double> bump(9, 0.0);
    bump[4] = 10.0;
    const double soft = launch_smooth_series(bump, 1.0, false, {})[4];
    const double hard = launch_smooth_series(bump, 100.0, false, {})[4];
    EXPECT_LT(soft, 10.0);
    EXPECT_LT(hard, soft);

    const std::vector<double> jitter = {0.3, 5.1, -2.2, 7.7, 1.1, 0.9};
    const std::vector<double> pinned = launch_smooth_series(jitter, 50.0, true, {});
    EXPECT_EQ(pinned.front(), jitter.front());
    EXPECT_EQ(pinned.back(), jitter.back());
    // Weights of the wrong length count every value fully; negative weights count as 0.
    EXPECT_EQ(launch_smooth_series(jitter, 5.0, false, {1, 1}), launch_smooth_series(jitter, 5.0, false, {}));
    EXPECT_EQ(launch_smooth_series(jitter, 5.0, false, {1, -3, 1, 1, 1, 1}),
              launch_smooth_series(jitter, 5.0, false, {1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(launch_smooth_series({1.0, 9.0}, 5.0, false, {}), (std::vector<double>{1.0, 9.0}));
    // A singular system gives the values back.
    const std::vector<double> nan_lambda = launch_smooth_series(jitter, std::nan(""), false, {});
    EXPECT_EQ(nan_lambda, jitter);
}

LaunchPath straight_path(std::vector<std::int32_t> yaws) {
    LaunchPath path;
    for (std::size_t i = 0; i < yaws.size(); ++i) {
        LaunchPathStep step;
        step.index = static_cast<std::int32_t>(i);
        step.centroid_x10 = 1000 + 10 * static_cast<std::int32_t>(i);
        step.centroid_y10 = 900;
        step.area = 400;
        step.yaw = yaws[i];
        path.steps.push_back(step);
    }
    return path;
}

TEST(LaunchSteadyPath, YawUnwrapsAcrossNorth) {
    const std::vector<LaunchSteadyStep> steady = launch_steady_path(straight_path({350, 5, 20}));
    ASSERT_EQ(steady.size(), 3u);
    EXPECT_NEAR(steady[0].yaw, 350.0, 1e-6);
    EXPECT_NEAR(steady[1].yaw, 5.0, 1e-6);
    EXPECT_NEAR(steady[2].yaw, 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(steady[0].x, 100.0);
    EXPECT_DOUBLE_EQ(steady[2].area, 400.0);
    EXPECT_TRUE(launch_steady_path(LaunchPath{}).empty());

    for (const LaunchSteadyStep& s : launch_steady_path(*launch_ship_path_at(0))) {
        EXPECT_GE(s.yaw, 0.0);
        EXPECT_LT(s.yaw, 360.0);
        EXPECT_LE(std::fabs(s.axis_pitch), 30.0);
        EXPECT_LE(s.line_length, 1.0);
        EXPECT_GT(s.line_deg, -90.0);
        EXPECT_LE(s.line_deg, 90.0);
    }
}

TEST(LaunchSteadyPath, RotationFollowsTheNoseLine) {
    LaunchSteadyStep step;
    step.pitch = 0;
    step.yaw = 0;
    EXPECT_EQ(launch_steady_rotation(step, 0, 0), 0.0);  // both lines shorter than 0.25
    // Nose lines of 90 and -30 degrees: 120 folds to -60, clamped to -45 at full weight.
    step.pitch = 90;
    step.yaw = 0;
    // Seen at yaw 45, a nose pitched by asin(1.2 tan 30) lies at -30 degrees on screen.
    const double view_yaw = 45.0;
    const double view_pitch = std::asin(1.2 * std::tan(30.0 * M_PI / 180.0)) * 180.0 / M_PI;
    const auto [theta, length] = launch_forward_line(view_pitch, view_yaw, 0);
    ASSERT_NEAR(theta, -30.0, 0.01);
    ASSERT_GT(length, 0.6);
    EXPECT_EQ(launch_steady_rotation(step, view_pitch, view_yaw), -45.0);
}

}  // namespace
}  // namespace voidhaul::game
