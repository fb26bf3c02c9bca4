#pragma once

#include <cstdint>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "game/economy/piracy_ledger.h"

// Cargo a tractor beam brings aboard: contraband goes into the secret compartment (20 units in
// all) when the hold has one, the rest into the normal hold; stolen marks the canister carried
// return to the ledger.
namespace voidhaul::game {

struct TractoredCargo {
    std::uint8_t type = 0;
    std::uint16_t quantity = 0;
    bool contraband = false;
    std::uint16_t stolen = 0;  // units marked stolen when the canister left a hold
};

// Units placed in the compartment and in the normal hold.
struct TractorPlacement {
    std::uint32_t marked = 0;
    std::uint32_t unmarked = 0;
};

// Adds one record; each stack saturates at 65535. A new stack takes the type's display name
// and category digit.
TractorPlacement add_tractored_cargo(std::vector<savegame::CargoEntry>& cargo, const TractoredCargo& record,
                                     bool hidden_hold);

// Adds every record and marks its stolen units in the ledger, in the compartment first as far
// as the record went there.
void tractor_capture_with_marks(std::vector<savegame::CargoEntry>& cargo, PiracyLedger& ledger,
                                const std::vector<TractoredCargo>& records, bool hidden_hold);

}  // namespace voidhaul::game
