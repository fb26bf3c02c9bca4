#include <algorithm>
#include <cmath>

#include "game/universe/jump_registry.h"

namespace voidhaul::game {

namespace {

sim::Vector3 sphere_position(const sectors::SphrRecord& s) {
    return {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)};
}

const std::string& system_key_of(const SyntheticSystem& system) {
    return system.key.empty() ? system.name : system.key;
}

}  // namespace

// Records sit at the position of their id in the normal case; any other layout (or a
// vector shorter than the handle) falls back to a search, never to an unchecked index.
const sectors::System* JumpRegistry::real_system(std::uint32_t handle) const {
    if (handle > 255) return nullptr;
    if (handle < stock_systems_.size() && stock_systems_[handle].index == static_cast<std::int32_t>(handle)) {
        return &stock_systems_[handle];
    }
    for (const sectors::System& s : stock_systems_) {
        if (s.index == static_cast<std::int32_t>(handle)) return &s;
    }
    return nullptr;
}

const SyntheticSystem* JumpRegistry::synthetic(std::uint32_t handle) const {
    for (const SyntheticSystem& s : registered_systems_) {
        if (s.id == handle) return &s;
    }
    return nullptr;
}

const SyntheticSystem* JumpRegistry::engine_built(std::uint32_t handle) const {
    for (const SyntheticSystem& s : engine_built_systems_) {
        if (s.id == handle) return &s;
    }
    return nullptr;
}

bool JumpRegistry::knows(std::uint32_t handle) const {
    return (handle < 256 && real_system(handle) != nullptr) || synthetic(handle) != nullptr;
}

std::string JumpRegistry::name(std::uint32_t handle) const {
    if (const sectors::System* record = real_system(handle)) return record->label;
    if (const SyntheticSystem* s = synthetic(handle)) return s->name;
    return {};
}

std::string JumpRegistry::key_for_handle(std::uint32_t handle) const {
    if (const SyntheticSystem* s = synthetic(handle)) return system_key_of(*s);
    if (const SyntheticSystem* s = engine_built(handle)) return system_key_of(*s);
    if (const sectors::System* record = real_system(handle)) {
        for (const auto& [h, key] : real_system_keys_) {
            if (h == handle) return key;
        }
        return record->label;
    }
    return {};
}

std::optional<std::uint32_t> JumpRegistry::handle_for_key(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    for (const SyntheticSystem& s : registered_systems_) {
        if (system_key_of(s) == key) return s.id;
    }
    for (const sectors::System& record : stock_systems_) {
        if (record.index < 0 || record.index > 255) continue;
        const auto handle = static_cast<std::uint32_t>(record.index);
        if (key_for_handle(handle) == key) return handle;
    }
    return std::nullopt;
}

bool JumpRegistry::nav_key_used(std::uint32_t system, const std::string& nav_key) const {
    for (const RegistryJumpPoint& j : added_jumps_) {
        if (j.from == system && !j.key.empty() && j.key == nav_key) return true;
    }
    for (const auto& [handle, p] : added_nav_points_) {
        if (handle == system && p.nav_key() == nav_key) return true;
    }
    return false;
}

std::string JumpRegistry::nav_point_key(std::uint32_t system, const std::string& nav_key) const {
    const std::string system_key = key_for_handle(system);
    if (system_key.empty() || nav_key.empty() || !nav_key_used(system, nav_key)) return {};
    return system_key + "#" + nav_key;
}

std::int32_t JumpRegistry::next_jump_nav_number(std::uint32_t system) const {
    std::int32_t highest = 0;
    if (const sectors::System* record = real_system(system)) {
        for (const sectors::NavPoint& p : sectors::nav_points(*record)) highest = std::max(highest, p.nav_number);
    }
    for (const RegistryJumpPoint& j : added_jumps_) {
        if (j.from == system) highest = std::max(highest, j.nav);
    }
    for (const auto& [handle, p] : added_nav_points_) {
        if (handle == system) highest = std::max(highest, p.nav);
    }
    return highest + 1;
}

std::optional<std::string> JumpRegistry::start_nav_point() const {
    for (const auto& [handle, p] : added_nav_points_) {
        if (p.start) return key_for_handle(handle) + "#" + p.nav_key();
    }
    return std::nullopt;
}

bool JumpRegistry::extensions_in_effect() const { return extensions_in_effect_ ? extensions_in_effect_() : true; }

bool JumpRegistry::extension_jump_live(const RegistryJumpPoint& jump) const {
    if (jump.from > 255 || real_system(jump.from) == nullptr || engine_built(jump.from) != nullptr) return true;
    return extensions_in_effect();
}

std::vector<RegistryJumpPoint> JumpRegistry::extension_jump_points(std::uint32_t system) const {
    std::vector<RegistryJumpPoint> out;
    for (const RegistryJumpPoint& j : added_jumps_) {
        if (j.from == system && extension_jump_live(j)) out.push_back(j);
    }
    return out;
}

