#include "sim/ship/rotation.h"

#include <cmath>

#include "sim/npc/turning.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kStockStep = 0.0515f;
constexpr double kRadToDegExact = 57.29577951308232;
constexpr std::int32_t kFullTurnSteps = 1440;

std::int32_t sixty_fourths(std::int32_t n, QuarterDegreeRounding mode) {
    if (mode == kRoundTruncate) return n / 64;
    return n >> 6;  // arithmetic shift: floors
}

// The angle in 1/256 degree, nearest when within a relative 2^-18 of a whole count (so exact
// multiples survive the float product), else floored.
std::int32_t degree_256ths_of(float radians) {
    const double v = static_cast<double>(radians) * kRadToDegExact * 256.0;
    double chosen = v;
    if (std::fabs(v) < 4503599627370496.0) {
        const double r = std::nearbyint(v);
        chosen = std::fabs(v - r) <= std::fabs(v) * std::ldexp(1.0, -18) ? r : std::floor(v);
    }
    if (!(chosen == chosen)) return 0;
    if (chosen >= 2147483647.0) return INT32_MAX;
    if (chosen <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(chosen);
}

std::pair<float, float> table_cos_sin(float radians, QuarterDegreeRounding mode) {
    const auto [c, s] = detail::fixed_cos_sin(quarter_degrees_of(radians, mode));
    return {static_cast<float>(c) / 256.0f, static_cast<float>(s) / 256.0f};
}

enum class Axis { kPitch, kRoll, kYaw };

void quantised_turn(Matrix3x3& m, Axis axis, float radians, QuarterDegreeRounding mode) {
    const auto [c, s] = table_cos_sin(radians, mode);
    Vector3 r = m.row(0);
    Vector3 u = m.row(1);
    Vector3 f = m.row(2);
    if (axis == Axis::kPitch) {
        const Vector3 f1 = f * c - u * s;
        u = cross(f1, r);
        f = cross(r, u);
    } else if (axis == Axis::kRoll) {
        const Vector3 r1 = r * c - u * s;
        u = cross(f, r1);
        r = cross(u, f);
    } else {
        const Vector3 f1 = f * c + r * s;
        r = cross(u, f1);
        f = cross(r, u);
    }
    m = frame_of_rows(normalized(r), normalized(u), normalized(f));
}

// One axis of a frame; `carry` null turns continuously.
void axis_command(Matrix3x3& m, Axis axis, float deflection, float rate, float dt, QuarterDegreeRounding mode,
                  ShipIntegrationResult& result, float* carry) {
    const float w = rate * deflection;
    const float g = kRadToDeg * w;
    if (deflection != 0.0f) {
        ++result.commanded_axes;
        if (std::fabs(g) < kSmallTurnDegPerS) {
            ++result.small_command_axes;
            if (carry) *carry = 0.0f;
            return;
        }
    } else {
        if (carry) *carry = 0.0f;
        return;
    }
    result.turned = true;
    if (!carry) {
        quantised_turn(m, axis, w * dt, mode);
        return;
    }
    const std::int32_t l = degree_256ths_of(w * kStockStep);
    const std::int32_t x = sixty_fourths(l, mode);
    std::int32_t sigma = 1;
    if (mode == kRoundTruncate) {
        if (x == 0) {
            *carry = 0.0f;
            return;
        }
        sigma = l >= 64 ? 1 : -1;
    } else {
        if (l >= 0 && x == 0) {
            *carry = 0.0f;
            return;
        }
        sigma = l < 0 ? -1 : 1;
    }
    const float sf = static_cast<float>(sigma);
    if (sf * *carry < 0.0f) *carry = 0.0f;
    const float acc = (dt / kStockStep) * table_rotation_deg(x) + *carry;
    std::int32_t n = kFullTurnSteps;
    for (std::int32_t k = 1; k < kFullTurnSteps; ++k) {
        if (sf * acc < sf * table_rotation_deg(sigma * k)) {
            n = k - 1;
            break;
        }
    }
    if (n == 0) {
        *carry = acc;
        return;
    }
    *carry = acc - table_rotation_deg(sigma * n);
    const float angle = static_cast<float>(sigma * n) * 0.25f / kRadToDeg;
    quantised_turn(m, axis, angle, mode);
}

}  // namespace

