#include "formats/missions/plotmsns.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <cstddef>
#include <optional>

namespace voidhaul::plotmsns {

namespace {

constexpr std::size_t kNameBytes = 8;

}  // namespace

// FORM MSNS; its first TABL holds u32 little-endian file offsets, one a plot mission, 0 ending
// the table. Offset o names a record whose first 4 bytes are not read, then a MISN chunk: tag at
// o + 4, u32 big-endian length L (at least 10) at o + 8, char name[8] at o + 12 (to the first
// NUL), i16 little-endian value at o + 20.
std::vector<Entry> parse_plotmsns(std::span<const std::uint8_t> bytes) {
    std::vector<Entry> entries;
    const iff::ChunkList top = iff::iter_chunks(bytes, 0, bytes.size());
    if (top.empty() || !top.front().is_form || top.front().form_type != "MSNS") return entries;
    std::optional<iff::Chunk> tabl;
    const iff::ChunkList chunks =
        iff::children_of(bytes, top.front());
    for (const iff::Chunk& c : chunks) {
        if (!c.is_form && c.tag == "TABL") {
            tabl = c;
            break;
        }
    }
    if (!tabl) return entries;

    const ByteCursor file(bytes);
    for (ByteCursor table(iff::payload_of(bytes, *tabl)); table.remaining() >= 4;) {
        const std::uint32_t o = table.u32_le().value_or(0);
        if (o == 0) break;
        ByteCursor record = file.from(std::size_t{o} + 4);
        iff::ChunkHeader misn;
        if (!iff::read_chunk_header(record, misn) || !misn.tag_is("MISN")) continue;
        if (misn.size <= 9 || !record.can_hold(1, misn.size)) continue;
        Entry e;
        e.name = record.fixed_text(kNameBytes).value_or(std::string());
        e.value = record.i16_le().value_or(0);
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace voidhaul::plotmsns
