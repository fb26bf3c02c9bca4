#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/bases/comm_binding.h"
#include "screens/flight/state.h"
#include "sim/comms/data.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/world/flight_world.h"

// Everything between the player and the bases of the system, once a frame after the world
// tick: bases lost with their host ship, docking refusals, the nearest open base, the bases'
// comm ticks, landing requests made over the comm channel, reply lines and the automatic
// landing. Main thread.
namespace voidhaul::screens {

struct BaseCommsRefs {
    const sim::comms::CommData* comm_data = nullptr;        // none: the bases say nothing
    const std::vector<sectors::System>* systems = nullptr;  // indexed by the current system
};

inline constexpr float kLandingZoneRange = 3500.0f;   // lands by itself, without hailing
inline constexpr float kHailAcceptRange = 2000.0f;    // a base that accepts lands the ship
inline constexpr float kClearedLandingRange = 1000.0f;
inline constexpr float kBaseCommRange = 5000.0f;
inline constexpr float kReplyRetrySeconds = 1.0f;

// Comm events of the base comm data.
inline constexpr std::uint16_t kBaseOwnLine = 5;
inline constexpr std::uint16_t kBaseRefusalLine = 7;
inline constexpr std::uint16_t kLandingRequestLine = 10;

// The frame's automatic-landing decision: true when the player lands now.
bool flight_base_comms_step(FlightState& state, sim::World& world, const BaseCommsRefs& refs, float dt);

// The body's line for the event onto the comm channel; `own_clips` lets a binding's voice speak
// it. False when nothing resolved or the busy channel refused it.
bool offer_base_line(FlightState& state, const sim::comms::CommData* data, sim::NavigableBody& body,
                     const game::BaseCommBinding* binding, std::uint16_t event, bool own_clips);

// Gives an NPC ship's line the pilot presentation of the mods; empty when the flight has
// none or the line stays as it is.
using NpcLinePresenter =
    std::function<std::optional<sim::comms::CommLine>(const sim::NpcShip&, const sim::comms::CommLine&)>;
// A line the NPC AI wants said; false when the busy channel refused it.
bool offer_npc_line(FlightState& state, const sim::World& world, std::uint32_t speaker,
                    const sim::comms::CommLine& line, const NpcLinePresenter& present);
// The damage tier of the player's armour, for the AI's comm lines.
std::uint8_t flight_player_armour_tier(const FlightState& state);

}  // namespace voidhaul::screens