std::int32_t quarter_degrees_of(float radians, QuarterDegreeRounding mode) {
    return sixty_fourths(degree_256ths_of(radians), mode);
}

void rotate_pitch_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode) {
    quantised_turn(m, Axis::kPitch, radians, mode);
}
void rotate_roll_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode) {
    quantised_turn(m, Axis::kRoll, radians, mode);
}
void rotate_yaw_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode) {
    quantised_turn(m, Axis::kYaw, radians, mode);
}

void apply_rotation_commands(Matrix3x3& orientation, const ShipControlInput& input, const ShipControlContext& context,
                             const ShipFlightModel& model, float dt, ShipIntegrationResult& result,
                             RotationCarry* carry) {
    if (context.hold_a != 0 || context.hold_b != 0) {
        if (carry) *carry = {};
        return;
    }
    const QuarterDegreeRounding mode = context.rounding;
    axis_command(orientation, Axis::kPitch, input.pitch, model.pitch_rate, dt, mode, result,
                 carry ? &carry->pitch : nullptr);
    axis_command(orientation, Axis::kRoll, input.roll, model.roll_rate, dt, mode, result,
                 carry ? &carry->roll : nullptr);
    axis_command(orientation, Axis::kYaw, input.yaw, model.yaw_rate, dt, mode, result, carry ? &carry->yaw : nullptr);
}

float table_rotation_deg(std::int32_t quarter_degrees) { return detail::fixed_table_angle(quarter_degrees); }

void rotate_pitch(Matrix3x3& m, float radians) {
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const Vector3 u = m.row(1);
    const Vector3 f = m.row(2);
    m = frame_of_rows(m.row(0), u * c + f * s, f * c - u * s);
}

void rotate_yaw(Matrix3x3& m, float radians) {
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const Vector3 r = m.row(0);
    const Vector3 f = m.row(2);
    m = frame_of_rows(r * c - f * s, m.row(1), r * s + f * c);
}

void reorthonormalize(Matrix3x3& m) {
    const Vector3 f = normalized(m.row(2));
    const Vector3 u = normalized(cross(f, m.row(0)));
    const Vector3 r = normalized(cross(u, f));
    m = frame_of_rows(r, u, f);
}

float modern_mouse_axis(float motion, float range) {
    if (range <= 0.0f) return 0.0f;
    const float a = motion / range;
    if (a < -1.0f) return -1.0f;
    if (a > 1.0f) return 1.0f;
    const float mag = std::fabs(a);
    const float sign = a < 0.0f ? -1.0f : 1.0f;
    if (mag <= 0.08f) return 0.0f;
    if (mag >= 0.97f) return sign;
    const float span = 0.97f - 0.08f;
    float t = std::ceil((mag - 0.08f) / span * 6.0f) / 6.0f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return sign * t;
}

int mobility_weighted_percent(const MobilityCondition& condition, const MobilityMaxima& maxima,
                              std::span<const std::uint64_t> indices) {
    static constexpr int kWeightOf[9] = {0, 0, 1, 1, 2, 2, 3, 4, 5};
    double sum = 0.0;
    double total = 0.0;
    for (const std::uint64_t i : indices) {
        if (i >= 9) continue;
        const float w = maxima.value[static_cast<std::size_t>(kWeightOf[i])];
        const float intact = 100.0f - static_cast<float>(condition.damage[i]);
        float share = w * intact / 100.0f;
        if (intact < 0.0f) share = 0.0f;
        if (intact > 100.0f) share = w;
        sum += share;
        total += w;
    }
    if (!(total > 0.0)) return 0;
    return 100 - static_cast<int>(std::trunc(sum * 100.0 / total));
}

}  // namespace voidhaul::sim
