#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "formats/assets/appearance.h"

// Where the stock ship of each launch and landing movie is, step by step, so that a movie can
// show the player's own ship in its place; and the smoothing that turns a jittery path into a
// steady flight line. Angles in degrees. Constant data and pure functions.
namespace voidhaul::game {

enum class LaunchDirection : std::int32_t { takeoff = 0, landing = 1 };

struct LaunchPathStep {
    std::int32_t index = 0;
    std::int32_t centroid_x10 = 0;  // tenths of a pixel
    std::int32_t centroid_y10 = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t area = 0;        // opaque pixels
    std::int32_t luma10 = 0;      // mean luminance x 10
    std::int32_t axis_deg10 = 0;  // outline's principal axis, tenths of a degree
    std::int32_t view = 0;        // nearest frame of the 37-frame view sphere
    bool mirrored = false;
    std::int32_t pitch = 0;
    std::int32_t yaw = 0;
    std::int32_t roll = 0;
    std::int32_t aux1 = 0;
    std::int32_t aux2 = 0;
    std::int32_t aux_flag = 0;
};

struct LaunchPath {
    std::int32_t ship = 0;
    LaunchDirection direction = LaunchDirection::takeoff;
    std::int32_t movie_leaf = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int32_t reference_luma10 = 0;
    std::vector<LaunchPathStep> steps;
};

struct LaunchViewChoice {
    std::int32_t frame = 0;
    bool mirror_horizontal = false;
    bool mirror_vertical = false;
};

// ship, direction, movie_leaf, param1, param2, first_row, row_count, reference_luma10
struct LaunchShipPathInfo {
    std::int32_t ship;
    std::int32_t direction;
    std::int32_t movie_leaf;
    std::int32_t param1;
    std::int32_t param2;
    std::int32_t first_row;
    std::int32_t row_count;
    std::int32_t reference_luma10;
};

inline constexpr std::size_t kLaunchShipPathRowCount = 243;
using LaunchPathRow = std::array<std::int32_t, 18>;  // the fields of a step, in order

inline constexpr std::array<LaunchShipPathInfo, 8> kLaunchShipPaths = {{
    {0, 0, 2, 110, 69, 0, 30, 517},
    {0, 1, 2, 110, 69, 30, 31, 661},
    {1, 0, 3, 108, 67, 61, 31, 520},
    {1, 1, 3, 108, 67, 92, 30, 657},
    {2, 0, 4, 104, 66, 122, 30, 519},
    {2, 1, 4, 104, 66, 152, 30, 610},
    {3, 0, 5, 116, 70, 182, 31, 591},
    {3, 1, 5, 116, 70, 213, 30, 676},
}};

// Invented rows (tools/gen_launch_paths.py): the stock movies are not measured here.
extern const std::array<LaunchPathRow, kLaunchShipPathRowCount> kLaunchShipPathRows;

int launch_ship_path_count();
std::optional<LaunchPath> launch_ship_path_at(int index);
std::optional<LaunchPath> launch_ship_path(int ship, LaunchDirection direction);
LaunchPath path_of(const LaunchShipPathInfo& record);
// The path row that shows movie step `step` of `steps`, or -1.
std::int32_t launch_path_row_for_step(int step, int rows, int steps);
LaunchViewChoice launch_view_for(int pitch, int yaw, const appearance::VshpGeometry& geometry);
appearance::VshpGeometry launch_stock_view_geometry();
// The pitch and yaw that a chosen frame shows.
std::pair<double, double> launch_view_direction(const LaunchViewChoice& choice, const appearance::VshpGeometry& geometry,
                                                double pitch, double yaw);
// From the pixel moments n, Σx, Σy, Σx², Σy², Σxy of a picture's opaque pixels.
double launch_outline_axis_deg(std::int64_t n, std::int64_t sx, std::int64_t sy, std::int64_t sxx, std::int64_t syy,
                               std::int64_t sxy);
double launch_outline_elongation(std::int64_t n, std::int64_t sx, std::int64_t sy, std::int64_t sxx, std::int64_t syy,
                                 std::int64_t sxy);
double launch_rotation(const LaunchPathStep& step, double line_angle, double elongation);
double launch_alias_zoom(int area, int reference_area);
double launch_size_factor(double a, double b);
double launch_scale(double a, double b);
double launch_movie_gain(int reference_luma10, std::vector<double> values);

// The steady path.
struct LaunchSteadyStep {
    double x = 0.0;
    double y = 0.0;
    double area = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;         // [0, 360)
    double axis_pitch = 0.0;  // [-30, 30]
    double line_deg = 0.0;    // (-90, 90]
    double line_length = 0.0;  // at most 1
};

struct V3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

void ship_axes(double pitch, double yaw, V3& nose, V3& up);
// The projected nose line: (angle, length).
std::pair<double, double> launch_forward_line(double pitch, double yaw, double axis_pitch);
double launch_pitch_for_axis(double pitch, double yaw, double outline_angle);
// A Whittaker smoother: weights of another length than the values count every value fully;
// a singular system gives the values back.
std::vector<double> launch_smooth_series(std::vector<double> values, double lambda, bool pin_ends,
                                         std::vector<double> weights);
std::vector<LaunchSteadyStep> launch_steady_path(const LaunchPath& path);
double launch_steady_rotation(const LaunchSteadyStep& step, double view_pitch, double view_yaw);

}  // namespace voidhaul::game
