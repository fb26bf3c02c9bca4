#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/missions/misntext_category.h"

// MISNTEXT.IFF: the texts of the random missions, per category a summary and the board texts,
// with the enemy faction names and the client names that fill their $-tokens.
namespace voidhaul::misntext {

struct MisnTextEntry {
    std::string summary;
    std::vector<std::string> copies;

    bool operator==(const MisnTextEntry&) const = default;
};

struct MisnTextCatalog {
    std::vector<std::string> enemies;
    std::vector<std::string> clients;
    std::array<MisnTextEntry, kCategoryCount> entries;  // by Category value

    const MisnTextEntry& entry(Category c) const { return entries[static_cast<std::uint32_t>(c) % kCategoryCount]; }
    bool operator==(const MisnTextCatalog&) const = default;
};

// Throws std::runtime_error "MISNTEXT.IFF: no top-level FORM MISN" when the first chunk is
// not a FORM MISN. A malformed chunk ends the walk with what was read before it kept.
MisnTextCatalog parse_misntext(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::misntext
