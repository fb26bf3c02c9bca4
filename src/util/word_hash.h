#pragma once

#include <cstdint>
#include <initializer_list>

namespace voidhaul {

// FNV-1a over the little-endian bytes of the words, then the 32-bit Murmur3 finaliser: a
// cheap, stable hash of a few numbers for rolls that must repeat on every machine.
inline std::uint32_t hash_words(std::initializer_list<std::uint32_t> words) {
    std::uint32_t h = 2166136261u;
    for (const std::uint32_t word : words) {
        for (int byte = 0; byte < 4; ++byte) {
            h ^= (word >> (8 * byte)) & 0xFFu;
            h *= 16777619u;
        }
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

}  // namespace voidhaul
