#pragma once

#include <vector>

#include "formats/tables/guns.h"

// The gun catalogue the flight code reads: the stock one or the weapons mods', set by the
// client every frame.
namespace voidhaul::game {

void set_gun_catalog_in_effect(const std::vector<guns::GunType>* catalog, bool expansion);
// Null until set.
const std::vector<guns::GunType>* gun_catalog_in_effect();
bool gun_catalog_is_expansion();

}  // namespace voidhaul::game
