#pragma once

#include "sim/values/vector3.h"

namespace voidhaul::sim {

// The player's autopilot: flies the ship to the destination and stops short of it.
struct AutopilotState {
    bool active = false;
    Vector3 destination;
    bool arrived = false;
};

}  // namespace voidhaul::sim
