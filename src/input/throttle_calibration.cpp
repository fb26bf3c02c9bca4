#include "input/throttle_calibration.h"

#include <vector>

#include "util/ascii.h"

namespace voidhaul::input {

namespace {

struct ThrottleCalEntry {
    std::string device;
    PadInput input;
    ThrottleCalibration calibration;
};

std::vector<ThrottleCalEntry>& entries() {
    static std::vector<ThrottleCalEntry> list;
    return list;
}

ThrottleCalEntry* find(const std::string& device_key, const PadInput& input) {
    for (ThrottleCalEntry& e : entries())
        if (ascii::iequals(e.device, device_key) && e.input == input) return &e;
    return nullptr;
}

}  // namespace

std::optional<ThrottleCalibration> throttle_calibration(const std::string& device_key, const PadInput& input) {
    if (const ThrottleCalEntry* e = find(device_key, input)) return e->calibration;
    return std::nullopt;
}

void set_throttle_calibration(const std::string& device_key, const PadInput& input,
                              const ThrottleCalibration& calibration) {
    if (ThrottleCalEntry* e = find(device_key, input)) {
        e->calibration = calibration;
        return;
    }
    entries().push_back({device_key, input, calibration});
}

void clear_throttle_calibrations(const std::string& device_key) {
    std::erase_if(entries(), [&device_key](const ThrottleCalEntry& e) { return ascii::iequals(e.device, device_key); });
}

}  // namespace voidhaul::input
