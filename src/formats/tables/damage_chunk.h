#pragma once

#include "formats/archive/iff.h"

#include <cstdint>
#include <span>
#include <vector>

// The damage record shared by the shield, energy and radar tables: a FORM DAMG holding a plain
// DAMG chunk of at least 2 bytes, i16 damage (the radar's u16 capacity) then u16 table values.
namespace voidhaul::damage_chunk {

struct Damage {
    std::int16_t damage = 0;
    std::vector<std::uint32_t> table;
};

// Reads the DAMG chunks of a FORM DAMG into `out`; the last one of at least 2 bytes counts.
// Returns whether one was read.
bool read_damage_form(std::span<const std::uint8_t> d, const iff::Chunk& form, Damage& out);

}  // namespace voidhaul::damage_chunk
