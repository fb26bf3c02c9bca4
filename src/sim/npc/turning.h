#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace voidhaul::sim {

struct NpcShip;

namespace detail {

// c[k]: the cosine of k quarter degrees (0 to 90) times 256, at most 255; c[240] is 127.
// Built once, on first use, thread-safely.
const std::array<std::int16_t, 361>& fixed_cos_table();

// The table's (cos, sin) of m quarter-degree steps, each in 256ths.
std::pair<std::int32_t, std::int32_t> fixed_cos_sin(std::int64_t steps);

// The angle of that pair in degrees; a little less than steps / 4.
float fixed_table_angle(std::int64_t steps);

}  // namespace detail

// Turns a non-player ship by its pitch, roll and yaw deflections, in whole quarter-degree
// steps, keeping each axis's unturned remainder. Returns (axes commanded, axes suppressed).
// A due angle of half a turn or more turns nothing and drops that axis's remainder, so one
// very long step never stalls the axis. Allocates nothing.
std::pair<std::int32_t, std::int32_t> apply_npc_deflections(NpcShip& ship, float dt);

}  // namespace voidhaul::sim
