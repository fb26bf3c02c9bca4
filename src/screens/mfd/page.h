#pragma once

#include <cstdint>

namespace voidhaul::screens {

// The kind of an MFD page; the numbers are fixed (the stock page tags, the HUD style names
// and the page tests use them).
enum class MfdPage : std::int32_t {
    kNone = 0,
    kDamageReport = 1,
    kDestination = 2,
    kTarget = 3,
    kCommMenu = 4,
    kIncomingComm = 5,
    kCargo = 6,
    kViewObject = 7,
    kWeapons = 8,
    kNotAvailable = 9,
    kShields = 10,
};

}  // namespace voidhaul::screens
