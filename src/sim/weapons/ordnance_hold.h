#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace voidhaul::guns {

// The ordnance a ship carries: the five stock rounds by hold slot (the rows of
// kStockOrdnance: torpedo, dumbfire, heat seeker, image recognition, friend or foe) and the
// weapons-mod rounds (ids 128-254), one entry a type in the order first added.
struct OrdnanceHold {
    struct Entry {
        std::uint8_t id = 0;
        std::int32_t count = 0;

        bool operator==(const Entry&) const = default;
    };

    std::array<std::int32_t, 5> counts{};
    std::vector<Entry> mod_rounds;

    // The five stock entries in slot order (ids 1, 4, 2, 5, 3), zero counts included, then
    // a copy of the mod rounds.
    std::vector<Entry> entries() const;

    bool operator==(const OrdnanceHold&) const = default;
};

// The ordnance ids a ship carries, one bit an id.
using OrdnanceSet = std::bitset<256>;

}  // namespace voidhaul::guns