std::vector<RegistryJumpPoint> JumpRegistry::stock_jump_points(std::uint32_t system,
                                                               const sectors::RouteLocks& locks) const {
    std::vector<RegistryJumpPoint> out;
    const sectors::System* record = real_system(system);
    if (record == nullptr) return out;
    for (const sectors::JumpRecord& jump : sectors::live_jumps(*record, locks)) {
        const sectors::SphrRecord* sphere = sectors::jump_point_position(*record, jump);
        if (sphere == nullptr) continue;
        RegistryJumpPoint point;
        point.from = system;
        point.nav = std::int32_t{jump.sphere} + 1;
        point.to = jump.destination;
        point.position = sphere_position(*sphere);
        out.push_back(std::move(point));
    }
    return out;
}

std::vector<RegistryJumpPoint> JumpRegistry::jump_points(std::uint32_t system, const sectors::RouteLocks& locks) const {
    std::vector<RegistryJumpPoint> out = stock_jump_points(system, locks);
    for (RegistryJumpPoint& j : extension_jump_points(system)) out.push_back(std::move(j));
    return out;
}

std::optional<RegistryJumpPoint> JumpRegistry::jump_for_nav(std::uint32_t system, std::int32_t nav,
                                                            const sectors::RouteLocks& locks) const {
    for (RegistryJumpPoint& j : jump_points(system, locks)) {
        if (j.nav == nav) return std::move(j);
    }
    return std::nullopt;
}

std::optional<RegistryJumpPoint> JumpRegistry::nearest_jump(std::uint32_t system, const sim::Vector3& position,
                                                            const sectors::RouteLocks& locks, float* out) const {
    std::optional<RegistryJumpPoint> best;
    float best_distance = 0.0f;
    for (RegistryJumpPoint& j : jump_points(system, locks)) {
        const float d = sim::distance(j.position, position);
        if (!best || d < best_distance) {
            best = std::move(j);
            best_distance = d;
        }
    }
    if (best && out != nullptr) *out = best_distance;
    return best;
}

std::optional<Arrival> JumpRegistry::arrival(std::uint32_t system, std::uint32_t from,
                                             const sectors::RouteLocks& locks) const {
    if (synthetic(system) != nullptr || !knows(system)) return std::nullopt;
    for (const RegistryJumpPoint& j : stock_jump_points(system, locks)) {
        if (j.to == from) return Arrival{system, j.nav, j.position};
    }
    // Added jumps count whether or not the open universe is in effect: a ship that came in
    // through one must still find where it arrives.
    for (const RegistryJumpPoint& j : added_jumps_) {
        if (j.from == system && j.to == from) return Arrival{system, j.nav, j.position};
    }
    return std::nullopt;
}

std::vector<SyntheticNavPoint> JumpRegistry::nav_points(std::uint32_t system) const {
    std::vector<SyntheticNavPoint> out;
    for (const auto& [handle, p] : added_nav_points_) {
        if (handle == system) out.push_back(p);
    }
    return out;
}

std::vector<RegistryZone> JumpRegistry::zones(std::uint32_t system) const {
    std::vector<RegistryZone> out;
    for (const auto& [handle, z] : added_zones_) {
        if (handle == system) out.push_back(z);
    }
    return out;
}

std::vector<RegistryEncounterTable> JumpRegistry::encounter_tables(std::uint32_t system) const {
    std::vector<RegistryEncounterTable> out;
    for (const auto& [handle, t] : added_tables_) {
        if (handle == system) out.push_back(t);
    }
    return out;
}

std::optional<SyntheticNavPoint> JumpRegistry::no_fire_nav_point_at(std::uint32_t system, const sim::Vector3& position,
                                                                    float radius) const {
    for (const auto& [handle, p] : added_nav_points_) {
        if (handle == system && p.no_fire && sim::distance(p.position, position) < radius) return p;
    }
    return std::nullopt;
}

std::optional<SaveFallback> JumpRegistry::save_fallback(const std::string& nav_key) const {
    const std::size_t hash = nav_key.rfind('#');
    if (hash == std::string::npos) return std::nullopt;
    std::string system_key = nav_key.substr(0, hash);
    std::string own_key = nav_key.substr(hash + 1);
    const std::optional<std::uint32_t> handle = handle_for_key(system_key);
    if (!handle) return std::nullopt;
    for (const auto& [h, p] : added_nav_points_) {
        if (h != *handle || p.nav_key() != own_key) continue;
        const std::uint8_t code = p.like ? *p.like : default_fallback_base(p.category);
        return SaveFallback{code, std::move(system_key), std::move(own_key)};
    }
    return std::nullopt;
}

}  // namespace voidhaul::game
