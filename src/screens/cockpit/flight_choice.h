#pragma once

#include <cstdint>

namespace voidhaul::screens {

// Which cockpit slot the flight shows: the hull's own, its generic-HUD twin or, for the
// third-person view, its chase twin.
struct FlightCockpitChoice {
    std::uint64_t own_slot = 0;
    std::int64_t generic_twin_slot = -1;  // -1 none
    bool generic_hud_on = false;
    std::int64_t chase_twin_slot = -1;  // -1 none
    bool operator==(const FlightCockpitChoice&) const = default;
};

}  // namespace voidhaul::screens
