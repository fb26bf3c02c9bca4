#include "formats/tables/maneuver.h"

#include "formats/archive/chunk_reader.h"
#include "formats/archive/le_read.h"

#include <algorithm>
#include <optional>

namespace voidhaul::maneuver {

// MNVR: u8 row count, then per row u32 condition words ended by a 0 word (top bit clear:
// mask0, top bit set: mask1 without it), then three opcode bytes.
std::vector<Row> parse_mnvr_chunk(std::span<const std::uint8_t> d, std::uint64_t offset, std::uint64_t size) {
    if (offset > d.size()) return {};
    const std::uint64_t end = offset + std::min<std::uint64_t>(size, d.size() - offset);
    if (end == offset) return {};
    const unsigned count = d[offset];
    std::vector<Row> rows;
    std::uint64_t pos = offset + 1;
    for (unsigned r = 0; r < count; ++r) {
        Row row;
        for (;;) {
            if (end - pos < 4) return {};
            const std::uint32_t word = le::u32(d, pos);
            pos += 4;
            if (word == 0) break;
            if (word & 0x80000000u) {
                row.mask1 |= word & 0x7FFFFFFFu;
            } else {
                row.mask0 |= word;
            }
        }
        if (end - pos < 3) return {};
        row.opcodes = {d[pos], d[pos + 1], d[pos + 2]};
        pos += 3;
        rows.push_back(row);
    }
    return rows;
}

// FORM COND holding FORM MORL children: INFO (byte 0 the morale index) and MNVR.
Tables parse_maneuver_iff(std::span<const std::uint8_t> d) {
    Tables tables;
    for (const iff::Chunk& cond : iff::iter_chunks(d, 0, d.size())) {
        if (!cond.is_form || cond.form_type != "COND") continue;
        for (const iff::Chunk& morl : iff::children_of(d, cond)) {
            if (!morl.is_form || morl.form_type != "MORL") continue;
            std::optional<std::uint8_t> index;
            std::vector<Row> rows;
            for (const iff::Chunk& c : iff::children_of(d, morl)) {
                if (c.is_form) continue;
                if (c.tag == "INFO" && c.data_size >= 1) index = d[c.data_offset];
                if (c.tag == "MNVR") rows = parse_mnvr_chunk(d, c.data_offset, c.data_size);
            }
            if (!index || *index > 2 || rows.empty()) continue;
            tables.by_morale[*index] = std::move(rows);
            tables.loaded = true;
        }
    }
    return tables;
}

}  // namespace voidhaul::maneuver
