#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace voidhaul::universe {

// The star map records. They refer to each other only by 16-bit ids, found through the id
// maps of UniverseData; they check nothing themselves, the code that builds them keeps
// their invariants. Plain values: copies are deep, moves never throw.

// One square of the map of all sectors, two quadrants wide and two high.
struct UniverseSector {
    std::uint16_t id = 0;
    std::string name;
    // One to four quadrant ids; a quadrant's position here is its place in the square:
    // 0 upper left, 1 upper right, 2 lower right, 3 lower left.
    std::vector<std::uint16_t> quadrant_ids;
};

struct UniverseQuadrant {
    std::uint16_t id = 0;
    std::string name;
    std::uint16_t sector_id = 0;
    // Ids of the star systems in this quadrant, in the order they joined the universe.
    std::vector<std::uint16_t> system_ids;
    // Only on the stock sector's real quadrants: the stock archive quadrant it stands for.
    std::optional<std::string> stock_name;
};

struct UniverseSystemBase {
    std::string name;  // empty for most entries
    std::string type;  // "Rocky", "Oceanic", ...
};

struct UniverseSystem {
    std::uint16_t id = 0;
    std::string name;
    std::uint16_t quadrant_id = 0;
    // Systems one jump away, in the row's own order; kept symmetric by whoever adds them.
    std::vector<std::uint16_t> links;
    // Place in the quadrant's square as fractions of its size, from the upper-left corner.
    float x = 0.0f;
    float y = 0.0f;
    // Number in the stock archive and flight index; meaningful only with is_stock set.
    std::uint8_t stock_number = 0;
    bool is_stock = false;
    std::uint16_t faction = 0;
    std::vector<UniverseSystemBase> bases;
    // When not empty, stands for name in the system's key and in name comparisons.
    std::string stock_label;
};

// A growing record list moves its records; it must never fall back to copying.
static_assert(std::is_nothrow_move_constructible_v<UniverseSector>);
static_assert(std::is_nothrow_move_constructible_v<UniverseQuadrant>);
static_assert(std::is_nothrow_move_constructible_v<UniverseSystemBase>);
static_assert(std::is_nothrow_move_constructible_v<UniverseSystem>);

}  // namespace voidhaul::universe
