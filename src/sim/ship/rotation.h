#pragma once

#include <cstdint>
#include <span>

#include "sim/ship/equipment_condition.h"
#include "sim/ship/control.h"
#include "sim/values/matrix3x3.h"
#include "sim/values/ship_flight_model.h"

// The player's ship turns in the stock flight tables' quarter-degree steps, whatever the frame
// rate; plain single-precision turns for the views and turrets. Plain arithmetic: no state,
// no allocation, identical bits on client and server.
namespace voidhaul::sim {

// The turn rate under which a command turns nothing: 0.21875 degree a 0.0515-s step.
inline constexpr float kSmallTurnDegPerS = 4.247573f;

// A radian angle as a quarter-degree count, through the 1/256-degree value the stock tables use.
std::int32_t quarter_degrees_of(float radians, QuarterDegreeRounding mode);

// Quantised turns about the right, forward and up axes, rows rebuilt and normalised.
void rotate_pitch_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode);
void rotate_roll_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode);
void rotate_yaw_and_repair(Matrix3x3& m, float radians, QuarterDegreeRounding mode);

// Turns the orientation for one frame. With a carry the stock per-step turn is spread over
// the frame and what does not fit a whole quarter degree is carried; without one each axis
// turns by rate x dt, quantised.
void apply_rotation_commands(Matrix3x3& orientation, const ShipControlInput& input, const ShipControlContext& context,
                             const ShipFlightModel& model, float dt, ShipIntegrationResult& result,
                             RotationCarry* carry);

// The angle in degrees that a quarter-degree count really has in the fixed tables.
float table_rotation_deg(std::int32_t quarter_degrees);

void rotate_pitch(Matrix3x3& m, float radians);
void rotate_yaw(Matrix3x3& m, float radians);
// Unit, perpendicular axes again, the forward direction kept.
void reorthonormalize(Matrix3x3& m);

// The mouse response curve of the Enhanced and Modern modes: six steps, dead zone 0.08.
float modern_mouse_axis(float motion, float range);

// The mobility damage of the listed entries, weighted by their undamaged limits, in percent.
int mobility_weighted_percent(const MobilityCondition& condition, const MobilityMaxima& maxima,
                              std::span<const std::uint64_t> indices);

}  // namespace voidhaul::sim
