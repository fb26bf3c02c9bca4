#include "formats/iff.h"

#include <algorithm>

namespace voidhaul::iff {

namespace {

std::uint32_t u32_be(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return (std::uint32_t{data[pos]} << 24) | (std::uint32_t{data[pos + 1]} << 16) |
           (std::uint32_t{data[pos + 2]} << 8) | std::uint32_t{data[pos + 3]};
}

std::string four_bytes(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return std::string(reinterpret_cast<const char*>(data.data() + pos), 4);
}

bool is_form_tag(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return data[pos] == 'F' && data[pos + 1] == 'O' && data[pos + 2] == 'R' && data[pos + 3] == 'M';
}

}  // namespace

// Chunk: char tag[4], u32 size (big-endian, bytes after the header), payload, one pad byte
// after an odd size. A FORM's payload starts with its 4-byte type, then its children.
// Sizes are clamped to the whole buffer, not the range: a chunk that overruns the range is
// still listed (and ends the walk) so readers can salvage a cut-short last chunk.
std::vector<Chunk> iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end,
                               bool* malformed) {
    std::vector<Chunk> chunks;
    const std::uint64_t size = data.size();
    const std::uint64_t limit = std::min(end, size);
    bool bad = end > size;
    if (limit < begin) {
        if (malformed) *malformed = true;
        return chunks;
    }
    std::uint64_t pos = begin;
    while (limit - pos >= 8) {
        const std::uint64_t declared = u32_be(data, pos + 4);
        const std::uint64_t present = size - pos - 8;
        const std::uint64_t n = std::min(declared, present);
        Chunk chunk;
        if (is_form_tag(data, pos)) {
            if (declared < 4 || present < 4) {
                bad = true;
                break;
            }
            chunk.tag = "FORM";
            chunk.form_type = four_bytes(data, pos + 8);
            chunk.data_offset = pos + 12;
            chunk.data_size = n - 4;
            chunk.is_form = true;
        } else {
            chunk.tag = four_bytes(data, pos);
            chunk.data_offset = pos + 8;
            chunk.data_size = n;
        }
        const std::uint64_t advance = n + (chunk.data_size & 1) + 8;
        chunks.push_back(std::move(chunk));
        if (declared > limit - pos - 8) {
            bad = true;
            break;
        }
        if (limit - pos < advance) break;  // only the last pad byte is missing
        pos += advance;
    }
    if (malformed) *malformed = bad;
    return chunks;
}

std::vector<Chunk> iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end) {
    return iter_chunks(data, begin, end, nullptr);
}

}  // namespace voidhaul::iff
