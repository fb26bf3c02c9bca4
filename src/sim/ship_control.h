#pragma once

#include <cstdint>

// The records of one ship's control step: what the pilot commands, what holds the turn and
// what the step reports.
namespace voidhaul::sim {

// Value 1 divides a 1/256-degree count by 64 truncating toward zero; any other value floors.
using QuarterDegreeRounding = std::uint8_t;
inline constexpr QuarterDegreeRounding kRoundTruncate = 1;

struct ShipControlInput {
    // Left 0 by the flight frame; the multiplayer client numbers the copies of an input in them.
    std::uint32_t word_a = 0;
    std::uint32_t word_b = 0;
    float pitch = 0.0f;  // deflections, nominally -1..1
    float roll = 0.0f;
    float yaw = 0.0f;
    float set_speed = 0.0f;
    std::uint8_t afterburner = 0;
    std::uint8_t flag_a = 0;
    std::uint8_t flag_b = 0;
};

struct ShipControlContext {
    std::uint8_t hold_a = 0;  // either hold set: the ship does not turn this step
    std::uint8_t hold_b = 0;
    QuarterDegreeRounding rounding = kRoundTruncate;
};

struct ShipIntegrationResult {
    bool turned = false;
    std::int32_t commanded_axes = 0;
    std::int32_t small_command_axes = 0;  // commanded, under the turn threshold
};

// The leftover turn of each axis in degrees, kept by the flight for the next frame.
struct RotationCarry {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
};

}  // namespace voidhaul::sim
