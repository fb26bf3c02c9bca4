#pragma once

#include <cstdint>

// Which cockpit art a flight shows: the hull's stock cockpit, a generic HUD, or the cockpit
// of the third-person view.
namespace voidhaul::screens {

struct FlightCockpitChoice {
    std::int32_t cockpit = -1;              // stock cockpit index, -1 none
    std::int32_t generic_hud = -1;          // generic-HUD cockpit index, -1 none
    bool generic_hud_on = false;
    std::int32_t third_person_cockpit = -1;  // -1 none

    bool operator==(const FlightCockpitChoice&) const = default;
};

}  // namespace voidhaul::screens
