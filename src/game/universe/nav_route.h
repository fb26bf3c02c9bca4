#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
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

namespace detail {

// The layered search behind plan_route, over any graph: `neighbours(handle)` gives the
// usable neighbours in ascending order. Returns the systems from start to destination.
// Each layer ranks its systems by their path, so a candidate's path is compared through its
// predecessor's rank instead of element by element: the same order, without the copies.
template <typename Neighbours>
std::optional<std::vector<std::uint32_t>> search_route(std::uint32_t start, std::uint32_t destination,
                                                       const RoutePolicy& policy, Neighbours&& neighbours) {
    if (start == destination) return std::vector<std::uint32_t>{destination};
    if (std::find(policy.avoid.begin(), policy.avoid.end(), destination) != policy.avoid.end()) return std::nullopt;

    struct Node {
        std::uint32_t handle = 0;
        std::int32_t cost = 0;
        std::int32_t parent = -1;
        std::int32_t rank = 0;  // place in its layer by path
    };
    std::vector<Node> nodes{{start, 0, -1, 0}};
    std::unordered_map<std::uint32_t, std::int32_t> best{{start, 0}};
    std::vector<std::int32_t> frontier{0};  // ascending handle

    while (best.find(destination) == best.end()) {
        std::unordered_map<std::uint32_t, std::int32_t> layer_at;
        std::vector<Node> layer;
        for (const std::int32_t s : frontier) {
            const Node from = nodes[static_cast<std::size_t>(s)];
            for (const std::uint32_t n : neighbours(from.handle)) {
                if (best.find(n) != best.end()) continue;
                const std::int32_t cost = from.cost + (policy.prefer && !policy.prefer(n) ? 1 : 0);
                auto [at, inserted] = layer_at.try_emplace(n, static_cast<std::int32_t>(layer.size()));
                if (inserted) {
                    layer.push_back({n, cost, s, 0});
                    continue;
                }
                Node& held = layer[static_cast<std::size_t>(at->second)];
                const std::int32_t held_rank = nodes[static_cast<std::size_t>(held.parent)].rank;
                if (cost < held.cost || (cost == held.cost && from.rank < held_rank)) {
                    held.cost = cost;
                    held.parent = s;
                }
            }
        }
        if (layer.empty()) return std::nullopt;

        std::vector<std::size_t> by_path(layer.size());
        for (std::size_t i = 0; i < by_path.size(); ++i) by_path[i] = i;
        std::sort(by_path.begin(), by_path.end(), [&](std::size_t a, std::size_t b) {
            const std::int32_t ra = nodes[static_cast<std::size_t>(layer[a].parent)].rank;
            const std::int32_t rb = nodes[static_cast<std::size_t>(layer[b].parent)].rank;
            return ra != rb ? ra < rb : layer[a].handle < layer[b].handle;
        });
        for (std::size_t r = 0; r < by_path.size(); ++r) layer[by_path[r]].rank = static_cast<std::int32_t>(r);

        std::sort(layer.begin(), layer.end(), [](const Node& a, const Node& b) { return a.handle < b.handle; });
        frontier.clear();
        for (const Node& node : layer) {
            const auto index = static_cast<std::int32_t>(nodes.size());
            nodes.push_back(node);
            best.emplace(node.handle, index);
            frontier.push_back(index);
        }
    }

    std::vector<std::uint32_t> systems;
    for (std::int32_t at = best.at(destination); at >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
        systems.push_back(nodes[static_cast<std::size_t>(at)].handle);
    }
    std::reverse(systems.begin(), systems.end());
    return systems;
}

}  // namespace detail

}  // namespace voidhaul::game
