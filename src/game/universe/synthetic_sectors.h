#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"

// Engine-built flight records: the systems that universe mods give nav points but SECTORS.IFF
// has no record of get one of the same form, appended behind the stock records. A record's
// position in the list is its flight index, so there are at most 256.
namespace voidhaul::game {

inline constexpr std::size_t kMaxFlightRecords = 256;

struct FlightPlacement {
    std::uint16_t universe_system_id = 0;
    std::uint8_t flight_index = 0;
};

struct FlightPlacements {
    std::vector<FlightPlacement> placed;  // in placement order
    std::vector<std::string> problems;    // each line once
};

// Places every system that a nav point names and that has neither a stock flight index nor a
// placement yet (in the order systems first appear among the nav points), then gives the
// base, planet and station nav points of the systems placed here a base record copied from the
// first stock base record of their alias code.
FlightPlacements synthesize_flight_systems(std::vector<sectors::System>& records, universe::UniverseData& universe,
                                           const universe::NavPointsMod& nav_points);

bool is_engine_built_index(const universe::UniverseData& universe, std::size_t flight_index);
// The real system with that stock flight index, else the placed system; null for neither.
const universe::UniverseSystem* universe_system_for_flight_index(const universe::UniverseData& universe,
                                                                 std::size_t flight_index);
std::optional<std::uint16_t> flight_quadrant(const universe::UniverseData& universe, std::size_t flight_index);

// Truncated toward zero and held within 32 bits (NaN gives 0): positions of flight records.
std::int32_t flight_coordinate(double value);

// The placement of a universe system id, if it has one.
std::optional<std::uint8_t> placement_of(const universe::UniverseData& universe, std::uint16_t system_id);

}  // namespace voidhaul::game
