#pragma once

#include "formats/archive/tre.h"
#include "formats/assets/skeleton.h"
#include "sim/values/ship_flight_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The flight row of a player hull, read from its appearance file APPEARNC\<name>.IFF and the
// SKELETON.IFF entry that file names. Which hulls are read, and the flight model a row gives,
// belong to the game rules (game/fitting/player_hull_flight.h).
namespace voidhaul::game {

// The flight constants of the row are the flight model's own record; the stock data has no
// decel nor afterburner_accel, so a row read from it holds 0 there.
struct PlayerHullFlight : sim::ShipFlightModel {
    bool resolved = false;
    std::string name;  // the skeleton entry's name, else the appearance name
};

// Rows by stock hull index 0 to 3; any larger index reads as an unresolved row.
struct PlayerHullFlightTable {
    std::array<PlayerHullFlight, 4> rows;

    const PlayerHullFlight& operator[](std::size_t index) const;
};

// A skeleton entry's flight values as flight constants.
sim::ShipFlightModel flight_model_of(const skeleton::Entry& entry);

// Fills `row` from the hull with that appearance name; on failure leaves the row reset and
// sets `problem` to what is wrong ("hull '<name>': ..."). The skeleton list must not be
// empty.
bool read_player_hull_flight(const std::vector<tre::Entry>& archive_entries, const std::vector<std::uint8_t>& archive,
                             const std::vector<skeleton::Entry>& skeletons, std::string_view appearance_name,
                             PlayerHullFlight& row, std::string& problem);

}  // namespace voidhaul::game
