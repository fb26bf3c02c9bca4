#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "sim/values/vector3.h"

// Where things stand in a stock star system, and how far an autopilot run carries a ship.
// Client and server call the same functions, so both agree on every position.
namespace voidhaul::game {

inline constexpr float kAutopilotNearRange = 11700.0f;
inline constexpr float kAutopilotStandoff = 11699.0f;
inline constexpr std::int32_t kLaunchHeight = 7000;
inline constexpr float kDropOutDefaultStep = 100.0f;
inline constexpr float kDropOutMaxSamples = 100000.0f;
// A line or offset this long or shorter has no direction.
inline constexpr float kMinimumLength = 0.001f;

enum DropOutZoneKind : std::int32_t { target_zone = 0, other_zone = 1, asteroid_zone = 2 };

struct AutopilotArrival {
    sim::Vector3 point;
    sim::Vector3 facing;
};

struct AutopilotDropOut {
    sim::Vector3 point;
    std::int32_t zone_kind = target_zone;
    const sectors::SphrRecord* zone = nullptr;  // into the system's sphere list
};

struct AutopilotRunEnd {
    sim::Vector3 point;
    sim::Vector3 facing;
    std::int32_t zone_kind = target_zone;
    bool at_zone_edge = false;
    const sectors::SphrRecord* zone = nullptr;
};

struct JumpConnection {
    std::int32_t nav = 0;  // jump sphere number + 1
    std::uint8_t destination = 0;
    sim::Vector3 position;
};

using BaseSystemMap = std::unordered_map<std::uint8_t, std::uint8_t>;

std::optional<std::uint8_t> sector_index_for_base(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                  const std::vector<sectors::System>& systems);
std::optional<sim::Vector3> base_world_position(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                const std::vector<sectors::System>& systems);
std::optional<sim::Vector3> launch_position_for_base(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                     const std::vector<sectors::System>& systems);
// The expansion's own base is 59 in every table; its star map calls it 60.
void normalize_system_base_ids(std::vector<sectors::System>& systems, bool expansion);
std::optional<sim::Vector3> base_record_position(const sectors::System& system, std::uint8_t base_code);
// `placed` holds one flag per base record; records past its end count as placed.
std::optional<std::uint8_t> nearest_placed_base_code(const sectors::System& system, const std::vector<bool>& placed,
                                                     const sim::Vector3& position);
std::optional<sim::Vector3> nav_point_world_position(const sectors::System& system, std::int32_t nav);

bool autopilot_distance_allows(const sim::Vector3& start, const sim::Vector3& target);
std::optional<AutopilotArrival> autopilot_arrival(const sim::Vector3& start, const sim::Vector3& target);
std::optional<AutopilotDropOut> autopilot_drop_out_point(const sectors::System* system, const sim::Vector3& start,
                                                         const sim::Vector3& target, float step);
std::optional<AutopilotRunEnd> autopilot_run_end(const sectors::System* system, const sim::Vector3& start,
                                                 const sim::Vector3& target, float step);
bool autopilot_navpoint_near(const sectors::System* system, const sim::Vector3& ship, const sim::Vector3& target);

std::optional<JumpConnection> jump_connection_for_nav(const sectors::System& system, std::int32_t nav,
                                                      const sectors::RouteLocks& locks);
std::optional<JumpConnection> nearest_jump_connection(const sectors::System& system, const sim::Vector3& position,
                                                      const sectors::RouteLocks& locks, float* distance = nullptr);

// The zone test of the stock readers: one measure for every zone.
using sectors::inside_zone;

// Asteroid-field zones by the sphere test.
std::optional<std::uint64_t> asteroid_field_zone_index(const sectors::System& system, const sim::Vector3& point);
bool inside_asteroid_field(const sectors::System& system, const sim::Vector3& point);
bool asteroid_hazard_near(const sectors::System* system, const sim::Vector3& point);

}  // namespace voidhaul::game
