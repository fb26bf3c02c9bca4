#include "game/universe/world_placement.h"

#include <algorithm>
#include <cmath>

namespace voidhaul::game {

namespace {

sim::Vector3 to_vector(std::int32_t x, std::int32_t y, std::int32_t z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}
sim::Vector3 sphere_position(const sectors::SphrRecord& s) { return to_vector(s.x, s.y, s.z); }

sim::Vector3 minus(const sim::Vector3& a, const sim::Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float length(const sim::Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float squared(const sim::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
sim::Vector3 scaled(const sim::Vector3& v, float f) { return {v.x * f, v.y * f, v.z * f}; }
sim::Vector3 divided(const sim::Vector3& v, float f) { return {v.x / f, v.y / f, v.z / f}; }

// True when the length can give a direction: also false for NaN and infinite lengths, so no
// search below runs on a line it cannot walk.
bool has_direction(float l) { return std::isfinite(l) && l > kMinimumLength; }

}  // namespace

std::optional<std::uint8_t> sector_index_for_base(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                  const std::vector<sectors::System>& systems) {
    auto found = base_systems.find(base_code);
    if (found == base_systems.end() || found->second >= systems.size()) return std::nullopt;
    return found->second;
}

std::optional<sim::Vector3> base_world_position(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                const std::vector<sectors::System>& systems) {
    const std::optional<std::uint8_t> index = sector_index_for_base(base_code, base_systems, systems);
    if (!index) return std::nullopt;
    const sectors::System& system = systems[*index];
    if (const std::optional<std::int32_t> nav = sectors::base_nav_number(system, base_code)) {
        for (const sectors::SphrRecord& s : system.spheres) {
            if (s.number <= 8 && std::int32_t{s.number} == *nav - 1) return sphere_position(s);
        }
        return std::nullopt;
    }
    return base_record_position(system, base_code);
}

std::optional<sim::Vector3> launch_position_for_base(std::uint8_t base_code, const BaseSystemMap& base_systems,
                                                     const std::vector<sectors::System>& systems) {
    std::optional<sim::Vector3> position = base_world_position(base_code, base_systems, systems);
    if (position) position->y += static_cast<float>(kLaunchHeight);
    return position;
}

void normalize_system_base_ids(std::vector<sectors::System>& systems, bool expansion) {
    if (!expansion) return;
    for (sectors::System& system : systems) {
        for (sectors::BaseRecord& base : system.bases) {
            if (base.code == 60) base.code = 59;
        }
        for (sectors::SphrRecord& s : system.spheres) {
            if (s.nav_number != 255 && s.nav_kind == 1 && s.nav_object == 60) s.nav_object = 59;
        }
    }
}

std::optional<sim::Vector3> base_record_position(const sectors::System& system, std::uint8_t base_code) {
    for (const sectors::BaseRecord& base : system.bases) {
        if (base.code == base_code) return to_vector(base.x, base.y, base.z);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> nearest_placed_base_code(const sectors::System& system, const std::vector<bool>& placed,
                                                     const sim::Vector3& position) {
    std::optional<std::uint8_t> best;
    float best_distance = 0.0f;
    for (std::size_t i = 0; i < system.bases.size(); ++i) {
        const sectors::BaseRecord& base = system.bases[i];
        if (base.code == 255) continue;
        if (i < placed.size() && !placed[i]) continue;
        const float d = squared(minus(to_vector(base.x, base.y, base.z), position));
        if (!best || d < best_distance) {
            best = base.code;
            best_distance = d;
        }
    }
    return best;
}

std::optional<sim::Vector3> nav_point_world_position(const sectors::System& system, std::int32_t nav) {
    for (const sectors::NavPoint& p : sectors::nav_points(system)) {
        if (p.nav_number != nav) continue;
        for (const sectors::SphrRecord& s : system.spheres) {
            if (s.number == p.body_sphere) return sphere_position(s);
        }
    }
    return std::nullopt;
}

bool autopilot_distance_allows(const sim::Vector3& start, const sim::Vector3& target) {
    return length(minus(target, start)) > kAutopilotNearRange;
}

std::optional<AutopilotArrival> autopilot_arrival(const sim::Vector3& start, const sim::Vector3& target) {
    const sim::Vector3 d = minus(target, start);
    const float l = length(d);
    if (!has_direction(l)) return std::nullopt;
    AutopilotArrival arrival;
    arrival.facing = divided(d, l);
    arrival.point = minus(target, scaled(arrival.facing, kAutopilotStandoff));
    return arrival;
}

std::optional<AutopilotDropOut> autopilot_drop_out_point(const sectors::System* system, const sim::Vector3& start,
                                                         const sim::Vector3& target, float step) {
    if (system == nullptr) return std::nullopt;
    const sim::Vector3 d = minus(target, start);
    const float l = length(d);
    if (!has_direction(l)) return std::nullopt;
    float used = step > 0.0f ? step : kDropOutDefaultStep;
    used = std::max(used, l / kDropOutMaxSamples);
    const sectors::SphrRecord* zone_start = sectors::highest_priority_zone_at(*system, start);
    const sectors::SphrRecord* zone_target = sectors::highest_priority_zone_at(*system, target);
    const sim::Vector3 direction = divided(d, l);
    for (std::uint64_t k = 1;; ++k) {
        const float t = std::min(l, static_cast<float>(k) * used);
        const sim::Vector3 sample = {start.x + direction.x * t, start.y + direction.y * t, start.z + direction.z * t};
        const sectors::SphrRecord* zone = sectors::highest_priority_zone_at(*system, sample);
        if (zone != nullptr && zone != zone_start) {
            AutopilotDropOut out;
            out.point = sample;
            out.zone = zone;
            if (zone == zone_target) {
                out.zone_kind = target_zone;
            } else {
                const auto index = static_cast<std::uint64_t>(zone - system->spheres.data());
                out.zone_kind = sectors::sphr_has_asteroid_field(*system, index) ? asteroid_zone : other_zone;
            }
            return out;
        }
        if (t >= l) return std::nullopt;
    }
}

std::optional<AutopilotRunEnd> autopilot_run_end(const sectors::System* system, const sim::Vector3& start,
                                                 const sim::Vector3& target, float step) {
    if (const std::optional<AutopilotDropOut> drop = autopilot_drop_out_point(system, start, target, step)) {
        AutopilotRunEnd end;
        end.point = drop->point;
        end.zone_kind = drop->zone_kind;
        end.zone = drop->zone;
        end.at_zone_edge = true;
        const sim::Vector3 to_centre = minus(sphere_position(*drop->zone), drop->point);
        const sim::Vector3 line = minus(target, start);
        if (has_direction(length(to_centre))) {
            end.facing = divided(to_centre, length(to_centre));
        } else if (has_direction(length(line))) {
            end.facing = divided(line, length(line));
        } else {
            end.facing = {0.0f, 0.0f, 1.0f};
        }
        return end;
    }
    const std::optional<AutopilotArrival> arrival = autopilot_arrival(start, target);
    if (!arrival) return std::nullopt;
    AutopilotRunEnd end;
    end.point = arrival->point;
    end.facing = arrival->facing;
    return end;
}

bool autopilot_navpoint_near(const sectors::System* system, const sim::Vector3& ship, const sim::Vector3& target) {
    if (system != nullptr) {
        if (const sectors::SphrRecord* zone = sectors::highest_priority_zone_at(*system, target)) {
            return sectors::highest_priority_zone_at(*system, ship) == zone;
        }
    }
    return length(minus(target, ship)) <= kAutopilotNearRange;
}

std::optional<JumpConnection> jump_connection_for_nav(const sectors::System& system, std::int32_t nav,
                                                      const sectors::RouteLocks& locks) {
    for (const sectors::JumpRecord& jump : sectors::live_jumps(system, locks)) {
        if (std::int32_t{jump.sphere} + 1 != nav) continue;
        const sectors::SphrRecord* sphere = sectors::jump_point_position(system, jump);
        if (sphere == nullptr) continue;
        return JumpConnection{nav, jump.destination, sphere_position(*sphere)};
    }
    return std::nullopt;
}

std::optional<JumpConnection> nearest_jump_connection(const sectors::System& system, const sim::Vector3& position,
                                                      const sectors::RouteLocks& locks, float* distance) {
    std::optional<JumpConnection> best;
    float best_distance = 0.0f;
    for (const sectors::JumpRecord& jump : sectors::live_jumps(system, locks)) {
        const sectors::SphrRecord* sphere = sectors::jump_point_position(system, jump);
        if (sphere == nullptr) continue;
        const sim::Vector3 at = sphere_position(*sphere);
        const float d = length(minus(at, position));
        if (!best || d < best_distance) {
            best = JumpConnection{std::int32_t{jump.sphere} + 1, jump.destination, at};
            best_distance = d;
        }
    }
    if (best && distance != nullptr) *distance = best_distance;
    return best;
}

std::optional<std::uint64_t> asteroid_field_zone_index(const sectors::System& system, const sim::Vector3& point) {
    for (std::uint64_t i = 0; i < system.spheres.size(); ++i) {
        if (sectors::sphr_has_asteroid_field(system, i) && inside_zone(system.spheres[i], point)) return i;
    }
    return std::nullopt;
}

bool inside_asteroid_field(const sectors::System& system, const sim::Vector3& point) {
    return asteroid_field_zone_index(system, point).has_value();
}

bool asteroid_hazard_near(const sectors::System* system, const sim::Vector3& point) {
    return system != nullptr && inside_asteroid_field(*system, point);
}

}  // namespace voidhaul::game
