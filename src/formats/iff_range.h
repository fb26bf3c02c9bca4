#pragma once

#include "formats/iff.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// Readers descend one level at a time. The walker clamps a chunk's size to the whole buffer,
// not to the range it was listed from, so a damaged child can claim bytes past its parent;
// these helpers cut every payload at the end of the parent's range.
namespace voidhaul::iff {

// End of `chunk`'s payload, never past `limit` (the end of the range it was listed from).
inline std::uint64_t payload_end(const Chunk& chunk, std::uint64_t limit) {
    return std::max(chunk.data_offset, std::min(chunk.data_offset + chunk.data_size, limit));
}

// The payload bytes of `chunk`, cut at `limit` and at the buffer's end.
inline std::span<const std::uint8_t> payload(std::span<const std::uint8_t> data, const Chunk& chunk,
                                             std::uint64_t limit) {
    const std::uint64_t end = std::min<std::uint64_t>(payload_end(chunk, limit), data.size());
    if (chunk.data_offset >= end) return {};
    return data.subspan(chunk.data_offset, end - chunk.data_offset);
}

// The chunks inside `form` (listed from a range ending at `limit`), with the end of their own
// range, which callers pass on as the next level's limit.
struct Children {
    std::vector<Chunk> chunks;
    std::uint64_t end = 0;
};

inline Children children(std::span<const std::uint8_t> data, const Chunk& form, std::uint64_t limit) {
    Children out;
    out.end = payload_end(form, limit);
    out.chunks = iter_chunks(data, form.data_offset, out.end);
    return out;
}

}  // namespace voidhaul::iff
