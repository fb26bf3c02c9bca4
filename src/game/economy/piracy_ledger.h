#pragma once

#include <cstdint>
#include <vector>

namespace voidhaul::game {

// Stolen units of one commodity in one hold.
struct StolenMark {
    std::uint8_t commodity = 0;
    bool hidden = false;  // the secret compartment
    std::uint16_t units = 0;

    bool operator==(const StolenMark&) const = default;
};

// The counters stop at 1 000 000 000.
struct PiracyLedger {
    std::vector<StolenMark> stolen;
    std::uint32_t demands = 0;
    std::uint32_t complied = 0;
    std::uint32_t fenced_units = 0;
    std::uint32_t fenced_credits = 0;

    bool operator==(const PiracyLedger&) const = default;
};

}  // namespace voidhaul::game
