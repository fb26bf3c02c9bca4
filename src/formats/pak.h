#pragma once

#include <cstdint>
#include <span>
#include <vector>

// PAK containers: a table of 24-bit offsets, then the entries' data; an entry is stored,
// LZW-compressed, or itself a whole PAK container.
namespace voidhaul::pak {

inline constexpr std::uint8_t kTypeLzw = 0x20;
inline constexpr std::uint8_t kTypePkware = 0x60;
// Largest decoded LZW entry.
inline constexpr std::uint64_t kMaxEntryOutput = 16 * 1024 * 1024;
// Deepest index path that is still descended into.
inline constexpr std::size_t kMaxPathDepth = 16;
// Budget of one walk: bytes read and decoded at every level plus kWalkEntryCharge per entry.
// Entries may share data and nested containers may point back at themselves, so a few
// kilobytes could otherwise expand without end; a walk that passes it yields no leaves.
inline constexpr std::uint64_t kMaxWalkOutput = 256ull * 1024 * 1024;
// What one entry costs beyond its bytes (table entry, path, leaf, decoder set-up): millions of
// tiny entries must spend the budget as surely as a few large ones.
inline constexpr std::uint64_t kWalkEntryCharge = 4096;

struct Entry {
    std::uint32_t index = 0;   // position in its table, from 0
    std::uint32_t offset = 0;  // 24-bit absolute offset
    std::uint8_t type = 0;     // type byte
    std::uint32_t size = 0;    // stored length
};

struct Leaf {
    std::vector<std::int32_t> path;  // caller's prefix, then one entry index per level
    std::vector<std::uint8_t> bytes;
};

// Reads the table. Throws std::out_of_range for a malformed table.
std::vector<Entry> parse(std::span<const std::uint8_t> container);

// One entry's decoded bytes. Throws std::out_of_range when the entry lies outside the
// container or decodes to more than kMaxEntryOutput, std::runtime_error for the PKWare type.
std::vector<std::uint8_t> extract(std::span<const std::uint8_t> container, const Entry& entry);

// Every leaf of the container and the containers nested in it, depth first in table order.
// Never throws for bad data: a top-level table that cannot be read gives no leaves.
std::vector<Leaf> walk(std::span<const std::uint8_t> container, const std::vector<std::int32_t>& prefix = {});

}  // namespace voidhaul::pak
