#include "formats/tables/maneuver.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <optional>

namespace voidhaul::maneuver {

// MNVR: u8 row count, then per row u32 condition words ended by a 0 word (top bit clear:
// mask0, top bit set: mask1 without it), then three opcode bytes.
std::vector<Row> parse_mnvr_chunk(std::span<const std::uint8_t> d, std::uint64_t offset, std::uint64_t size) {
    ByteCursor mnvr = ByteCursor(d).from(offset);
    mnvr = mnvr.sub(static_cast<std::size_t>(std::min<std::uint64_t>(size, mnvr.remaining())));
    const std::optional<std::uint8_t> count = mnvr.u8();
    if (!count) return {};
    std::vector<Row> rows;
    for (unsigned r = 0; r < *count; ++r) {
        Row row;
        for (;;) {
            const std::optional<std::uint32_t> word = mnvr.u32_le();
            if (!word) return {};
            if (*word == 0) break;
            if (*word & 0x80000000u) {
                row.mask1 |= *word & 0x7FFFFFFFu;
            } else {
                row.mask0 |= *word;
            }
        }
        for (std::uint8_t& opcode : row.opcodes) opcode = mnvr.u8().value_or(0);
        if (mnvr.failed()) return {};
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
                if (c.tag == "INFO" && c.data_size >= 1) index = ByteCursor(iff::payload_of(d, c)).u8();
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
