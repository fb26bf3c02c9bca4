#pragma once

#include "formats/archive/iff.h"
#include "util/byte_cursor.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Small helpers shared by the table readers that descend an IFF tree one level at a time.
namespace voidhaul::iff {

// The chunks directly inside `form`. The walk sees only the form's own bytes, so a child
// that declares more than its parent holds is cut at the parent's end instead of reaching
// into the bytes that follow the parent.
inline ChunkList children_of(std::span<const std::uint8_t> file, const Chunk& form) {
    if (!range_fits(file.size(), form.data_offset, form.data_size)) return {};
    const std::uint64_t end = form.data_offset + form.data_size;
    return iter_chunks(file.first(static_cast<std::size_t>(end)), form.data_offset, end);
}

ChunkList children_of(std::vector<std::uint8_t>&& file, const Chunk& form) = delete;

// The top-level chunks of a whole file.
inline ChunkList top_level(std::span<const std::uint8_t> file) {
    return iter_chunks(file, 0, file.size());
}
ChunkList top_level(std::vector<std::uint8_t>&& file) = delete;

// The chunk's payload; the walker keeps it inside the buffer.
inline std::span<const std::uint8_t> payload_of(std::span<const std::uint8_t> file, const Chunk& c) {
    const std::span<const std::uint8_t> rest = ByteCursor(file).from(c.data_offset).rest();
    return rest.first(static_cast<std::size_t>(std::min<std::uint64_t>(c.data_size, rest.size())));
}

// The text of a payload up to its first NUL (all of it when there is none).
inline std::string text_to_nul(std::span<const std::uint8_t> p) {
    return ByteCursor(p).fixed_text(p.size()).value_or(std::string());
}

inline bool is_form_of(const Chunk& c, std::string_view form_type) {
    return c.is_form && c.form_type == form_type;
}

inline bool is_data(const Chunk& c, std::string_view tag) { return !c.is_form && c.tag == tag; }

}  // namespace voidhaul::iff
