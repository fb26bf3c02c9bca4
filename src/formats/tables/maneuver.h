#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The AI manoeuvre tables of MANEUVER.IFF.
namespace voidhaul::maneuver {

struct Row {
    std::uint32_t mask0 = 0;  // situation bits that must all be set
    std::uint32_t mask1 = 0;  // situation bits none of which may be set
    std::array<std::uint8_t, 3> opcodes{};

    bool operator==(const Row&) const = default;
};

struct Tables {
    std::array<std::vector<Row>, 3> by_morale;  // morale levels 0, 1, 2
    bool loaded = false;
};

// The rows of an MNVR chunk whose data lies at [offset, offset + size); empty on any fault.
std::vector<Row> parse_mnvr_chunk(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t size);
Tables parse_maneuver_iff(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::maneuver
