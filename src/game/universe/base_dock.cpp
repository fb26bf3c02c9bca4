#include "game/universe/base_dock.h"

namespace voidhaul::game {

namespace {
// Negated in 64 bits: the most negative offset does not overflow, and 0 stays +0.
float negated(std::int32_t v) { return static_cast<float>(-static_cast<std::int64_t>(v)); }
}  // namespace

// A half turn of the model's axes: whole numbers stay whole.
sim::Vector3 host_dock_offset(const std::array<std::int32_t, 3>& offset) {
    return {negated(offset[0]), static_cast<float>(offset[2]), negated(offset[1])};
}

sim::Vector3 mod_base_dock_position(const SyntheticNavPoint& nav_point) {
    if (!nav_point.ship) return nav_point.position;
    const sim::Vector3 offset = host_dock_offset(nav_point.ship->dock_offset);
    return {nav_point.position.x + offset.x, nav_point.position.y + offset.y, nav_point.position.z + offset.z};
}

std::uint8_t base_alias_code(const universe::ModNavPoint& nav_point) {
    return nav_point.like ? *nav_point.like : default_fallback_base(nav_point.category);
}

}  // namespace voidhaul::game
