#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/universe/star_map_records.h"

namespace voidhaul::universe {

using FactionId = std::uint16_t;

struct FactionColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

struct FactionInfo {
    FactionId id = 0;
    std::string key;
    std::string name;
    FactionColor color;
    std::int32_t pilots_like = -1;  // pilot faction its ships fly as, -1 for none
};

// A cell of the Sector Overview grid (rows 0-3, columns 0-4).
struct SectorCell {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// The star map in effect. Records are only ever appended to the three lists, never removed
// or reordered, because the id maps hold positions in them; so a member-wise copy is a
// correct, independent universe. Members are released in reverse order, the record lists
// last.
struct UniverseData {
    std::vector<UniverseSector> sectors;
    std::vector<UniverseQuadrant> quadrants;
    std::vector<UniverseSystem> systems;
    std::unordered_map<std::uint16_t, std::uint64_t> sector_index;
    std::unordered_map<std::uint16_t, std::uint64_t> quadrant_index;
    std::unordered_map<std::uint16_t, std::uint64_t> system_index;

    // Flight index given to a star system that is not from the stock archive, by system id.
    std::unordered_map<std::uint16_t, std::uint8_t> placements;
    std::vector<FactionInfo> factions;
    std::unordered_map<std::uint16_t, SectorCell> sector_cells;
};

// The built-in star map, built on the first call (thread-safe; a build that throws is tried
// again by the next call) and only read afterwards. Session universes start from a copy.
const UniverseData& fictional_universe_data();

namespace detail {
// The built-in table's initialiser: appends every row of the compiled table, in table order.
// The accessor runs it once; tests build a second table with it to compare.
UniverseData build_fictional_universe();
}  // namespace detail

}  // namespace voidhaul::universe
