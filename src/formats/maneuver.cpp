#include "formats/maneuver.h"

#include "formats/le_read.h"

#include <algorithm>

namespace voidhaul::maneuver {

// MNVR: u8 row count n, then n rows: u32 condition words ended by a 0 word (top bit clear:
// ORed into mask0; set: ORed, without it, into mask1), then 3 opcode bytes. A row cut short
// by the chunk's end voids the whole table; bytes after the last row are ignored.
std::vector<Row> parse_mnvr_chunk(std::span<const std::uint8_t> data, std::uint64_t offset, std::uint64_t size) {
    if (offset > data.size()) return {};
    const std::span<const std::uint8_t> chunk = data.subspan(offset, std::min<std::uint64_t>(size, data.size() - offset));
    if (chunk.empty() || chunk[0] == 0) return {};
    const unsigned count = chunk[0];
    std::vector<Row> rows;
    rows.reserve(count);
    std::uint64_t pos = 1;
    for (unsigned i = 0; i < count; ++i) {
        Row row;
        for (;;) {
            if (!le_read::fits(chunk, pos, 4)) return {};
            const std::uint32_t word = le_read::u32(chunk, pos);
            pos += 4;
            if (word == 0) break;
            if (word & 0x80000000u) {
                row.mask1 |= word & 0x7FFFFFFFu;
            } else {
                row.mask0 |= word;
            }
        }
        if (!le_read::fits(chunk, pos, 3)) return {};
        row.opcodes = {chunk[pos], chunk[pos + 1], chunk[pos + 2]};
        pos += 3;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace voidhaul::maneuver
