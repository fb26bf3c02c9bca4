#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace voidhaul {

// True when `length` bytes from `offset` lie inside `size` bytes. The comparison is made
// against what is left after `offset`, so no sum can wrap.
constexpr bool range_fits(std::uint64_t size, std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
}

// True when `count` records of `record_bytes` each fit in `bytes_left`; checked before a
// count read from outside bytes sizes an allocation. No product is formed, so none can wrap.
constexpr bool count_fits(std::uint64_t count, std::uint64_t record_bytes, std::uint64_t bytes_left) {
    return record_bytes == 0 || count <= bytes_left / record_bytes;
}

// The one reader of outside bytes (stock files, saves, wire messages). Each request is
// compared with the bytes left before anything is read; integers are put together byte by
// byte in the order named. A request that does not fit reads nothing, gives nothing and
// marks the cursor failed; a failed cursor stays failed and every later request on it
// fails too, so a run of reads may be checked once at the end with failed(). The cursor
// only views the bytes: they must outlive it and every cursor taken from it.
class ByteCursor {
public:
    ByteCursor() = default;
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The whole range the cursor reads, and the offset of its next byte within it.
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    // The bytes not read yet.
    std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }
    bool at_end() const { return pos_ == bytes_.size(); }
    bool failed() const { return failed_; }

    // True when `count` records of `record_bytes` each fit in what remains.
    bool can_hold(std::uint64_t count, std::uint64_t record_bytes) const {
        return !failed_ && count_fits(count, record_bytes, remaining());
    }
    // True when the next bytes are `literal` (nothing is consumed).
    bool starts_with(std::string_view literal) const {
        if (failed_ || literal.size() > remaining()) return false;
        return literal.empty() || std::memcmp(bytes_.data() + pos_, literal.data(), literal.size()) == 0;
    }

    std::optional<std::uint8_t> u8() { return read<1, false, std::uint8_t>(); }
    std::optional<std::int8_t> i8() { return read<1, false, std::int8_t>(); }
    std::optional<std::uint16_t> u16_le() { return read<2, false, std::uint16_t>(); }
    std::optional<std::uint16_t> u16_be() { return read<2, true, std::uint16_t>(); }
    std::optional<std::int16_t> i16_le() { return read<2, false, std::int16_t>(); }
    std::optional<std::int16_t> i16_be() { return read<2, true, std::int16_t>(); }
    std::optional<std::uint32_t> u24_le() { return read<3, false, std::uint32_t>(); }
    // A 24-bit two's-complement value, sign-extended.
    std::optional<std::int32_t> i24_le() {
        const std::optional<std::uint32_t> v = u24_le();
        if (!v) return std::nullopt;
        return static_cast<std::int32_t>(*v << 8) >> 8;
    }
    std::optional<std::uint32_t> u32_le() { return read<4, false, std::uint32_t>(); }
    std::optional<std::uint32_t> u32_be() { return read<4, true, std::uint32_t>(); }
    std::optional<std::int32_t> i32_le() { return read<4, false, std::int32_t>(); }
    std::optional<std::int32_t> i32_be() { return read<4, true, std::int32_t>(); }

    // Moves past `n` bytes; false when fewer remain.
    bool skip(std::size_t n) {
        if (!claim(n)) return false;
        pos_ += n;
        return true;
    }
    // Moves to `position` within the whole range; false when it lies past the end.
    bool seek(std::size_t position) {
        if (failed_ || position > bytes_.size()) return fail();
        pos_ = position;
        return true;
    }
    // The next `n` bytes as they are.
    std::optional<std::span<const std::uint8_t>> take(std::size_t n) {
        if (!claim(n)) return std::nullopt;
        const std::span<const std::uint8_t> out = bytes_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    // The next `n` bytes as a cursor of their own, moved past here; empty and failed when
    // fewer remain (and this cursor failed too).
    ByteCursor sub(std::size_t n) {
        if (!claim(n)) return failed_cursor();
        ByteCursor out(bytes_.subspan(pos_, n));
        pos_ += n;
        return out;
    }
    // Bytes [offset, offset + n) of the whole range as a cursor of their own, wherever this
    // cursor stands (which does not move); empty and failed when they do not lie inside or
    // this cursor has failed.
    ByteCursor range(std::size_t offset, std::size_t n) const {
        if (failed_ || !range_fits(bytes_.size(), offset, n)) return failed_cursor();
        return ByteCursor(bytes_.subspan(offset, n));
    }
    // The bytes from `offset` to the end of the whole range: a field of a fixed layout is read
    // as `record.from(10).u32_le()`.
    ByteCursor from(std::size_t offset) const {
        if (failed_ || offset > bytes_.size()) return failed_cursor();
        return ByteCursor(bytes_.subspan(offset));
    }

    // A fixed field of `width` bytes, all consumed: its text up to the first NUL, or all of
    // it when it holds none. Bytes are kept as stored (no character conversion).
    std::optional<std::string> fixed_text(std::size_t width);
    // A text ended by a NUL within the remaining bytes: the text, with the NUL consumed too.
    // Nothing (and failed) when no NUL remains.
    std::optional<std::string> text_to_nul();

private:
    static ByteCursor failed_cursor() {
        ByteCursor out;
        out.failed_ = true;
        return out;
    }
    bool fail() {
        failed_ = true;
        return false;
    }
    // True when `n` more bytes may be read.
    bool claim(std::size_t n) {
        if (failed_ || n > remaining()) return fail();
        return true;
    }
    // Byte I of N moved to its place in the value; the fold below spells the shifts out, so
    // each read compiles to a few loads with no loop.
    template <std::size_t N, bool BigEndian, std::size_t I>
    static std::uint32_t placed(const std::uint8_t* p) {
        return std::uint32_t{p[I]} << (8 * (BigEndian ? N - 1 - I : I));
    }
    template <std::size_t N, bool BigEndian, std::size_t... I>
    static std::uint32_t assemble(const std::uint8_t* p, std::index_sequence<I...>) {
        return (placed<N, BigEndian, I>(p) | ...);
    }
    template <std::size_t N, bool BigEndian, typename T>
    std::optional<T> read() {
        if (!claim(N)) return std::nullopt;
        const std::uint32_t v = assemble<N, BigEndian>(bytes_.data() + pos_, std::make_index_sequence<N>());
        pos_ += N;
        // Narrowing to the signed type keeps the two's-complement bits (C++20).
        return static_cast<T>(v);
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace voidhaul
