#include "formats/archive/iff.h"

#include <algorithm>
#include <cstring>

namespace voidhaul::iff {

namespace {

std::uint32_t u32_be(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return (std::uint32_t{data[pos]} << 24) | (std::uint32_t{data[pos + 1]} << 16) |
           (std::uint32_t{data[pos + 2]} << 8) | std::uint32_t{data[pos + 3]};
}

// The walk rewrites the same short texts at every chunk; copying into the bytes already there
// keeps each step cheap.
void assign_four_bytes(std::string& out, std::span<const std::uint8_t> data, std::uint64_t pos) {
    if (out.size() == 4) {
        std::memcpy(out.data(), data.data() + pos, 4);
    } else {
        out.assign(reinterpret_cast<const char*>(data.data() + pos), 4);
    }
}

bool is_form_tag(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return data[pos] == 'F' && data[pos + 1] == 'O' && data[pos + 2] == 'R' && data[pos + 3] == 'M';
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
    const std::uint64_t size = data_.size();
    const std::uint64_t declared = u32_be(data_, pos_ + 4);
    const std::uint64_t present = size - pos_ - 8;
    const std::uint64_t n = std::min(declared, present);
    if (is_form_tag(data_, pos_)) {
        if (declared < 4 || present < 4) {
            bad_ = true;
            done_ = true;
            return;
        }
        assign_four_bytes(chunk_.tag, data_, pos_);
        assign_four_bytes(chunk_.form_type, data_, pos_ + 8);
        chunk_.data_offset = pos_ + 12;
        chunk_.data_size = n - 4;
        chunk_.is_form = true;
    } else {
        assign_four_bytes(chunk_.tag, data_, pos_);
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
