#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/mod_records/shipstuff_mods.h"

namespace voidhaul::shipstuff_mods {

// Stock race byte to faction index: 0-5 as they are, 8 as 6, anything else -1.
std::int32_t faction_for_race(std::uint8_t race);

// One DealerBase per stock base code 0-255 that has a stock name (the expansion's bases with
// `expansion`), in code order: with systems, only the codes some system's base records hold,
// taking the system and its two factions from the first such system; without systems, every
// named code with the stock system table's system.
std::vector<DealerBase> dealer_bases_from_sectors(const std::vector<sectors::System>& systems, bool expansion);

}  // namespace voidhaul::shipstuff_mods
