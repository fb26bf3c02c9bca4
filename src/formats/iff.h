#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One level of an IFF-style chunk tree. Callers descend by walking a chunk's payload range again.
namespace voidhaul::iff {

struct Chunk {
    std::string tag;                 // the 4 identifier bytes as stored (any values, NUL included)
    std::uint64_t data_offset = 0;   // absolute offset of the payload in the walked buffer
    std::uint64_t data_size = 0;     // declared size clamped to the buffer; a FORM's type excluded
    bool is_form = false;            // tag is "FORM"
    std::string form_type;           // the 4 bytes after a FORM's header; empty otherwise
};

// Lists the chunks of [begin, end) of `data` in file order. Never throws for bad data: a
// malformed range yields the chunks read up to the fault. When `malformed` is given it is
// always written: true when the range ran past the buffer, a chunk ran past the range, or a
// FORM was too short for its type.
std::vector<Chunk> iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end,
                               bool* malformed);
std::vector<Chunk> iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end);

inline std::vector<Chunk> iter_chunks(const std::vector<std::uint8_t>& data, std::uint64_t begin,
                                      std::uint64_t end, bool* malformed) {
    return iter_chunks(std::span<const std::uint8_t>(data), begin, end, malformed);
}
inline std::vector<Chunk> iter_chunks(const std::vector<std::uint8_t>& data, std::uint64_t begin,
                                      std::uint64_t end) {
    return iter_chunks(std::span<const std::uint8_t>(data), begin, end, nullptr);
}

}  // namespace voidhaul::iff
