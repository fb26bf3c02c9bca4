#include "game/universe/asteroid_field_marks.h"

#include <algorithm>
#include <cmath>

#include "formats/tables/sectors_queries.h"
#include "game/universe/jump_registry.h"
#include "game/universe/world_placement.h"

namespace voidhaul::game {

namespace {

// Scene record header: nav key (bytes 1-2), program section, a further field, and the
// asteroid-field word (bytes 7-8; 0xFFFF for none).
constexpr std::size_t kAsteroidWord = 3;

bool truncates_to(float value, std::int32_t whole) {
    return std::isfinite(value) && static_cast<double>(std::trunc(value)) == static_cast<double>(whole);
}

std::optional<std::string> field_key(const sectors::SphrRecord& sphere, const sectors::System& system,
                                     std::uint32_t handle, const JumpRegistry* registry) {
    if (registry == nullptr) return stock_asteroid_field_key(sectors::display_name(system), sphere.number);
    const std::string system_key = registry->key_for_handle(handle);
    if (system_key.empty()) return std::nullopt;
    if (registry->engine_built(handle) != nullptr) {
        for (const RegistryZone& zone : registry->zones(handle)) {
            if (truncates_to(zone.position.x, sphere.x) && truncates_to(zone.position.y, sphere.y) &&
                truncates_to(zone.position.z, sphere.z) && zone.radius == std::int32_t{sphere.radius}) {
                return system_key + "#" + zone.key;
            }
        }
        return std::nullopt;
    }
    return stock_asteroid_field_key(system_key, sphere.number);
}

}  // namespace

std::string stock_asteroid_field_key(const std::string& system_key, std::uint8_t sphere) {
    return system_key + "#sphr" + std::to_string(sphere);
}

bool inside_asteroid_field_zone(const sectors::SphrRecord& sphere, const sim::Vector3& point) {
    return inside_zone(sphere, point);
}

std::vector<std::uint64_t> asteroid_field_records(const sectors::System& system) {
    std::vector<std::uint64_t> indexes;
    for (const sectors::ScenRecord& scene : system.scenes) {
        const auto nav_key = static_cast<std::uint16_t>(scene.nav_key);
        const auto field = static_cast<std::uint16_t>(scene.header[kAsteroidWord]);
        if (nav_key == 0xFFFF || field == 0xFFFF) continue;
        const sectors::SphrRecord* sphere = sectors::sphr_for_nav_key(system, nav_key);
        if (sphere == nullptr) continue;
        const auto index = static_cast<std::uint64_t>(sphere - system.spheres.data());
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) indexes.push_back(index);
    }
    return indexes;
}

std::vector<AsteroidField> asteroid_fields(const sectors::System& system, std::uint32_t handle,
                                           const JumpRegistry* registry) {
    std::vector<AsteroidField> fields;
    for (const std::uint64_t index : asteroid_field_records(system)) {
        const sectors::SphrRecord& sphere = system.spheres[index];
        std::optional<std::string> key = field_key(sphere, system, handle, registry);
        if (!key) continue;
        fields.push_back({std::move(*key), sphere.number,
                          {static_cast<float>(sphere.x), static_cast<float>(sphere.y), static_cast<float>(sphere.z)},
                          sphere.radius});
    }
    return fields;
}

std::vector<std::string> asteroid_fields_containing(const sectors::System& system, std::uint32_t handle,
                                                    const JumpRegistry* registry, const sim::Vector3& point) {
    std::vector<std::string> keys;
    for (const std::uint64_t index : asteroid_field_records(system)) {
        const sectors::SphrRecord& sphere = system.spheres[index];
        if (!inside_zone(sphere, point)) continue;
        if (std::optional<std::string> key = field_key(sphere, system, handle, registry)) keys.push_back(std::move(*key));
    }
    return keys;
}

std::vector<std::string> record_asteroid_field_visits(std::set<std::string>& visited, const sectors::System& system,
                                                      std::uint32_t handle, const JumpRegistry* registry,
                                                      const sim::Vector3& point) {
    std::vector<std::string> added;
    for (std::string& key : asteroid_fields_containing(system, handle, registry, point)) {
        if (visited.insert(key).second) added.push_back(std::move(key));
    }
    return added;
}

}  // namespace voidhaul::game
