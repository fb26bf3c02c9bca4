#pragma once

#include <array>
#include <cstdint>

#include "game/universe/jump_registry.h"
#include "game/universe/universe_mod_records.h"
#include "sim/values/vector3.h"

// Where a mod base is docked at, and the stock base code that stands in for it.
namespace voidhaul::game {

// The host model's (x, y, z) is (-x, z, -y) in flight space.
sim::Vector3 host_dock_offset(const std::array<std::int32_t, 3>& offset);
sim::Vector3 mod_base_dock_position(const SyntheticNavPoint& nav_point);
std::uint8_t base_alias_code(const universe::ModNavPoint& nav_point);

}  // namespace voidhaul::game
