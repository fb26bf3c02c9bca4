#include "formats/tables/damage_chunk.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

namespace voidhaul::damage_chunk {

bool read_damage_form(std::span<const std::uint8_t> d, const iff::Chunk& form, Damage& out) {
    bool found = false;
    for (const iff::Chunk& c : iff::children_of(d, form)) {
        if (c.is_form || c.tag != "DAMG" || c.data_size < 2) continue;
        ByteCursor damg(iff::payload_of(d, c));
        out.damage = damg.i16_le().value_or(0);
        out.table.clear();
        while (damg.can_hold(1, 2)) out.table.push_back(damg.u16_le().value_or(0));
        found = true;
    }
    return found;
}

}  // namespace voidhaul::damage_chunk
