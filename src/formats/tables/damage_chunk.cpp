#include "formats/tables/damage_chunk.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

namespace voidhaul::damage_chunk {

bool read_damage_form(std::span<const std::uint8_t> d, const iff::Chunk& form, Damage& out) {
    bool found = false;
    for (const iff::Chunk& c : iff::children_of(d, form)) {
        if (c.is_form || c.tag != "DAMG" || c.data_size < 2) continue;
        out.damage = le::i16(d, c.data_offset);
        out.table.clear();
        for (std::uint64_t i = 2; i + 1 < c.data_size; i += 2) out.table.push_back(le::u16(d, c.data_offset + i));
        found = true;
    }
    return found;
}

}  // namespace voidhaul::damage_chunk
