#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "sim/values/vector3.h"

// Asteroid fields of a system with their stable keys ("<system key>#sphr<n>" in a stock
// system, "<system key>#<zone key>" in an engine-built one), containment and visit marks.
namespace voidhaul::game {

class JumpRegistry;

struct AsteroidField {
    std::string key;
    std::uint8_t sphere = 0;
    sim::Vector3 position;
    std::uint16_t radius = 0;
};

std::string stock_asteroid_field_key(const std::string& system_key, std::uint8_t sphere);
bool inside_asteroid_field_zone(const sectors::SphrRecord& sphere, const sim::Vector3& point);
// Sphere indexes of the scene records that name an asteroid field, each once, in scene order.
std::vector<std::uint64_t> asteroid_field_records(const sectors::System& system);
std::vector<AsteroidField> asteroid_fields(const sectors::System& system, std::uint32_t handle,
                                           const JumpRegistry* registry);
std::vector<std::string> asteroid_fields_containing(const sectors::System& system, std::uint32_t handle,
                                                    const JumpRegistry* registry, const sim::Vector3& point);
// Adds the keys of the fields holding `point` to `visited`; returns those that are new.
std::vector<std::string> record_asteroid_field_visits(std::set<std::string>& visited, const sectors::System& system,
                                                      std::uint32_t handle, const JumpRegistry* registry,
                                                      const sim::Vector3& point);

}  // namespace voidhaul::game
