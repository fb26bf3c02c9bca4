#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/universe/nav_route.h"

namespace voidhaul::universe {
struct UniverseData;
}

namespace voidhaul::game {

// The search behind plan_route, over arrays indexed by node number and kept between calls.
// A graph gives:
//   std::size_t node_count() const;
//   std::uint32_t handle(std::uint32_t node) const;
//   std::int64_t node_of(std::uint32_t handle) const;  // -1: not in the graph
//   template <class F> void for_each_neighbour(std::uint32_t node, F f) const;
//       // f(node) for each usable neighbour, ascending by handle, until f returns false
//
// The route has the fewest jumps; among those the fewest systems that `prefer` rejects;
// among those the smallest list of handles, compared element by element. The queue holds
// each layer in that list order (a system's children follow its place, each system's
// neighbours ascending), so the first parent met is the one with the smaller list and only
// a strictly lower cost takes a system over. Without `prefer` every cost is equal and the
// first discovery is final: a plain breadth-first search that stops at the destination.
class RouteSearch {
public:
    // True and the route's handles in path(), start first; false when there is none.
    template <typename Graph>
    bool run(const Graph& graph, std::uint32_t start, std::uint32_t destination, const RoutePolicy& policy);
    const std::vector<std::uint32_t>& path() const { return path_; }

private:
    struct Node {
        std::uint32_t seen = 0;     // search number that reached the node
        std::uint32_t avoided = 0;  // search number that avoids it
        std::int32_t parent = -1;
        std::int32_t depth = 0;
        std::int32_t cost = 0;
        std::int32_t penalty = 0;
    };

    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // Starts a search over `node_count` nodes: a new search number instead of clearing.
    void begin(std::size_t node_count);
    bool seen(std::uint32_t n) const { return nodes_[n].seen == stamp_; }
    bool avoided(std::uint32_t n) const { return nodes_[n].avoided == stamp_; }
    // Marks n reached from `parent` (kNone for the start), one layer further at its cost.
    void reach(std::uint32_t n, std::uint32_t parent);
    template <typename Graph>
    bool layered(const Graph& graph, std::uint32_t destination, const RoutePolicy& policy);

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> queue_;
    std::vector<std::uint32_t> path_;
    std::uint32_t stamp_ = 0;
};

// The usable links of a universe's star map as neighbour arrays: a linked system counts when
// it is in the map and links back; nodes are positions in the system list.
struct MapRouteGraph {
    std::vector<std::uint32_t> handles;     // by node: the system id
    std::vector<std::uint32_t> first;       // by node: where its neighbours start; one more entry
    std::vector<std::uint32_t> neighbours;  // node numbers, each node's ascending by handle
    std::vector<std::int32_t> node_at;      // by handle: the node, -1 for none

    std::size_t node_count() const { return handles.size(); }
    std::uint32_t handle(std::uint32_t node) const { return handles[node]; }
    std::int64_t node_of(std::uint32_t handle) const { return handle < node_at.size() ? node_at[handle] : -1; }
    template <typename F>
    void for_each_neighbour(std::uint32_t node, F f) const {
        for (std::uint32_t i = first[node]; i < first[node + 1]; ++i) {
            if (!f(neighbours[i])) return;
        }
    }
};
MapRouteGraph map_route_graph(const universe::UniverseData& universe);

template <typename Graph>
bool RouteSearch::run(const Graph& graph, std::uint32_t start, std::uint32_t destination, const RoutePolicy& policy) {
    path_.clear();
    const std::int64_t from = graph.node_of(start);
    const std::int64_t to = graph.node_of(destination);
    if (from < 0 || to < 0) return false;
    if (start == destination) {
        path_.push_back(destination);
        return true;
    }
    if (std::find(policy.avoid.begin(), policy.avoid.end(), destination) != policy.avoid.end()) return false;

    begin(graph.node_count());
    for (const std::uint32_t h : policy.avoid) {
        if (const std::int64_t n = graph.node_of(h); n >= 0) nodes_[static_cast<std::size_t>(n)].avoided = stamp_;
    }
    const auto target = static_cast<std::uint32_t>(to);
    reach(static_cast<std::uint32_t>(from), kNone);
    queue_.push_back(static_cast<std::uint32_t>(from));

    if (policy.prefer) {
        if (!layered(graph, target, policy)) return false;
    } else {
        bool found = false;
        for (std::size_t head = 0; head < queue_.size() && !found; ++head) {
            const std::uint32_t s = queue_[head];
            graph.for_each_neighbour(s, [&](std::uint32_t n) {
                if (seen(n) || avoided(n)) return true;
                reach(n, s);
                queue_.push_back(n);
                found = n == target;
                return !found;
            });
        }
        if (!found) return false;
    }

    for (std::int32_t at = static_cast<std::int32_t>(target); at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent) {
        path_.push_back(graph.handle(static_cast<std::uint32_t>(at)));
    }
    std::reverse(path_.begin(), path_.end());
    return true;
}

inline void RouteSearch::reach(std::uint32_t n, std::uint32_t parent) {
    Node& node = nodes_[n];
    node.seen = stamp_;
    node.penalty = 0;
    if (parent == kNone) {
        node.parent = -1;
        node.depth = 0;
        node.cost = 0;
        return;
    }
    node.parent = static_cast<std::int32_t>(parent);
    node.depth = nodes_[parent].depth + 1;
    node.cost = nodes_[parent].cost;
}

// Layer by layer. Systems are queued as they are first reached, which is list order unless
// a later parent takes one over with a lower cost; then the layer is queued again, parent
// by parent. Once the destination is reached only its own parent is still open.
template <typename Graph>
bool RouteSearch::layered(const Graph& graph, std::uint32_t destination, const RoutePolicy& policy) {
    std::size_t layer_begin = 0;
    while (true) {
        const std::size_t layer_end = queue_.size();
        if (layer_begin == layer_end) return false;
        bool taken_over = false;
        for (std::size_t i = layer_begin; i < layer_end; ++i) {
            const std::uint32_t s = queue_[i];
            const Node& from = nodes_[s];
            graph.for_each_neighbour(s, [&](std::uint32_t n) {
                Node& node = nodes_[n];
                if (!seen(n)) {
                    if (avoided(n) || seen(destination)) return true;
                    reach(n, s);
                    node.penalty = policy.prefer(graph.handle(n)) ? 0 : 1;
                    node.cost = from.cost + node.penalty;
                    queue_.push_back(n);
                } else if (node.depth == from.depth + 1 && from.cost + node.penalty < node.cost) {
                    node.cost = from.cost + node.penalty;
                    node.parent = static_cast<std::int32_t>(s);
                    taken_over = true;
                }
                return true;
            });
        }
        if (seen(destination)) return true;
        if (taken_over) {
            queue_.resize(layer_end);
            for (std::size_t i = layer_begin; i < layer_end; ++i) {
                const std::uint32_t s = queue_[i];
                graph.for_each_neighbour(s, [&](std::uint32_t n) {
                    const Node& node = nodes_[n];
                    if (seen(n) && node.parent == static_cast<std::int32_t>(s) && node.depth == nodes_[s].depth + 1) {
                        queue_.push_back(n);
                    }
                    return true;
                });
            }
        }
        layer_begin = layer_end;
    }
}

}  // namespace voidhaul::game
