#pragma once

#include "game/fitting/dealer_items.h"
#include "game/session/ship_loadout.h"
#include "game/fitting/turret_seats.h"

#include <cstdint>
#include <optional>
#include <string>

// Changes to a ship's fit under the stock rules. Nothing here charges credits, checks what
// a dealer sells or whether a hardpoint exists: callers do that first. Out-of-range
// arguments change nothing.
namespace voidhaul::game {

struct HullProfile;

// Fits one item of any kind; the hardpoint matters for guns and launchers only. A missile
// adds one round; a turret takes a free seat of its kind; a cargo expansion sets the hold
// to 150 % of the own hull's (65535 at most).
void fit_ship_item(ShipLoadout& loadout, ShipItemKind kind, int id, std::uint8_t hardpoint);
// The id of the stock item occupying the bay; empty when it holds none.
std::optional<int> stock_param_in_bay(const ShipLoadout& loadout, ItemBay bay);

// Sets a kind record's fitted flag, creating one only to fit.
void set_turret_kind(ShipLoadout& loadout, int kind, bool fitted);
// Records the turret item of a seat of the own hull; an empty key clears one.
void set_turret_item_key(ShipLoadout& loadout, int seat, std::string key);
// The same for a seat of a shown or flown profile, translated to the own hull.
void set_flown_turret_item(ShipLoadout& loadout, const HullProfile* profile, int seat, std::string key);
// Clears the items no fitted turret carries and drops empty records.
void prune_turret_items(ShipLoadout& loadout);
// Makes the fitted turrets on the profile equal to the seat flags.
void set_fitted_turret_seats(ShipLoadout& loadout, const HullProfile* profile, const TurretSeats& seats);
// Removes one turret: by kind, or on a hull that lists its own seats by its seat on the
// profile.
void remove_fitted_turret(ShipLoadout& loadout, const HullProfile* profile, int kind, int seat);

}  // namespace voidhaul::game
