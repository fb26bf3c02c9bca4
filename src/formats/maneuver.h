#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// AI manoeuvre rows: the situation masks under which a row applies and the manoeuvre to fly.
namespace voidhaul::maneuver {

struct Row {
    std::uint32_t mask0 = 0;  // bits that must all be set
    std::uint32_t mask1 = 0;  // bits none of which may be set (top bit always 0)
    std::array<std::uint8_t, 3> opcodes{};
};

// The rows of one MNVR chunk at [offset, offset + size) of `data`; empty on any fault.
std::vector<Row> parse_mnvr_chunk(std::span<const std::uint8_t> data, std::uint64_t offset, std::uint64_t size);

}  // namespace voidhaul::maneuver
