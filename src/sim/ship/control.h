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
    std::uint8_t flag_a = 0;  // fire guns this frame
    std::uint8_t flag_b = 0;  // launch pressed this frame (edge)
    std::uint8_t spare = 0;
    std::uint8_t gun_toggles = 0xFF;            // bit i: forward gun switch i
    std::uint16_t turret_gun_toggles = 0xFFFF;  // bit 2 * seat + position
    std::uint8_t ordnance = 0xFF;               // 255 none
    std::uint8_t turret_seat = 0xFF;            // the manned seat, 255 none
    std::int32_t target = 0;                    // object id, 0 none
    std::uint8_t target_locked = 0;

    bool operator==(const ShipControlInput&) const = default;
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
