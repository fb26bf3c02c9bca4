#pragma once

#include "game/session/ship_loadout.h"

// A ship on a ships-mod hull goes into the stock save as its alias, one of the four stock
// hulls: its guns and launchers are moved onto positions the alias has (or left out), its
// turrets become the alias's turrets of the same kinds and its hold the alias's.
namespace voidhaul::game {

struct HullProfile;

// A copy for a stock hull, a player_hulls override, or a mod hull key that no registered hull
// of the ship's class carries. `lost`, when given, is cleared, then set when a gun or
// launcher was left out or moved.
ShipLoadout loadout_for_save(const ShipLoadout& loadout, bool* lost = nullptr);

// The projection itself; `mod_profile` (may be null) brings the mod hull's own turret seats.
ShipLoadout project_onto_alias(const ShipLoadout& loadout, const HullProfile& alias, bool cargo_expansion, bool* lost,
                               const HullProfile* mod_profile);

}  // namespace voidhaul::game
