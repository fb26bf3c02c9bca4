#include "formats/missions/plotmsns.h"

#include "formats/archive/chunk_reader.h"

#include <optional>
#include <cstddef>

namespace voidhaul::plotmsns {

namespace {

constexpr std::size_t kNameBytes = 8;

std::uint32_t u32_le(std::span<const std::uint8_t> b, std::size_t pos) {
    return std::uint32_t{b[pos]} | (std::uint32_t{b[pos + 1]} << 8) | (std::uint32_t{b[pos + 2]} << 16) |
           (std::uint32_t{b[pos + 3]} << 24);
}

std::uint32_t u32_be(std::span<const std::uint8_t> b, std::size_t pos) {
    return (std::uint32_t{b[pos]} << 24) | (std::uint32_t{b[pos + 1]} << 16) | (std::uint32_t{b[pos + 2]} << 8) |
           std::uint32_t{b[pos + 3]};
}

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

    const std::uint64_t size = bytes.size();
    for (std::uint64_t slot = 0; slot + 4 <= tabl->data_size; slot += 4) {
        const std::uint64_t o = u32_le(bytes, tabl->data_offset + slot);
        if (o == 0) break;
        if (size < o + 14) continue;
        if (bytes[o + 4] != 'M' || bytes[o + 5] != 'I' || bytes[o + 6] != 'S' || bytes[o + 7] != 'N') continue;
        const std::uint64_t length = u32_be(bytes, o + 8);
        if (size < o + 12 + length || length <= 9) continue;
        Entry e;
        for (std::size_t i = 0; i < kNameBytes && bytes[o + 12 + i] != 0; ++i) {
            e.name.push_back(static_cast<char>(bytes[o + 12 + i]));
        }
        e.value = static_cast<std::int16_t>(bytes[o + 20] | (bytes[o + 21] << 8));
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace voidhaul::plotmsns
