#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian reads at an offset the caller has already checked against the buffer.
namespace voidhaul::le {

inline std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

inline std::int16_t i16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::int16_t>(u16(d, at));
}

inline std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8) | (std::uint32_t{d[at + 2]} << 16) |
           (std::uint32_t{d[at + 3]} << 24);
}

inline std::int32_t i32(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::int32_t>(u32(d, at));
}

// True when `n` bytes starting at `at` lie inside a buffer of `size` bytes.
inline bool fits(std::uint64_t size, std::uint64_t at, std::uint64_t n) { return at <= size && n <= size - at; }

}  // namespace voidhaul::le
