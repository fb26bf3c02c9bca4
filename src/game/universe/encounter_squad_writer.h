#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/universe_mod_records.h"

// Writes the rows of a universe-mod encounter table into a system record as stock-format
// encounter data: one WAND record and one CAST name per row, their record numbers in one
// scene group, and one program section that all of them run. The stock rolling and spawning
// then handle mod squads and stock squads alike.
namespace voidhaul::game {

// Spawn offsets around the centre of the nav sphere, x, y, z in world units.
inline constexpr std::array<std::array<std::int32_t, 3>, 8> kEncounterRingOffsets{{
    {4000, -4500, 0},
    {-4000, 4500, 0},
    {4500, 4000, -1500},
    {-4500, -4000, 1500},
    {3400, 5000, 0},
    {-3400, -5000, 0},
    {5000, -3000, 2000},
    {-5000, 3000, -2000},
}};

// The number of the section that is exactly `first`, `second`, 0, 0, appended when the
// program has none; an open section trailing the program is closed first. Sections are read
// as mission::prog_section_starts reads them. `first` must not be 0.
std::int32_t shared_prog_section(std::vector<std::uint8_t>& prog, std::uint8_t first, std::uint8_t second);

// Appends one squad per row of the table at the nav tag, listed in the scene group at
// `scene_index` (which must exist), all running the section 0xA3 <nav tag>; the section is
// made sure of even for a table without rows. Record numbers continue after every number the
// system uses, ring slots after the squads already at the tag, and the rows get a roll table
// of their own (0 for the first at an empty tag, 1 with `first_table`). Returns the rows written.
std::uint64_t write_encounter_rows(sectors::System& system, std::uint8_t system_byte, std::uint8_t nav_tag,
                                   std::size_t scene_index, const universe::ModEncounterTable& table,
                                   bool first_table);

}  // namespace voidhaul::game
