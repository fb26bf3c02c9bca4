#include "game/universe/mod_base.h"

#include <algorithm>

#include "game/universe/base_dock.h"
#include "game/universe/synthetic_sectors.h"

namespace voidhaul::game {

namespace {

bool is_base_nav_point(const SyntheticNavPoint& p) { return p.category != static_cast<std::int32_t>(NavCategory::none); }

std::string key_of(const JumpRegistry& registry, std::uint32_t system, const SyntheticNavPoint& p) {
    return registry.nav_point_key(system, p.nav_key());
}

}  // namespace

sim::Vector3 base_record_position(const sectors::BaseRecord& record) {
    return {static_cast<float>(record.x), static_cast<float>(record.y), static_cast<float>(record.z)};
}

std::optional<ModBase> resolve_mod_base(const JumpRegistry& registry, const std::string& key) {
    const std::size_t hash = key.rfind('#');
    if (hash == std::string::npos) return std::nullopt;
    const std::optional<std::uint32_t> handle = registry.handle_for_key(key.substr(0, hash));
    if (!handle || registry.engine_built(*handle) == nullptr) return std::nullopt;
    const std::string nav_key = key.substr(hash + 1);
    for (SyntheticNavPoint& p : registry.nav_points(*handle)) {
        if (!is_base_nav_point(p) || p.nav_key() != nav_key) continue;
        const std::optional<SaveFallback> fallback = registry.save_fallback(key);
        if (!fallback) return std::nullopt;
        return ModBase{*handle, std::move(p), std::get<0>(*fallback), key};
    }
    return std::nullopt;
}

std::optional<std::size_t> mod_base_record_index(const sectors::System& record, const ModBase& base) {
    const sim::Vector3 dock = mod_base_dock_position(base.nav_point);
    std::optional<std::size_t> best;
    float best_distance = 0.0f;
    for (std::size_t i = 0; i < record.bases.size(); ++i) {
        if (record.bases[i].code != base.fallback_code) continue;
        const float d = sim::distance(base_record_position(record.bases[i]), dock);
        if (d > kModBaseRecordReach) continue;
        if (!best || d < best_distance) best = i, best_distance = d;
    }
    return best;
}

std::optional<ModBase> mod_base_for_record(const JumpRegistry& registry, std::uint32_t system,
                                           const sectors::System& record, std::size_t record_index) {
    if (registry.engine_built(system) == nullptr || record_index >= record.bases.size()) return std::nullopt;
    const sectors::BaseRecord& base = record.bases[record_index];
    const sim::Vector3 target = base_record_position(base);
    std::optional<ModBase> candidate;
    float held = 0.0f;
    for (const SyntheticNavPoint& p : registry.nav_points(system)) {
        if (!is_base_nav_point(p)) continue;
        const float d = sim::distance(mod_base_dock_position(p), target);
        if (d > kModBaseRecordReach || (candidate && !(d < held))) continue;
        std::optional<ModBase> resolved = resolve_mod_base(registry, key_of(registry, system, p));
        if (resolved && resolved->fallback_code == base.code) candidate = std::move(resolved), held = d;
    }
    // A record answers only for the mod base whose own nearest record it is.
    if (!candidate || mod_base_record_index(record, *candidate) != record_index) return std::nullopt;
    return candidate;
}

std::optional<ModBaseLandingTarget> mod_base_landing_target(const JumpRegistry& registry, std::uint32_t system,
                                                            const sectors::System& record, int record_index) {
    if (record_index < 0 || record_index > 254) return std::nullopt;
    const std::optional<ModBase> base =
        mod_base_for_record(registry, system, record, static_cast<std::size_t>(record_index));
    if (!base) return std::nullopt;
    return ModBaseLandingTarget{base->fallback_code, static_cast<std::uint8_t>(record_index), base->key};
}

std::optional<ModBaseLocation> mod_base_location(const JumpRegistry& registry, const universe::UniverseData& universe,
                                                 const std::string& key) {
    const std::optional<ModBase> base = resolve_mod_base(registry, key);
    if (!base) return std::nullopt;
    ModBaseLocation location{base->nav_point.name, registry.name(base->handle), {}};
    if (const universe::UniverseSystem* s = universe_system_for_flight_index(universe, base->handle)) {
        if (const universe::UniverseQuadrant* q = universe::quadrant_by_id(universe, s->quadrant_id)) {
            location.quadrant = q->name;
        }
    }
    return location;
}

std::optional<SyntheticNavPoint> mod_base_at(const JumpRegistry& registry, std::uint32_t system,
                                             const sim::Vector3& position, const std::vector<std::string>& excluded) {
    std::optional<SyntheticNavPoint> best;
    float best_distance = 0.0f;
    for (SyntheticNavPoint& p : registry.nav_points(system)) {
        if (!is_base_nav_point(p)) continue;
        if (!excluded.empty() &&
            std::find(excluded.begin(), excluded.end(), key_of(registry, system, p)) != excluded.end()) {
            continue;
        }
        const float d = sim::distance(mod_base_dock_position(p), position);
        if (!best || d < best_distance) best = std::move(p), best_distance = d;
    }
    return best;
}

std::optional<ModBase> mod_base_near(const JumpRegistry& registry, std::uint32_t system, const sim::Vector3& position,
                                     const std::vector<std::string>& excluded) {
    if (registry.engine_built(system) == nullptr) return std::nullopt;
    const std::optional<SyntheticNavPoint> p = mod_base_at(registry, system, position, excluded);
    if (!p) return std::nullopt;
    return resolve_mod_base(registry, key_of(registry, system, *p));
}

bool mod_base_region_allowed(const std::vector<std::string>& services, int region, const std::string& label) {
    const char* word = nullptr;
    switch (region) {
        case 61:
        case 203: word = "guild_board"; break;
        case 63: word = "commodity_exchange"; break;
        case 69: word = "repair_ship"; break;
        case 200: word = "mission_terminal"; break;
        case 201: word = "vendor"; break;
        case 206: word = "barkeeper"; break;
        default:
            if (label == "Software Booth") word = "software_booth";
            break;
    }
    if (word == nullptr) return true;
    return std::find(services.begin(), services.end(), word) != services.end();
}

bool in_no_fire_zone(const JumpRegistry& registry, std::uint32_t system, const sim::Vector3& position) {
    if (registry.engine_built(system) == nullptr) return false;
    return registry.no_fire_nav_point_at(system, position, kNoFireRadius).has_value();
}

}  // namespace voidhaul::game
