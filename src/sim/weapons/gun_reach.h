#pragma once

#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "sim/ship/player_hardpoint_layout.h"
#include "sim/weapons/projectile.h"

// Which turret a gun mount belongs to and how far the guns of a turret reach.
namespace voidhaul::sim {

// The layout's turret when it knows the hardpoint, else the stock rule: none (-1) below 5,
// then three hardpoints a turret from 5 on.
std::int32_t gun_mount_turret(std::int32_t hardpoint, const PlayerHardpointLayout& layout);
// A body gun: hardpoints 1 to 8 the layout puts on no turret, or 1 to 4 when it does not know.
bool is_forward_gun_mount(std::int32_t hardpoint, const PlayerHardpointLayout& layout);

// The longest muzzle speed x lifetime among the guns of the turret; 0 without a gun catalogue.
float turret_gun_max_range(const std::vector<savegame::GunMount>& mounts, const WeaponCatalogs& catalogs,
                           int turret, const PlayerHardpointLayout& layout);

}  // namespace voidhaul::sim
