#include <algorithm>

#include "game/universe/jump_registry.h"

namespace voidhaul::game {

namespace {

// Which flag a jump point of `kind` gives a link, out of its system or back into it.
std::uint8_t out_flag(JumpLinks::PointKind kind) {
    switch (kind) {
        case JumpLinks::optional_jump: return JumpLinks::kOptional;
        case JumpLinks::open_universe_jump: return JumpLinks::kOpenUniverse;
        default: return JumpLinks::kAlways;
    }
}

// An arrival counts added jumps whether or not the open universe applies.
std::uint8_t back_flag(JumpLinks::PointKind kind) {
    return kind == JumpLinks::optional_jump ? JumpLinks::kOptional : JumpLinks::kAlways;
}

}  // namespace

JumpLinks JumpRegistry::gather_jump_links() const {
    JumpLinks out;
    std::array<std::vector<const RegistryJumpPoint*>, JumpLinks::kSystems> added;
    for (const RegistryJumpPoint& j : added_jumps_) {
        if (j.from < JumpLinks::kSystems) added[j.from].push_back(&j);
    }

    out.point_start.reserve(JumpLinks::kSystems + 1);
    for (std::uint32_t h = 0; h < JumpLinks::kSystems; ++h) {
        out.point_start.push_back(static_cast<std::uint32_t>(out.points.size()));
        const sectors::System* record = real_system(h);
        out.records[h] = record;
        out.arrivals[h] = record != nullptr && synthetic(h) == nullptr;
        if (record == nullptr) continue;
        for (const auto& [list, kind] : {std::pair{&record->jumps, JumpLinks::stock_jump},
                                         std::pair{&record->optional_jumps, JumpLinks::optional_jump}}) {
            for (const sectors::JumpRecord& jump : *list) {
                const sectors::SphrRecord* sphere = sectors::jump_point_position(*record, jump);
                if (sphere == nullptr) continue;
                const sim::Vector3 position{static_cast<float>(sphere->x), static_cast<float>(sphere->y),
                                            static_cast<float>(sphere->z)};
                out.points.push_back({jump.destination, std::int32_t{jump.sphere} + 1, position, kind});
            }
        }
        const JumpLinks::PointKind kind =
            engine_built(h) != nullptr ? JumpLinks::added_jump : JumpLinks::open_universe_jump;
        for (const RegistryJumpPoint* j : added[h]) out.points.push_back({j->to, j->nav, j->position, kind});
    }
    out.point_start.push_back(static_cast<std::uint32_t>(out.points.size()));

    out.link_start.reserve(JumpLinks::kSystems + 1);
    std::vector<JumpLinks::Link> links;
    for (std::uint32_t s = 0; s < JumpLinks::kSystems; ++s) {
        out.link_start.push_back(static_cast<std::uint32_t>(out.links.size()));
        links.clear();
        for (const JumpLinks::Point& p : out.points_of(s)) {
            if (p.to >= JumpLinks::kSystems || !out.arrivals[p.to]) continue;
            auto link = std::find_if(links.begin(), links.end(), [&](const JumpLinks::Link& l) { return l.to == p.to; });
            if (link == links.end()) link = links.insert(links.end(), JumpLinks::Link{p.to, 0, 0});
            link->out |= out_flag(p.kind);
        }
        for (JumpLinks::Link& link : links) {
            for (const JumpLinks::Point& p : out.points_of(link.to)) {
                if (p.to == s) link.back |= back_flag(p.kind);
            }
        }
        std::sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.to < b.to; });
        for (const JumpLinks::Link& link : links) {
            if (link.back != 0) out.links.push_back(link);
        }
    }
    out.link_start.push_back(static_cast<std::uint32_t>(out.links.size()));
    return out;
}

std::shared_ptr<const JumpLinks> JumpRegistry::jump_links() const {
    std::lock_guard lock(links_cache_.mutex);
    LinksCache& cache = links_cache_;
    if (!cache.links || cache.registrations != registrations_ || cache.records != stock_systems_.data() ||
        cache.record_count != stock_systems_.size()) {
        cache.links = std::make_shared<const JumpLinks>(gather_jump_links());
        cache.registrations = registrations_;
        cache.records = stock_systems_.data();
        cache.record_count = stock_systems_.size();
    }
    return cache.links;
}

}  // namespace voidhaul::game
