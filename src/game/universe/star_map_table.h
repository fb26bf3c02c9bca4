#pragma once

#include <cstdint>
#include <span>

namespace voidhaul::universe {

// The compiled rows of the built-in star map, in table order. The data lives in
// star_map_table.cpp, written by tools/gen_star_map.py and committed; the build never
// regenerates it, so client and server carry the same names.

struct SectorRow {
    std::uint16_t id;
    const char* name;
    std::uint8_t quadrant_count;
    std::uint16_t quadrant_ids[4];
};

struct QuadrantRow {
    std::uint16_t id;
    std::uint16_t sector_id;
    const char* name;
    const char* stock_name;  // null when the quadrant has none
};

struct SystemRow {
    std::uint16_t id;
    std::uint16_t quadrant_id;
    const char* name;
    float x;
    float y;
    std::uint16_t faction;
    std::uint16_t link_count;  // links taken in order from star_map_links()
    std::uint16_t base_count;  // base entries taken in order from star_map_bases()
};

struct BaseRow {
    const char* name;        // "" for an unnamed entry
    std::uint8_t type_index;  // into star_map_base_types()
};

std::span<const SectorRow> star_map_sectors();
std::span<const QuadrantRow> star_map_quadrants();
std::span<const SystemRow> star_map_systems();
std::span<const std::uint16_t> star_map_links();
std::span<const BaseRow> star_map_bases();
std::span<const char* const> star_map_base_types();

}  // namespace voidhaul::universe
