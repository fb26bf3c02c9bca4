#pragma once

#include "formats/tables/npc_hull_data.h"
#include "game/fitting/player_item_stats.h"
#include "sim/values/ship_flight_model.h"

#include <cstdint>
#include <string>
#include <vector>

// The flight table of the four stock player hulls and the flight model a row gives with the
// fitted equipment.
namespace voidhaul::game {

struct PlayerFlightEquipment {
    bool afterburner = false;
    float speed_factor = 1.0f;              // both top speeds
    float thrust_factor = 1.0f;             // the three accelerations
    float afterburner_speed_factor = 1.0f;  // further, on the afterburner speed
    float afterburner_accel_factor = 1.0f;  // acceleration while the burner is lit
};

// Factor of a fitted, effective enhancer when the item stats give none: exactly 75/64.
inline constexpr float kEnhancerFactor = 1.171875f;

// Refills `table` from the appearances of the registry's first four hull profiles; true when
// all four rows resolved. `note` gets the first problem met.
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
