#include "formats/archive/lzw.h"

#include "util/byte_cursor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace voidhaul::lzw {

namespace {

constexpr std::uint32_t kFirstFree = 258;
constexpr unsigned kMinWidth = 9;
constexpr unsigned kMaxWidth = 12;
// A 257 read where a restart expects its first code counts as a repeat; this many of them in
// one stream means it is garbage.
constexpr unsigned kMaxRepeatedEndOfBlock = 1024;

// Codes are packed least-significant bit first; the code at bit p is read from the 32-bit
// little-endian word at byte p / 8 (bytes past the end count as 0), shifted by p % 8.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : data_(data), bits_(std::uint64_t{data.size()} * 8) {}

    // True when a code of `width` bits lies wholly inside the input at bit `pos`.
    bool fits(std::uint64_t pos, unsigned width) const { return range_fits(bits_, pos, width); }

    std::uint32_t read(std::uint64_t pos, unsigned width) const {
        std::array<std::uint8_t, 4> word{};
        const std::span<const std::uint8_t> rest = ByteCursor(data_).from(pos / 8).rest();
        std::copy_n(rest.begin(), std::min<std::size_t>(rest.size(), word.size()), word.begin());
        return (ByteCursor(word).u32_le().value_or(0) >> (pos % 8)) & ((1u << width) - 1);
    }

private:
    std::span<const std::uint8_t> data_;
    std::uint64_t bits_;
};

// Entries 0-255 are the single bytes and 256/257 are empty. Every later entry is the previous
// string followed by the first byte of the string output after it; the previous string is
// always the tail of the output when that string is appended, so the entry is a range of the
// output and costs no copy. A reset drops back to the 258 fixed entries.
class Dictionary {
public:
    Dictionary() { entries_.reserve(kMaxDictionary); entries_.resize(kFirstFree); }

    void reset() { entries_.resize(kFirstFree); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(entries_.size()); }
    // Only for codes from kFirstFree on.
    std::size_t offset(std::uint32_t code) const { return entries_[code].offset; }
    std::size_t length(std::uint32_t code) const { return entries_[code].length; }

    // The `length` bytes of the output at `offset`.
    void add(std::size_t offset, std::size_t length) {
        entries_.push_back({offset, length});
    }

private:
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::vector<Span> entries_;
};

// Appends the `count` bytes at `from` of `out` to its own end (the source may be any earlier part).
void append_own(std::vector<std::uint8_t>& out, std::size_t from, std::size_t count) {
    const std::size_t at = out.size();
    out.resize(at + count);
    std::memmove(out.data() + at, out.data() + from, count);
}

}  // namespace

// Stream: codes of 9 to 12 bits, LSB first. 256 clears the dictionary; 257 ends a block, and
// the next block starts 41 bits after the following byte boundary. The first code of a
// stream (or after a reset) is a literal; the width grows after the additions that bring the
// next free code to 512, 1024 and 2048.
std::vector<std::uint8_t> decode(const std::uint8_t* data, std::size_t length, std::uint64_t limit) {
    std::vector<std::uint8_t> out;
    if (data == nullptr || length < 2) return out;
    const BitReader in(std::span<const std::uint8_t>(data, length));

    Dictionary dict;
    std::uint64_t p = 0;
    std::uint32_t current = in.read(p, kMinWidth);
    p += kMinWidth;
    if (current == kClearCode) {
        if (!in.fits(p, kMinWidth)) return out;
        current = in.read(p, kMinWidth);
        p += kMinWidth;
        if (current == kEndOfBlockCode) return out;
    } else if (current == kEndOfBlockCode) {
        return out;
    }
    if (current >= 256) return out;  // 256 and 257 were handled; no other entry exists yet

    // The first code is a literal. The previous string is kept as a range of the output, which
    // only grows.
    std::size_t prev_at = 0;
    std::size_t prev_len = 1;
    out.push_back(static_cast<std::uint8_t>(current));

    unsigned width = kMinWidth;
    unsigned repeats = 0;
    auto too_long = [&] { return out.size() > limit; };

    // After a reset the first 9-bit code at `q` must be a literal; anything else outputs nothing
    // and the previous string carries over. Returns false when decoding must stop.
    auto restart = [&](std::uint64_t q) -> bool {
        for (;;) {
            if (!in.fits(q, kMinWidth)) return false;
            const std::uint32_t c = in.read(q, kMinWidth);
            if (c == kEndOfBlockCode) {
                if (++repeats > kMaxRepeatedEndOfBlock) return false;
                // Treat it like an end-of-block read here: skip to 41 bits past the next boundary.
                q = ((q + kMinWidth + 7) / 8) * 8 + 41;
                continue;
            }
            if (c <= 255) {
                prev_at = out.size();
                prev_len = 1;
                out.push_back(static_cast<std::uint8_t>(c));
            }
            width = kMinWidth;
            p = q + kMinWidth;
            return true;
        }
    };

    if (too_long() || !in.fits(p, kMinWidth)) return out;
    for (;;) {
        const std::uint32_t c = in.read(p, width);
        std::uint64_t q = p + width;
        if (c == kEndOfBlockCode || c == kClearCode) {
            if (c == kEndOfBlockCode) q = ((q + 7) / 8) * 8 + 41;
            dict.reset();
            if (!restart(q)) break;
        } else {
            const std::size_t at = out.size();
            std::size_t len = 0;
            if (c < 256) {
                len = 1;
                out.push_back(static_cast<std::uint8_t>(c));
            } else if (c < dict.size()) {
                len = dict.length(c);
                append_own(out, dict.offset(c), len);
            } else if (c == dict.size() && prev_len > 0) {
                // KwKwK: the code being defined is the previous string plus its own first byte.
                len = prev_len + 1;
                const std::uint8_t first = out[prev_at];
                append_own(out, prev_at, prev_len);
                out.push_back(first);
            }
            if (len > 0) {
                if (prev_len > 0 && dict.size() < kMaxDictionary) {
                    dict.add(prev_at, prev_len + 1);  // prev_at + prev_len == at
                    if (dict.size() == (1u << width) && width < kMaxWidth) ++width;
                }
                prev_at = at;
                prev_len = len;
            }
            p = q;
        }
        if (too_long() || !in.fits(p, width)) break;
    }
    return out;
}

}  // namespace voidhaul::lzw
