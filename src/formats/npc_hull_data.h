#pragma once

#include "formats/skeleton.h"
#include "formats/tre.h"
#include "game/player_item_stats.h"
#include "sim/ship_flight_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The flight rows of the four stock player hulls, read from their appearance files and
// SKELETON.IFF, and the flight model a row gives with the fitted equipment.
namespace voidhaul::game {

// The turn rates stand before decel and afterburner_accel here, unlike in the flight model.
struct PlayerHullFlight {
    bool resolved = false;
    std::string name;  // the skeleton entry's name, else the appearance name
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float accel = 0.0f;
    float yaw_rate = 0.0f;
    float pitch_rate = 0.0f;
    float roll_rate = 0.0f;
    float decel = 0.0f;              // the stock data has none
    float afterburner_accel = 0.0f;  // the stock data has none
};

// Rows by stock hull index 0 to 3; any larger index reads as an unresolved row.
struct PlayerHullFlightTable {
    std::array<PlayerHullFlight, 4> rows;

    const PlayerHullFlight& operator[](std::size_t index) const;
};

struct PlayerFlightEquipment {
    bool afterburner = false;
    float speed_factor = 1.0f;              // both top speeds
    float thrust_factor = 1.0f;             // the three accelerations
    float afterburner_speed_factor = 1.0f;  // further, on the afterburner speed
    float afterburner_accel_factor = 1.0f;  // acceleration while the burner is lit
};

// Factor of a fitted, effective enhancer when the item stats give none: exactly 75/64.
inline constexpr float kEnhancerFactor = 1.171875f;

// Refills `table`; true when all four rows resolved. `note` gets the first problem met.
bool load_player_hull_flight_table(const std::vector<tre::Entry>& archive_entries,
                                   const std::vector<std::uint8_t>& archive,
                                   const std::vector<skeleton::Entry>& skeletons, PlayerHullFlightTable& table,
                                   std::string& note);

PlayerFlightEquipment player_flight_equipment(bool has_afterburner, bool speed_enhancer, bool thrust_enhancer,
                                              const PlayerItemStats* item_stats, bool enhancers_apply);

// All zero for an unresolved row.
sim::ShipFlightModel player_ship_flight_model(const PlayerHullFlight& row);
sim::ShipFlightModel player_ship_flight_model(const PlayerHullFlight& row, const PlayerFlightEquipment& equipment);

}  // namespace voidhaul::game
