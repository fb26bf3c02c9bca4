#pragma once

#include "formats/saves/savegame_entry.h"
#include "game/session/ship_loadout.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Read-only queries over the eight turret seats of a hull and the turret records of a ship.
// A profile argument may be null; a seat is 0-7; a kind is 0 tail, 1 top, 2 bottom.
namespace voidhaul::game {

struct HullProfile;
struct NewItemDef;

struct TurretSeats {
    std::array<bool, 8> fitted{};

    bool operator==(const TurretSeats&) const = default;
};

using TurretKindFlags = std::array<bool, 3>;
// (seat kind, bay hardpoint number) pairs.
using TurretBayList = std::vector<std::pair<int, unsigned char>>;

std::vector<std::uint8_t> hull_wing_gun_hardpoints(const HullProfile* profile);
std::vector<std::uint8_t> hull_wing_gun_hardpoints(savegame::HullClass hull_class);
// The kind of every seat that exists, seats in order.
std::vector<int> hull_turret_params(const HullProfile* profile);
std::vector<int> hull_turret_params(savegame::HullClass hull_class);
TurretSeats turret_seats_of_kinds(const HullProfile* profile, const TurretKindFlags& kinds);
// Each set seat's gun bays (middle false) or launcher bay (middle true); an unset bay byte
// of seat i position p is 3 × i + 5 + p.
TurretBayList hull_turret_bays(const HullProfile* profile, const TurretSeats& seats, bool middle);
TurretBayList hull_turret_bays(const HullProfile* profile, const TurretKindFlags& kinds, bool middle);
TurretBayList hull_turret_bays(savegame::HullClass hull_class, const TurretKindFlags& kinds, bool middle);
// -1 without a stock profile of the class.
int hull_picker_scene(savegame::HullClass hull_class);

// The seats of the profile the ship has fitted: by seat record on a hull that lists its own
// seats, else by the kinds of its fitted records.
TurretSeats fitted_turret_seats(const HullProfile* profile, const ShipLoadout& loadout);
// Fitted: the highest fitted seat of the kind; not fitted: the lowest free one; else -1.
int turret_seat_for_kind(const HullProfile* profile, const ShipLoadout& loadout, int kind, bool fitted);
// The seat of the ship's own hull that a seat of the given (shown or flown) profile stands
// for; -1 when there is none.
int own_turret_seat(const ShipLoadout& loadout, const HullProfile* profile, int seat);
// The item recorded for a seat of the own hull: its seat record's, else its kind record's on
// a hull counted by kind; else a static empty string.
const std::string& turret_item_key(const ShipLoadout& loadout, int seat);
// The new turret item fitted in a seat of the own hull (only its own turret bay counts);
// null while new items are not in effect.
const NewItemDef* own_turret_item(const ShipLoadout& loadout, int seat);
const NewItemDef* fitted_turret_item(const ShipLoadout& loadout, const HullProfile* profile, int seat);
// Refers into the new-item registry; empty without an item.
std::string_view effective_turret_item_key(const ShipLoadout& loadout, const HullProfile* profile, int seat);
// The highest fitted seat of the kind whose item matches the key (a stock turret matches
// the empty key); -1 for none.
int turret_seat_with_item(const HullProfile* profile, const ShipLoadout& loadout, int kind, std::string_view key);
// Every recorded turret item as a seat record of the own hull, by seat.
std::vector<ShipLoadout::TurretSlot> turret_item_slots(const ShipLoadout& loadout);

}  // namespace voidhaul::game
