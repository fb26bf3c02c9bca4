#include "formats/archive/iff.h"

#include "util/byte_cursor.h"

#include <algorithm>
#include <cstring>

namespace voidhaul::iff {

namespace {

// The walk rewrites the same short texts at every chunk; copying into the bytes already there
// keeps each step cheap.
void assign_four_bytes(std::string& out, const std::uint8_t* four) {
    if (out.size() == 4) {
        std::memcpy(out.data(), four, 4);
    } else {
        out.assign(reinterpret_cast<const char*>(four), 4);
    }
}

}  // namespace

ChunkList::Iterator::Iterator(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end)
    : data_(data), pos_(begin), limit_(std::min<std::uint64_t>(end, data.size())), done_(false),
      bad_(end > data.size()) {
    if (limit_ < begin) {
        bad_ = true;
        done_ = true;
        return;
    }
    load();
}

// Chunk: char tag[4], u32 size (big-endian, bytes after the header), payload, one pad byte
// after an odd size. A FORM's payload starts with its 4-byte type, then its children.
// Sizes are clamped to the whole buffer, not the range: a chunk that overruns the range is
// still listed (and ends the walk) so readers can salvage a cut-short last chunk.
void ChunkList::Iterator::load() {
    if (done_) return;
    if (last_ || limit_ - pos_ < 8) {  // a shorter tail is ignored
        done_ = true;
        return;
    }
    ByteCursor cur = ByteCursor(data_).from(pos_);
    ChunkHeader header;
    // Only a FORM too short for its type fails here: the range holds the 8 header bytes.
    if (!read_chunk_header(cur, header) || (header.is_form() && header.size < 4)) {
        bad_ = true;
        done_ = true;
        return;
    }
    const std::uint64_t declared = header.size;
    const std::uint64_t present = data_.size() - pos_ - 8;
    const std::uint64_t n = std::min(declared, present);
    assign_four_bytes(chunk_.tag, header.tag);
    if (header.is_form()) {
        assign_four_bytes(chunk_.form_type, header.form_type);
        chunk_.data_offset = pos_ + 12;
        chunk_.data_size = n - 4;
        chunk_.is_form = true;
    } else {
        if (!chunk_.form_type.empty()) chunk_.form_type.clear();
        chunk_.data_offset = pos_ + 8;
        chunk_.data_size = n;
        chunk_.is_form = false;
    }
    const std::uint64_t advance = n + (chunk_.data_size & 1) + 8;
    if (declared > limit_ - pos_ - 8) {
        bad_ = true;
        last_ = true;
    } else if (limit_ - pos_ < advance) {
        last_ = true;  // only the last pad byte is missing
    } else {
        pos_ += advance;
    }
}

Chunk ChunkList::front() const {
    const Iterator first = begin();
    return first == end() ? Chunk{} : *first;
}

bool ChunkList::malformed() const {
    Iterator it = begin();
    while (it != end()) ++it;
    return it.malformed();
}

ChunkList iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end, bool* malformed) {
    ChunkList list(data, begin, end);
    if (malformed) *malformed = list.malformed();
    return list;
}

ChunkList iter_chunks(std::span<const std::uint8_t> data, std::uint64_t begin, std::uint64_t end) {
    return ChunkList(data, begin, end);
}

}  // namespace voidhaul::iff
