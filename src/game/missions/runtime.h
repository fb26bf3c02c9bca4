#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

struct MissionRuntimeEvent {};
struct MissionWorldView {};
struct SceneWorld {};

// Who owns scene groups of the system: the system itself (first, when it has any) or a
// mission; each zone flag marks a zone of the system the owner's groups use.
struct SceneOwner {
    bool system_owner = false;
    std::vector<std::uint8_t> zone_flags;
};

struct SceneGroupRuntime {
    std::vector<SceneOwner> owners;

    // Activates each owner's initial groups for a new flight.
    void start_flight(const SceneWorld& world);
    // Advances the groups one frame.
    void tick(const SceneWorld& world);
};

struct MissionRuntime {
    std::array<MissionSlot, 4> slots;

    // Advances the active missions one frame; the events that happened, in order.
    std::vector<MissionRuntimeEvent> tick(const MissionWorldView& world, SceneGroupRuntime& scene_groups);
};
// The base interior the pilot is visiting.
struct InteriorVisit {
    bool active = false;
};
struct HiredPilot;
struct ShipLoadout;
// How owned ships enter the flight world: puts the pilot's ship beside the player and
// answers its object number, or none when it cannot be taken out.
struct OwnedShipWorld {
    std::function<std::optional<std::uint32_t>(const HiredPilot&, const ShipLoadout&)> launch_ship;
};

}  // namespace voidhaul::game
