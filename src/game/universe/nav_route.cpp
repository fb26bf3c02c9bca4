#include "game/universe/nav_route.h"

#include <algorithm>
#include <memory>

#include "game/universe/jump_registry.h"
#include "game/universe/route_search.h"

namespace voidhaul::game {

namespace {

// The jump point nearest the ship's position; on equal distance (or without a position) the
// smaller nav number.
struct NearestJump {
    std::optional<std::int32_t> nav;
    float distance = 0.0f;

    void consider(const sim::Vector3& at, std::int32_t number, const std::optional<sim::Vector3>& position) {
        const float d = position ? sim::distance(at, *position) : 0.0f;
        if (!nav || d < distance || (d == distance && number < *nav)) {
            nav = number;
            distance = d;
        }
    }
};

// The registry's answers for systems without a record (map-only systems), which the
// gathered links do not hold: no route passes there, but the questions stay answerable.
bool links_back(const JumpRegistry& registry, const sectors::RouteLocks& locks, std::uint32_t from, std::uint32_t to) {
    return registry.real_system(to) != nullptr && registry.arrival(to, from, locks).has_value();
}

std::vector<std::uint32_t> queried_neighbours(const JumpRegistry& registry, const sectors::RouteLocks& locks,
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

std::optional<std::int32_t> queried_jump_toward(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                                std::uint32_t from, std::uint32_t to,
                                                const std::optional<sim::Vector3>& position) {
    if (!links_back(registry, locks, from, to)) return std::nullopt;
    NearestJump best;
    for (const RegistryJumpPoint& jump : registry.jump_points(from, locks)) {
        if (jump.to == to) best.consider(jump.position, jump.nav, position);
    }
    return best.nav;
}

// The gathered links under one set of locks, as the route search's graph (node = handle).
// The open-universe test is asked at most once per question, the first time a jump needs it.
class LiveLinks {
public:
    LiveLinks(const JumpRegistry& registry, const JumpLinks& links, const sectors::RouteLocks& locks)
        : registry_(registry), links_(links), locks_(locks) {}

    bool has(std::uint32_t system) const { return system < JumpLinks::kSystems && links_.records[system] != nullptr; }

    std::size_t node_count() const { return JumpLinks::kSystems; }
    std::uint32_t handle(std::uint32_t node) const { return node; }
    std::int64_t node_of(std::uint32_t handle) const { return has(handle) ? handle : -1; }
    template <typename F>
    void for_each_neighbour(std::uint32_t system, F f) const {
        for (const JumpLinks::Link& link : links_.links_of(system)) {
            if (usable(system, link) && !f(link.to)) return;
        }
    }

    // As jump_points lists it under the locks.
    bool listed(std::uint32_t system, const JumpLinks::Point& p) const {
        switch (p.kind) {
            case JumpLinks::optional_jump: return open(system, p.to);
            case JumpLinks::open_universe_jump: return open_universe();
            default: return true;
        }
    }

    // A live way out and a way back, as route_neighbours asks it.
    bool usable(std::uint32_t system, const JumpLinks::Link& link) const {
        const bool out = (link.out & JumpLinks::kAlways) != 0 ||
                         ((link.out & JumpLinks::kOptional) != 0 && open(system, link.to)) ||
                         ((link.out & JumpLinks::kOpenUniverse) != 0 && open_universe());
        return out && links_back(system, link);
    }

    bool links_back(std::uint32_t system, const JumpLinks::Link& link) const {
        return (link.back & JumpLinks::kAlways) != 0 || ((link.back & JumpLinks::kOptional) != 0 && open(link.to, system));
    }

    const JumpLinks::Link* link(std::uint32_t from, std::uint32_t to) const {
        const auto list = links_.links_of(from);
        const auto at = std::lower_bound(list.begin(), list.end(), to,
                                         [](const JumpLinks::Link& l, std::uint32_t h) { return l.to < h; });
        return at != list.end() && at->to == to ? &*at : nullptr;
    }

    // As arrival answers it: the first stock jump point listed under the locks, or any added
    // one, of `system` toward `from`.
    std::optional<sim::Vector3> arrival(std::uint32_t system, std::uint32_t from) const {
        if (!has(system) || !links_.arrivals[system]) return std::nullopt;
        for (const JumpLinks::Point& p : links_.points_of(system)) {
            if (p.to != from) continue;
            if (p.kind != JumpLinks::optional_jump || open(system, from)) return p.position;
        }
        return std::nullopt;
    }

    std::optional<std::int32_t> jump_toward(std::uint32_t from, std::uint32_t to,
                                            const std::optional<sim::Vector3>& position) const {
        const JumpLinks::Link* l = link(from, to);
        if (l == nullptr || !links_back(from, *l)) return std::nullopt;
        NearestJump best;
        for (const JumpLinks::Point& p : links_.points_of(from)) {
            if (p.to == to && listed(from, p)) best.consider(p.position, p.nav, position);
        }
        return best.nav;
    }

private:
    bool open(std::uint32_t from, std::uint32_t to) const {
        sectors::JumpRecord jump;
        jump.destination = static_cast<std::uint8_t>(to);
        return sectors::optional_jump_open(*links_.records[from], jump, locks_);
    }
    bool open_universe() const {
        if (open_universe_ < 0) open_universe_ = registry_.extensions_in_effect() ? 1 : 0;
        return open_universe_ == 1;
    }

    const JumpRegistry& registry_;
    const JumpLinks& links_;
    const sectors::RouteLocks& locks_;
    mutable int open_universe_ = -1;  // not asked yet
};

// Each thread keeps its search's arrays between plans; a plan started from inside another
// (a `prefer` test that plans) uses arrays of its own.
thread_local RouteSearch t_search;
thread_local bool t_search_busy = false;

class SearchArrays {
public:
    SearchArrays() : nested_(t_search_busy) { t_search_busy = true; }
    ~SearchArrays() { t_search_busy = nested_; }
    SearchArrays(const SearchArrays&) = delete;
    SearchArrays& operator=(const SearchArrays&) = delete;
    RouteSearch& get() { return nested_ ? own_ : t_search; }

private:
    bool nested_;
    RouteSearch own_;
};

}  // namespace

std::vector<std::uint32_t> route_neighbours(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                            std::uint32_t system, const std::vector<std::uint32_t>& avoid) {
    const std::shared_ptr<const JumpLinks> links = registry.jump_links();
    const LiveLinks live(registry, *links, locks);
    if (!live.has(system)) return queried_neighbours(registry, locks, system, avoid);
    std::vector<std::uint32_t> out;
    live.for_each_neighbour(system, [&](std::uint32_t n) {
        if (std::find(avoid.begin(), avoid.end(), n) == avoid.end()) out.push_back(n);
        return true;
    });
    return out;
}

std::optional<std::int32_t> route_jump_toward(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                              std::uint32_t from, std::uint32_t to,
                                              const std::optional<sim::Vector3>& position) {
    const std::shared_ptr<const JumpLinks> links = registry.jump_links();
    const LiveLinks live(registry, *links, locks);
    if (!live.has(from)) return queried_jump_toward(registry, locks, from, to, position);
    return live.jump_toward(from, to, position);
}

std::optional<PlannedRoute> plan_route(const JumpRegistry& registry, const sectors::RouteLocks& locks,
                                       std::uint32_t start, std::uint32_t destination, const RoutePolicy& policy) {
    if (registry.real_system(start) == nullptr || registry.real_system(destination) == nullptr) return std::nullopt;
    const std::shared_ptr<const JumpLinks> links = registry.jump_links();
    const LiveLinks live(registry, *links, locks);

    SearchArrays arrays;
    RouteSearch& search = arrays.get();
    if (!search.run(live, start, destination, policy)) return std::nullopt;

    const std::vector<std::uint32_t>& path = search.path();
    PlannedRoute route;
    route.legs.resize(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        RouteLeg& leg = route.legs[i];
        leg.system = path[i];
        if (i + 1 < path.size()) {
            const std::optional<sim::Vector3> from_position =
                i == 0 ? policy.start_position : live.arrival(path[i], path[i - 1]);
            leg.jump_nav = live.jump_toward(path[i], path[i + 1], from_position).value_or(-1);
        }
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
