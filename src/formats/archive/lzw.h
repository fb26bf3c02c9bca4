#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Variable-width LZW as stored in compressed PAK entries.
namespace voidhaul::lzw {

inline constexpr std::uint32_t kClearCode = 256;
inline constexpr std::uint32_t kEndOfBlockCode = 257;
inline constexpr std::uint32_t kMaxDictionary = 4096;

// Decodes a stream (without the 4-byte field that precedes it in a PAK entry). Tolerant:
// unresolvable codes are skipped, an end-of-block restarts, and decoding stops at the end of
// the input or once the output is longer than `limit`, which the last string appended may
// pass by its own length. Never throws for bad data.
std::vector<std::uint8_t> decode(const std::uint8_t* data, std::size_t length, std::uint64_t limit);

}  // namespace voidhaul::lzw
