#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/pad_input.h"

// The calibrated throttle levers, one for each device key (letter case ignored) and whole
// axis. Main thread.
namespace voidhaul::input {

struct ThrottleCalibration {
    std::int32_t zero = 0;      // raw value at zero throttle
    std::int32_t military = 0;  // raw value at full military power
    std::int32_t afterburner = 0;
    bool has_afterburner = false;
    bool operator==(const ThrottleCalibration&) const = default;
};

std::optional<ThrottleCalibration> throttle_calibration(const std::string& device_key, const PadInput& input);
void set_throttle_calibration(const std::string& device_key, const PadInput& input,
                              const ThrottleCalibration& calibration);
void clear_throttle_calibrations(const std::string& device_key);

}  // namespace voidhaul::input
