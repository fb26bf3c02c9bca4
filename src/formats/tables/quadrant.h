#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// QUADRANT.IFF: the quadrants of the sector map, each with its star systems ("sectors": the
// system numbers of SECTORS.IFF), their map positions, names and base codes.
namespace voidhaul::quadrant {

struct System {
    std::uint8_t number = 0;  // index of the star system in SECTORS.IFF
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::string name;
    std::vector<std::uint8_t> bases;
    bool operator==(const System&) const = default;
};

struct Quadrant {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::string name;
    std::vector<System> systems;
    bool operator==(const Quadrant&) const = default;
};

// Throws std::runtime_error: "QUADRANT.IFF: no top-level FORM UNIV",
// "QUADRANT.IFF: FORM QUAD with no INFO chunk", "QUADRANT.IFF: FORM SYST with no INFO chunk".
std::vector<Quadrant> iter_quadrants(std::span<const std::uint8_t> data);

// Base code to system number; a code listed twice maps to the later system.
std::unordered_map<std::uint8_t, std::uint8_t> build_base_to_sector_index(const std::vector<Quadrant>& quadrants);
// Index of the first quadrant listing the system; -1 when none does.
std::int32_t find_quadrant_index_for_sector(const std::vector<Quadrant>& quadrants, std::uint8_t sector);
// The first entry for the system, or null; valid while the list lives.
const System* find_system_for_sector(const std::vector<Quadrant>& quadrants, std::uint8_t sector);

// Bytes from `position` up to the first zero byte or `end`; empty when position >= end.
std::string read_cstr(std::span<const std::uint8_t> data, std::uint64_t position, std::uint64_t end);

}  // namespace voidhaul::quadrant
