#pragma once

#include <cstdint>

namespace voidhaul::screens {

// What an MFD shows. The numbers are fixed: the cockpit data's page tags and the page tests
// use them.
enum class MfdPage : std::int32_t {
    none = 0,
    damage_report = 1,
    destination = 2,
    target = 3,
    communications = 4,
    comm_video = 5,
    cargo = 6,
    view_object = 7,
    weapons = 8,
    not_available = 9,  // a title and the reason the last key could not act
    shields = 10,       // generic-HUD cockpits only
};

}  // namespace voidhaul::screens
