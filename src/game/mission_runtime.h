#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/missions/mission.h"

// The mission runtime of a flight and the records the application passes between the
// mission code and the screens. The runtime itself (scripts, scene groups, comms) arrives
// with its subsystem; these hold what the client reads of it.
namespace voidhaul::game {

// One mission slot: whether it runs, its target records (four bytes each, the fourth a
// flag) and the mission it runs, owned elsewhere (may be null).
struct MissionSlot {
    bool active = false;
    std::vector<std::array<std::uint8_t, 4>> targets;
    const mission::Mission* mission = nullptr;
};

struct MissionRuntime {
    std::array<MissionSlot, 4> slots;
};

struct SceneGroupRuntime {};
struct SceneOwner {};
struct MissionRuntimeEvent {};
struct MissionWorldView {};
struct SceneWorld {};
// The base interior the pilot is visiting.
struct InteriorVisit {
    bool active = false;
};
struct OwnedShipWorld {};

}  // namespace voidhaul::game
