#pragma once

#include "formats/missions/mission.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/tables/cargo_legality.h"

#include <cstdint>
#include <vector>

// Putting cargo into the pilot's hold. Stacks are told apart by (type, hidden); a quantity
// saturates at 65535; the secret compartment holds 20 units, the normal hold what the flown
// ship's cargo limit allows (no limit when it has none).
namespace voidhaul::game {

struct PlayerSession;

inline constexpr std::int64_t kSecretCompartmentRoom = 20;

// Cargo goes to its preferred hold first and spills into the other; when both are full the
// preferred hold takes the rest past its room, except that hidden-first cargo in a ship
// without a compartment is placed only as far as the normal hold has room. The net number of
// units placed.
std::uint32_t deposit_cargo_with_overflow(PlayerSession& session, std::uint8_t type, std::uint32_t quantity,
                                          bool hidden_first);

// Adds units to the stack of that type and hold (saturating at 65535), or a new named stack.
void insert_cargo(std::vector<savegame::CargoEntry>& hold, std::uint8_t type, bool hidden, std::int64_t quantity);

// Contraband by the legality table when it has an entry for the type (contraband, or illegal
// anywhere), else the stock contraband types 34 to 37.
bool cargo_is_contraband(std::uint8_t type, const cargo_legality::CargoLegality* legality);

// Contraband goes hidden first: by the legality table when it has an entry for the type,
// else the stock contraband types 34 to 37.
std::uint32_t deposit_mission_cargo(PlayerSession& session, const mission::CargoInfo& cargo,
                                    const cargo_legality::CargoLegality* legality);

// Removes `quantity` units of the commodity, from the first stacks on, when the holds have that
// many in all; otherwise removes nothing and returns false. Emptied stacks leave the hold.
bool take_cargo_whole(PlayerSession& session, std::uint8_t type, std::uint32_t quantity);

}  // namespace voidhaul::game
