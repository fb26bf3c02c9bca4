#include "game/universe/universe_system_keys.h"

namespace voidhaul::universe {

const std::string& effective_system_name(const UniverseSystem& system) {
    return system.stock_label.empty() ? system.name : system.stock_label;
}

std::string baked_system_key(const UniverseData& data, std::uint16_t system_id) {
    auto si = data.system_index.find(system_id);
    if (si == data.system_index.end() || si->second >= data.systems.size()) return {};
    const UniverseSystem& system = data.systems[si->second];
    auto qi = data.quadrant_index.find(system.quadrant_id);
    if (qi == data.quadrant_index.end() || qi->second >= data.quadrants.size()) return {};
    const UniverseQuadrant& quadrant = data.quadrants[qi->second];
    const std::string& name = effective_system_name(system);
    std::string key = quadrant.name + "/" + name;
    if (system.is_stock || !quadrant.stock_name) return key;
    for (std::uint16_t other : quadrant.system_ids) {
        auto oi = data.system_index.find(other);
        if (oi == data.system_index.end() || oi->second >= data.systems.size()) continue;
        const UniverseSystem& o = data.systems[oi->second];
        if (o.is_stock && effective_system_name(o) == name) return key + " (marker)";
    }
    return key;
}

}  // namespace voidhaul::universe
