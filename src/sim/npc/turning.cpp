#include "sim/npc/turning.h"

#include <cmath>

#include "sim/npc/ship.h"
#include "sim/vector_math.h"
#include "sim/values/angle_units.h"

namespace voidhaul::sim {

namespace {

constexpr float kStockFrame = 0.0515f;
constexpr double kRadToDegExact = 57.29577951308232;
constexpr float kSuppressBelowDps = 4.247573f;  // 56/256 degree a stock frame
constexpr std::int64_t kQuarterDegreeIn256ths = 64;
constexpr std::int64_t kMostSteps = 719;  // below half a turn
constexpr float kHalfTurn = 180.0f;

enum class Axis { kPitch, kRoll, kYaw };

// The fraction of a rate that control damage leaves.
float damaged_rate(float rate, std::int32_t percent) {
    const std::int32_t left = 100 - percent;
    if (left < 0) return 0.0f;
    if (left > 100) return rate;
    return rate * static_cast<float>(left) / 100.0f;
}

// The turned row made perpendicular to the axis row again.
Vector3 square_to(const Vector3& axis, const Vector3& turned) { return normalized(cross(axis, cross(turned, axis))); }

void turn_rows(Matrix3x3& frame, Axis axis, std::int64_t steps) {
    const auto [c, s] = detail::fixed_cos_sin(steps);
    const float cosv = static_cast<float>(c) / 256.0f;
    const float sinv = static_cast<float>(s) / 256.0f;
    Vector3 right = frame.row(0);
    Vector3 up = frame.row(1);
    Vector3 forward = frame.row(2);
    if (axis == Axis::kPitch) {
        right = normalized(right);
        forward = square_to(right, forward * cosv - up * sinv);
        up = normalized(cross(forward, right));
    } else if (axis == Axis::kRoll) {
        forward = normalized(forward);
        right = square_to(forward, right * cosv - up * sinv);
        up = normalized(cross(forward, right));
    } else {
        up = normalized(up);
        forward = square_to(up, forward * cosv + right * sinv);
        right = normalized(cross(up, forward));
    }
    frame = frame_of_rows(right, up, forward);
}

// One axis: returns true when the axis counts as suppressed.
bool axis_step(Matrix3x3& frame, Axis axis, float deflection, float rate, float frames, float& carry) {
    if (deflection == 0.0f) {
        carry = 0.0f;
        return false;
    }
    const float turn = rate * deflection;
    if (std::fabs(turn * kRadToDeg) < kSuppressBelowDps) {
        carry = 0.0f;
        return true;
    }
    const double q = static_cast<double>(turn * kStockFrame) * kRadToDegExact * 256.0;
    const double nearest = std::nearbyint(q);
    const std::int64_t c = static_cast<std::int64_t>(std::fabs(q - nearest) <= std::fabs(q) * std::ldexp(1.0, -18)
                                                         ? nearest
                                                         : std::floor(q));
    if (c > -kQuarterDegreeIn256ths && c < kQuarterDegreeIn256ths) {
        carry = 0.0f;
        return false;
    }
    const std::int64_t sign = c > 0 ? 1 : -1;
    if (static_cast<float>(sign) * carry < 0.0f) carry = 0.0f;
    const float alpha = detail::fixed_table_angle(c / kQuarterDegreeIn256ths);
    const float due = frames * alpha + carry;
    if (!(std::fabs(due) < kHalfTurn)) {
        // The table angles wrap at half a turn: nothing turns and the remainder is dropped.
        carry = 0.0f;
        return false;
    }
    const float s = static_cast<float>(sign);
    std::int64_t n = kMostSteps;
    for (std::int64_t k = 1; k <= kMostSteps; ++k) {
        if (s * due < s * detail::fixed_table_angle(sign * k)) {
            n = k - 1;
            break;
        }
    }
    if (n == 0) {
        carry = due;
        return false;
    }
    carry = due - detail::fixed_table_angle(sign * n);
    turn_rows(frame, axis, sign * n);
    return false;
}

}  // namespace

namespace detail {

const std::array<std::int16_t, 361>& fixed_cos_table() {
    static const std::array<std::int16_t, 361> table = [] {
        std::array<std::int16_t, 361> t{};
        for (int k = 0; k <= 360; ++k) {
            const double v = std::floor(256.0 * std::cos(k / 4.0 * 3.14159265358979323846 / 180.0));
            t[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(v > 255.0 ? 255.0 : v);
        }
        t[240] = 127;
        return t;
    }();
    return table;
}

std::pair<std::int32_t, std::int32_t> fixed_cos_sin(std::int64_t steps) {
    const auto& c = fixed_cos_table();
    const std::int64_t m = ((steps % 1440) + 1440) % 1440;
    const auto at = [&c](std::int64_t k) { return static_cast<std::int32_t>(c[static_cast<std::size_t>(k)]); };
    if (m == 0) return {256, 0};
    if (m < 360) return {at(m), at(360 - m)};
    if (m == 360) return {0, 256};
    if (m < 720) return {-at(720 - m), at(m - 360)};
    if (m == 720) return {-256, 0};
    if (m < 1080) return {-at(m - 720), -at(1080 - m)};
    if (m == 1080) return {0, -256};
    return {at(1440 - m), -at(m - 1080)};
}

float fixed_table_angle(std::int64_t steps) {
    const auto [c, s] = fixed_cos_sin(steps);
    return static_cast<float>(std::atan2(static_cast<double>(s), static_cast<double>(c)) * kRadToDegExact);
}

}  // namespace detail

std::pair<std::int32_t, std::int32_t> apply_npc_deflections(NpcShip& ship, float dt) {
    const float frames = dt / kStockFrame;
    const float pitch = -ship.ai.pitch_cmd / 256.0f;
    const float roll = ship.ai.roll_cmd / 256.0f;
    const float yaw = ship.ai.yaw_cmd / 256.0f;
    float pitch_rate = ship.flight.pitch_rate;
    float roll_rate = ship.flight.roll_rate;
    float yaw_rate = ship.flight.yaw_rate;
    if (ship.damage_model) {
        const auto& d = ship.equipment.mobility.damage;
        pitch_rate = damaged_rate(pitch_rate, pitch < 0.0f ? d[0] : d[1]);
        yaw_rate = damaged_rate(yaw_rate, yaw < 0.0f ? d[2] : d[3]);
        roll_rate = damaged_rate(roll_rate, roll > 0.0f ? d[4] : d[5]);
    }
    std::int32_t commanded = 0;
    std::int32_t suppressed = 0;
    const auto count = [&](float deflection, bool was_suppressed) {
        commanded += deflection != 0.0f ? 1 : 0;
        suppressed += was_suppressed ? 1 : 0;
    };
    count(pitch, axis_step(ship.orientation, Axis::kPitch, pitch, pitch_rate, frames, ship.pitch_carry));
    count(roll, axis_step(ship.orientation, Axis::kRoll, roll, roll_rate, frames, ship.roll_carry));
    count(yaw, axis_step(ship.orientation, Axis::kYaw, yaw, yaw_rate, frames, ship.yaw_carry));
    return {commanded, suppressed};
}

}  // namespace voidhaul::sim
