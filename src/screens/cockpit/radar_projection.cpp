#include "screens/cockpit/radar_projection.h"

#include <algorithm>
#include <cmath>

#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::screens {

namespace {

constexpr float kDegToRad = 1.0f / 57.29578f;

// The screen angle of a contact above or below the side band.
float screen_angle(float az) {
    if (std::fabs(az) <= 90.0f) return (90.0f - az) / 2.0f + 45.0f;
    return (az > 0.0f ? az - 90.0f : az + 270.0f) / 2.0f + 45.0f;
}

}  // namespace

std::pair<float, float> project_radar_contact(const sim::Vector3& viewer, const sim::Matrix3x3& orientation,
                                              const sim::Vector3& contact, float r1, float r2, float r3,
                                              float alpha) {
    using namespace sim;
    const Vector3 d = contact - viewer;
    const float dist = length(d);
    if (dist < 0.001f) return {0.0f, 0.0f};
    const float a = dot(orientation.row(0), d);
    const float u = dot(orientation.row(1), d);
    const float f = dot(orientation.row(2), d);
    const float theta = std::acos(std::clamp(f / dist, -1.0f, 1.0f)) * kRadToDeg;
    float az = 0.0f;
    float el = 0.0f;
    const float big = std::sqrt(a * a + f * f + u * u);
    if (big > 0.001f) {
        az = std::atan2(a, f) * kRadToDeg;
        el = std::asin(std::clamp(u / big, -1.0f, 1.0f)) * kRadToDeg;
    }
    if (theta <= alpha) {
        float px = az * r1 / alpha;
        float py = el * r1 / alpha;
        const float l = std::sqrt(px * px + py * py);
        if (l > r1 && l > 1e-6f) {
            px *= r1 / l;
            py *= r1 / l;
        }
        return {px, -py};
    }
    if (theta > 180.0f - alpha) {
        float px = az * r3 / 180.0f;
        float py = el * r3 / alpha;
        const float l = std::sqrt(px * px + py * py);
        if (l > 1e-6f) {
            if (l > r3) {
                px *= r3 / l;
                py *= r3 / l;
            } else if (l < r2) {
                px *= r2 / l;
                py *= r2 / l;
            }
        }
        return {px, -py};
    }
    const float beta = 90.0f - alpha;
    const float m = (r1 + r2) / 2.0f;
    if (el > alpha || el < -alpha) {
        const float k = screen_angle(az) * kDegToRad;
        const bool front = std::fabs(az) <= 90.0f;
        if (el > alpha) {
            const float rho = front ? (el - alpha) / beta * (r2 - r1) / 2.0f + r1 : (90.0f - el) / beta * m + m;
            return {rho * std::cos(k), -rho * std::sin(k)};
        }
        const float rho = front ? (-el - alpha) / beta * (r2 - r1) / 2.0f + r1 : (el + 90.0f) / beta * m + m;
        return {rho * std::cos(k), rho * std::sin(k)};
    }
    const float phi = el * 45.0f / alpha * kDegToRad;
    if (az > 0.0f) {
        const float rho = (az - alpha) / (180.0f - 2.0f * alpha) * (r2 - r1) + r1;
        return {rho * std::cos(phi), -rho * std::sin(phi)};
    }
    const float rho = (-az - alpha) / (180.0f - 2.0f * alpha) * (r2 - r1) + r1;
    return {-rho * std::cos(phi), -rho * std::sin(phi)};
}

}  // namespace voidhaul::screens
