#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "formats/tables/sectors_queries.h"
#include "sim/values/vector3.h"

// Jump routes over the registry's links: fewest jumps, then fewest systems the policy does
// not prefer, then the smallest list of handles. A link counts only when its destination has
// a flight record and a live jump back, so one-way and broken links are never taken.
namespace voidhaul::game {

class JumpRegistry;

struct RouteLeg {
    std::uint32_t system = 0;
    std::int32_t jump_nav = -1;  // -1 at the destination or when no jump was found
};

struct PlannedRoute {
    std::vector<RouteLeg> legs;
    std::optional<std::int32_t> destination_nav;  // the caller's; every update keeps it
};

struct RoutePolicy {
    std::function<bool(std::uint32_t)> prefer;  // false: entering the system costs one
    std::vector<std::uint32_t> avoid;
    std::optional<sim::Vector3> start_position;
};

enum RouteUpdateKind : std::int32_t { continued = 0, arrived = 1, replanned = 2, lost = 3 };

struct RouteUpdate {
    std::int32_t kind = lost;
    std::optional<PlannedRoute> route;
    std::optional<std::int32_t> next_nav;
    std::int32_t jumps_left = 0;
};

std::optional<PlannedRoute> plan_route(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                       std::uint32_t start, std::uint32_t destination, const RoutePolicy& policy);
RouteUpdate route_on_system_entry(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                  const PlannedRoute& route, std::uint32_t entered, const RoutePolicy& policy);
std::vector<std::uint32_t> route_neighbours(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                            std::uint32_t system, const std::vector<std::uint32_t>& avoid);
std::optional<std::int32_t> route_jump_toward(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                              std::uint32_t from, std::uint32_t to,
                                              const std::optional<sim::Vector3>& position);
std::optional<std::size_t> route_leg_index(const PlannedRoute& route, std::uint32_t system);
RouteUpdate route_arrived(std::optional<std::int32_t> nav);

}  // namespace voidhaul::game
