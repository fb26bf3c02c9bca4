#pragma once

#include <cstdint>
#include <span>
#include <string>

// Little-endian reads at an absolute position of a stock file. Callers check the range with
// fits() first; the helpers themselves never look past the span either way.
namespace voidhaul::le_read {

// True when `n` bytes starting at `pos` lie inside `data` (no overflow on hostile offsets).
inline bool fits(std::span<const std::uint8_t> data, std::uint64_t pos, std::uint64_t n) {
    return n <= data.size() && pos <= data.size() - n;
}

inline std::uint8_t u8(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return fits(data, pos, 1) ? data[pos] : 0;
}

inline std::uint16_t u16(std::span<const std::uint8_t> data, std::uint64_t pos) {
    if (!fits(data, pos, 2)) return 0;
    return static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
}

inline std::int16_t i16(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return static_cast<std::int16_t>(u16(data, pos));
}

inline std::uint32_t u32(std::span<const std::uint8_t> data, std::uint64_t pos) {
    if (!fits(data, pos, 4)) return 0;
    return std::uint32_t{data[pos]} | (std::uint32_t{data[pos + 1]} << 8) | (std::uint32_t{data[pos + 2]} << 16) |
           (std::uint32_t{data[pos + 3]} << 24);
}

inline std::int32_t i32(std::span<const std::uint8_t> data, std::uint64_t pos) {
    return static_cast<std::int32_t>(u32(data, pos));
}

// Bytes from `pos` up to the first NUL, `width` bytes or the end of `data`, whichever is first.
inline std::string text(std::span<const std::uint8_t> data, std::uint64_t pos, std::uint64_t width) {
    std::string out;
    for (std::uint64_t i = 0; i < width && pos < data.size() && i < data.size() - pos; ++i) {
        const std::uint8_t c = data[pos + i];
        if (c == 0) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace voidhaul::le_read
