#include "game/universe/route_search.h"

#include "game/universe/universe_data.h"

namespace voidhaul::game {

void RouteSearch::begin(std::size_t node_count) {
    if (nodes_.size() < node_count) nodes_.resize(node_count);
    if (++stamp_ == 0) {
        for (Node& node : nodes_) node.seen = node.avoided = 0;
        stamp_ = 1;
    }
    queue_.clear();
}

MapRouteGraph map_route_graph(const universe::UniverseData& universe) {
    MapRouteGraph graph;
    const std::size_t count = universe.systems.size();
    graph.handles.reserve(count);
    for (const universe::UniverseSystem& s : universe.systems) {
        graph.handles.push_back(s.id);
        if (s.id >= graph.node_at.size()) graph.node_at.resize(std::size_t{s.id} + 1, -1);
        graph.node_at[s.id] = static_cast<std::int32_t>(graph.handles.size() - 1);
    }
    graph.first.reserve(count + 1);
    std::vector<std::uint32_t> list;
    for (const universe::UniverseSystem& s : universe.systems) {
        graph.first.push_back(static_cast<std::uint32_t>(graph.neighbours.size()));
        list.clear();
        for (const std::uint16_t to : s.links) {
            const auto at = universe.system_index.find(to);
            if (at == universe.system_index.end()) continue;
            const auto& back = universe.systems[at->second].links;
            if (std::find(back.begin(), back.end(), s.id) != back.end()) list.push_back(to);
        }
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        for (const std::uint32_t to : list) graph.neighbours.push_back(static_cast<std::uint32_t>(graph.node_of(to)));
    }
    graph.first.push_back(static_cast<std::uint32_t>(graph.neighbours.size()));
    return graph;
}

}  // namespace voidhaul::game
