#include "sim/world/player_factions.h"

#include <array>

namespace voidhaul::sim {

int tally_index_of_faction(std::uint8_t faction) {
    static constexpr std::array<int, 10> kTallyOf{-1, 2, 3, 4, 5, 8, 0, 1, 6, 7};
    return faction < kTallyOf.size() ? kTallyOf[faction] : -1;
}

}  // namespace voidhaul::sim
