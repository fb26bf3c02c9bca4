#include "formats/missions/misntext_universe.h"

#include <algorithm>

namespace voidhaul::misntext {

namespace {

bool holds(const std::vector<mission::JumpInfo>& list, std::uint8_t a, std::uint8_t b) {
    return std::any_of(list.begin(), list.end(), [&](const mission::JumpInfo& j) {
        return (j.system_a == a && j.system_b == b) || (j.system_a == b && j.system_b == a);
    });
}

}  // namespace

std::vector<SystemLink> generator_link_table(const std::vector<sectors::System>& systems,
                                             const std::vector<mission::JumpInfo>* skipped) {
    std::vector<SystemLink> links;
    for (const sectors::System& system : systems) {
        const auto s = static_cast<std::uint8_t>(system.index);
        for (const sectors::SphrRecord& sphere : system.spheres) {
            if (sphere.nav_number == 255 || sphere.nav_kind != 2) continue;
            const std::uint8_t t = sphere.nav_object;
            if (skipped != nullptr && holds(*skipped, s, t)) continue;
            const bool known = std::any_of(links.begin(), links.end(), [&](const SystemLink& l) {
                return (l.first == s && l.second == t) || (l.first == t && l.second == s);
            });
            if (!known) links.emplace_back(s, t);
        }
    }
    return links;
}

sectors::JumpDistances generator_jump_distances(const std::vector<sectors::System>& systems,
                                                const std::vector<mission::JumpInfo>* skipped) {
    const std::size_t n = std::min(systems.size(), sectors::kMaxJumpSystems);
    std::vector<std::vector<std::size_t>> adjacent(n);
    for (const SystemLink& l : generator_link_table(systems, skipped)) {
        if (l.first >= n || l.second >= n) continue;
        adjacent[l.first].push_back(l.second);
        adjacent[l.second].push_back(l.first);
    }
    return sectors::jump_distances_over(adjacent);
}

std::vector<sectors::NavPoint> generator_nav_points(const MissionUniverse& universe, std::uint8_t system) {
    if (system >= universe.system_count()) return {};
    std::vector<sectors::NavPoint> points = sectors::nav_points((*universe.systems)[system]);
    if (!points.empty() || universe.nav_anchors == nullptr) return points;
    for (const NavAnchor& a : *universe.nav_anchors) {
        if (a.system != system) continue;
        sectors::NavPoint p;
        p.nav_number = a.nav;
        p.body_sphere = a.claim;
        p.nav_kind = a.hosts_base ? 1 : 0;
        p.nav_object = a.hosts_base ? a.base : 0;
        points.push_back(p);
    }
    std::stable_sort(points.begin(), points.end(), [](const sectors::NavPoint& a, const sectors::NavPoint& b) {
        return a.nav_number < b.nav_number;
    });
    return points;
}

const NavAnchor* find_nav_anchor(const MissionUniverse& universe, std::uint8_t system, std::uint8_t nav) {
    if (universe.nav_anchors == nullptr) return nullptr;
    for (const NavAnchor& a : *universe.nav_anchors) {
        if (a.system == system && a.nav == nav) return &a;
    }
    return nullptr;
}

}  // namespace voidhaul::misntext
