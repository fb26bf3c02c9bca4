#pragma once

// Angle helpers shared by the launch path and its steady form.
namespace voidhaul::game::launch_angles {

inline constexpr double kDegPerRad = 57.29577951308232;
inline constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

// Into (-90, 90]: a line has no direction.
inline double fold_line(double angle) {
    while (angle > 90.0) angle -= 180.0;
    while (angle <= -90.0) angle += 180.0;
    return angle;
}

}  // namespace voidhaul::game::launch_angles
