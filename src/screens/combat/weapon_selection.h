#pragma once

#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "sim/weapons/ordnance_hold.h"
#include "sim/ship/player_hardpoint_layout.h"

// The player's launcher selection: an ordnance id and a tractor beam launcher index (-1
// none; while a beam is selected the ordnance id keeps its value), moved through the
// launchable ordnance in cycle order and then the forward tractor beams.
namespace voidhaul::screens {

const guns::MissileType* ordnance_for_id(const std::vector<guns::MissileType>& types, int id);
bool ship_can_launch_ordnance(int id, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types);
bool is_forward_tractor_beam(const std::vector<savegame::LauncherMount>& launchers, int index,
                             const sim::PlayerHardpointLayout& layout);
bool weapon_selection_valid(int ordnance, int tractor, const std::vector<guns::MissileType>& types,
                            const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                            const sim::PlayerHardpointLayout& layout,
                            const std::vector<guns::LauncherType>* launcher_types);
// The stock ids 1, 4, 2, 5, 3, then the other non-decoy types by family rank, name and id.
std::vector<int> ordnance_cycle_order(const std::vector<guns::MissileType>& types);
void advance_selected_ordnance(int& ordnance, const std::vector<guns::MissileType>& types,
                               const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                               const sim::PlayerHardpointLayout& layout,
                               const std::vector<guns::LauncherType>* launcher_types);
void advance_weapon_selection(int& ordnance, int& tractor, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types);
void retreat_weapon_selection(int& ordnance, int& tractor, const std::vector<guns::MissileType>& types,
                              const std::vector<savegame::LauncherMount>& launchers, const guns::OrdnanceSet& carried,
                              const sim::PlayerHardpointLayout& layout,
                              const std::vector<guns::LauncherType>* launcher_types);

}  // namespace voidhaul::screens
