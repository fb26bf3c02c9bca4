#pragma once

#include "util/byte_cursor.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One level of an IFF-style chunk tree. Callers descend by walking a chunk's payload range again.
namespace voidhaul::iff {

// Chunk header: char tag[4], u32 size (big-endian: the bytes after the header, a FORM's type
// included, the pad byte after an odd size not). A FORM's payload starts with char type[4].
struct ChunkHeader {
    const std::uint8_t* tag = nullptr;        // the 4 tag bytes, in the buffer read
    const std::uint8_t* form_type = nullptr;  // a FORM's 4 type bytes; null for a plain chunk
    std::uint32_t size = 0;                   // as declared, not checked against the bytes

    bool is_form() const { return form_type != nullptr; }
    bool tag_is(std::string_view four) const { return four.size() == 4 && std::memcmp(tag, four.data(), 4) == 0; }
    bool form_type_is(std::string_view four) const {
        return is_form() && four.size() == 4 && std::memcmp(form_type, four.data(), 4) == 0;
    }
};

// Reads the header at the cursor into `header`, and a FORM's type after it; the cursor then
// stands at the first byte after them. False (and the cursor failed) when the bytes end first.
// Every reader of chunk headers (the walk below, the lossless save tree, the save scans) reads
// them here; the walk reads one per chunk, so the 8 header bytes are checked once.
inline bool read_chunk_header(ByteCursor& cur, ChunkHeader& header) {
    ByteCursor head = cur.sub(8);
    const std::optional<std::span<const std::uint8_t>> tag = head.take(4);
    const std::optional<std::uint32_t> size = head.u32_be();
    if (!tag || !size) return false;
    header.tag = tag->data();
    header.form_type = nullptr;
    header.size = *size;
    if (std::memcmp(header.tag, "FORM", 4) == 0) {
        const std::optional<std::span<const std::uint8_t>> form_type = cur.take(4);
        if (!form_type) return false;
        header.form_type = form_type->data();
    }
    return true;
}

struct Chunk {
    std::string tag;                 // the 4 identifier bytes as stored (any values, NUL included)
    std::uint64_t data_offset = 0;   // absolute offset of the payload in the walked buffer
    std::uint64_t data_size = 0;     // declared size clamped to the buffer; a FORM's type excluded
    bool is_form = false;            // tag is "FORM"
    std::string form_type;           // the 4 bytes after a FORM's header; empty otherwise
};

// The chunks of one range, read as they are visited: nothing is stored, so a range of millions
// of tiny chunks costs time in proportion to its bytes and no memory, and a reader that wants
// only the first chunk reads one header. Every pass walks the range again.
class ChunkList : public std::ranges::view_base {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Chunk;
        using difference_type = std::ptrdiff_t;
        using pointer = const Chunk*;
        using reference = const Chunk&;

        Iterator() = default;
        const Chunk& operator*() const { return chunk_; }
        const Chunk* operator->() const { return &chunk_; }
        Iterator& operator++() {
            load();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            load();
            return before;
        }
        bool operator==(const Iterator& other) const {
            return done_ == other.done_ && (done_ || (pos_ == other.pos_ && last_ == other.last_));
        }
        // True once the walk met a fault: a range past the buffer, a chunk past the range or a
        // FORM too short for its type. Final only when the end is reached.
        bool malformed() const { return bad_; }

    private:
        friend class ChunkList;
        Iterator(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end);
        void load();

        std::span<const std::uint8_t> data_;
        std::uint64_t pos_ = 0;
        std::uint64_t limit_ = 0;
        Chunk chunk_;
        bool done_ = true;
        bool last_ = false;  // the current chunk ends the walk
        bool bad_ = false;
    };

    ChunkList() = default;
    ChunkList(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end)
        : data_(data), begin_(begin), end_(end) {}

    Iterator begin() const { return Iterator(data_, begin_, end_); }
    Iterator end() const { return Iterator(); }
    bool empty() const { return begin() == end(); }
    // The first chunk; a default Chunk when the list is empty.
    Chunk front() const;
    // Walks the whole range: see Iterator::malformed.
    bool malformed() const;

private:
    std::span<const std::uint8_t> data_;
    std::uint64_t begin_ = 0;
    std::uint64_t end_ = 0;
};

// The chunks of [begin, end) of `data` in file order. Never throws for bad data: a malformed
// range yields the chunks read up to the fault. When `malformed` is given it is always written
// (the range is walked once for it): true when the range ran past the buffer, a chunk ran past
// the range, or a FORM was too short for its type. `data` must outlive the list.
ChunkList iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end, bool* malformed);
ChunkList iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end);

inline ChunkList iter_chunks(const std::vector<std::uint8_t>& data, std::uint64_t begin, std::uint64_t end,
                             bool* malformed) {
    return iter_chunks(std::span<const std::uint8_t>(data), begin, end, malformed);
}
inline ChunkList iter_chunks(const std::vector<std::uint8_t>& data, std::uint64_t begin, std::uint64_t end) {
    return iter_chunks(std::span<const std::uint8_t>(data), begin, end, nullptr);
}
// The list reads the buffer as it walks: it must not outlive it.
ChunkList iter_chunks(std::vector<std::uint8_t>&& data, std::uint64_t begin, std::uint64_t end, bool* malformed) = delete;
ChunkList iter_chunks(std::vector<std::uint8_t>&& data, std::uint64_t begin, std::uint64_t end) = delete;

}  // namespace voidhaul::iff
