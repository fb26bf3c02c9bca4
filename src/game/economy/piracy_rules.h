#pragma once

#include <cstdint>
#include <vector>

#include "game/economy/piracy_ledger.h"
#include "sim/world/flight_objects.h"

// The piracy rules the space scene's cargo spills use.
namespace voidhaul::game {

// FNV-1a over the twelve bytes of a, b and c (least significant first), then the murmur3
// finaliser.
std::uint32_t piracy_answer_hash(std::uint32_t a, std::uint32_t b, std::int32_t c);

// The units a ship dumps of a row for a demand share in permille: the share rounded up, at
// least 1 and at most all; 0 for an empty row.
std::int32_t piracy_dump_units(std::int32_t units, std::int32_t demand_permille);

// Takes up to `units` stolen marks of a commodity in one hold; returns how many it took.
std::uint16_t take_stolen(PiracyLedger& ledger, std::uint8_t commodity, bool hidden, std::uint16_t units);

// The marks of jettisoned canister records, taken off the ledger: one entry per record, or
// none at all when no record took any.
std::vector<std::uint16_t> take_stolen_for_jettison(PiracyLedger& ledger,
                                                    const std::vector<sim::CanisterRecord>& records);

}  // namespace voidhaul::game
