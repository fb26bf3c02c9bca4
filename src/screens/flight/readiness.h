#pragma once

#include <cstdint>
#include <optional>

#include "formats/tables/sectors_queries.h"
#include "game/universe/jump_registry.h"
#include "screens/flight/state.h"
#include "sim/values/vector3.h"
#include "sim/world/flight_world.h"

// Whether a hyperjump or the autopilot may start, and why not: the refusals show on the
// destination MFD page. The checks keep no state. Main thread.
namespace voidhaul::screens {

inline constexpr float kJumpPointReach = 1000.0f;
inline constexpr float kHostileShipReach = 14998.0f;
inline constexpr std::uint64_t kNavNoticeNs = 2'000'000'000;

bool flight_inside_jump_point(const FlightState& state, const sim::World& world, const game::JumpRegistry& jumps,
                              const sectors::RouteLocks& locks);
// A damaged drive rolls once per call; a failed roll refuses silently.
FlightJumpTarget flight_check_jump_ready(FlightState& state, const sim::World& world, const game::JumpRegistry& jumps,
                                        const sectors::RouteLocks& locks, std::uint64_t now_ns);
// `destination` is the nav point selected on the nav map. Always asks for the destination page.
bool flight_check_autopilot_ready(FlightState& state, const sim::World& world,
                                  const std::optional<sim::Vector3>& destination, const sectors::System* system,
                                  std::uint64_t now_ns);
// A live, in-play NPC ship hostile to the player within 14998 units.
bool flight_hostile_ship_near(const sim::World& world, const sim::Vector3& position);
bool flight_asteroid_hazard_near(const FlightState& state, const sectors::System* system,
                                 const sim::Vector3& position);

}  // namespace voidhaul::screens
