#include "game/universe/nav_route.h"

#include <cmath>

#include "game/universe/jump_registry.h"

namespace voidhaul::game {

namespace {

bool links_back(const JumpRegistry& registry, const sectors::RouteLocks& locks, std::uint32_t from, std::uint32_t to) {
    return registry.real_system(to) != nullptr && registry.arrival(to, from, locks).has_value();
}

}  // namespace

std::vector<std::uint32_t> route_neighbours(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                            std::uint32_t system, const std::vector<std::uint32_t>& avoid) {
    std::vector<std::uint32_t> out;
    for (const RegistryJumpPoint& jump : registry.jump_points(system, locks)) {
        if (std::find(avoid.begin(), avoid.end(), jump.to) != avoid.end()) continue;
        if (std::find(out.begin(), out.end(), jump.to) != out.end()) continue;
        if (!links_back(registry, locks, system, jump.to)) continue;
        out.push_back(jump.to);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::int32_t> route_jump_toward(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                              std::uint32_t from, std::uint32_t to,
                                              const std::optional<sim::Vector3>& position) {
    if (!links_back(registry, locks, from, to)) return std::nullopt;
    std::optional<std::int32_t> best;
    float best_distance = 0.0f;
    for (const RegistryJumpPoint& jump : registry.jump_points(from, locks)) {
        if (jump.to != to) continue;
        const float d = position ? sim::distance(jump.position, *position) : 0.0f;
        if (!best || d < best_distance || (d == best_distance && jump.nav < *best)) {
            best = jump.nav;
            best_distance = d;
        }
    }
    return best;
}

std::optional<PlannedRoute> plan_route(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                       std::uint32_t start, std::uint32_t destination, const RoutePolicy& policy) {
    if (registry.real_system(start) == nullptr || registry.real_system(destination) == nullptr) return std::nullopt;
    const std::optional<std::vector<std::uint32_t>> systems = detail::search_route(
        start, destination, policy,
        [&](std::uint32_t s) { return route_neighbours(registry, locks, s, policy.avoid); });
    if (!systems) return std::nullopt;

    PlannedRoute route;
    const std::vector<std::uint32_t>& path = *systems;
    for (std::size_t i = 0; i < path.size(); ++i) {
        RouteLeg leg;
        leg.system = path[i];
        if (i + 1 < path.size()) {
            std::optional<sim::Vector3> from_position;
            if (i == 0) {
                from_position = policy.start_position;
            } else if (const std::optional<Arrival> arrival = registry.arrival(path[i], path[i - 1], locks)) {
                from_position = std::get<2>(*arrival);
            }
            leg.jump_nav = route_jump_toward(registry, locks, path[i], path[i + 1], from_position).value_or(-1);
        }
        route.legs.push_back(leg);
    }
    return route;
}

std::optional<std::size_t> route_leg_index(const PlannedRoute& route, std::uint32_t system) {
    for (std::size_t i = 0; i < route.legs.size(); ++i) {
        if (route.legs[i].system == system) return i;
    }
    return std::nullopt;
}

RouteUpdate route_arrived(std::optional<std::int32_t> nav) {
    RouteUpdate update;
    update.kind = arrived;
    update.next_nav = nav;
    return update;
}

RouteUpdate route_on_system_entry(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                  const PlannedRoute& route, std::uint32_t entered, const RoutePolicy& policy) {
    if (route.legs.empty()) return RouteUpdate{};
    if (entered == route.legs.back().system) return route_arrived(route.destination_nav);

    if (const std::optional<std::size_t> i = route_leg_index(route, entered); i && *i + 1 < route.legs.size()) {
        const std::optional<std::int32_t> nav =
            route_jump_toward(registry, locks, entered, route.legs[*i + 1].system, policy.start_position);
        if (nav) {
            RouteUpdate update;
            update.kind = continued;
            update.route = route;
            update.route->legs[*i].jump_nav = *nav;
            update.next_nav = nav;
            update.jumps_left = static_cast<std::int32_t>(route.legs.size() - *i - 1);
            return update;
        }
    }

    std::optional<PlannedRoute> fresh = plan_route(registry, locks, entered, route.legs.back().system, policy);
    if (!fresh) return RouteUpdate{};
    RouteUpdate update;
    update.kind = replanned;
    fresh->destination_nav = route.destination_nav;
    if (fresh->legs.front().jump_nav >= 0) update.next_nav = fresh->legs.front().jump_nav;
    update.jumps_left = static_cast<std::int32_t>(fresh->legs.size()) - 1;
    update.route = std::move(fresh);
    return update;
}

}  // namespace voidhaul::game
