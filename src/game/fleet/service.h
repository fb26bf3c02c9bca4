#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "game/fleet/records.h"
#include "game/session/ship_loadout.h"

// The ships the equipment dealer can service and the holds the Commodity Exchange can fill:
// the player's own first, then the ships of hired wingmen parked at the current base and not
// flying. A ship or hold is named by its pilot's id; 0 is the player's own.
namespace voidhaul::game {

struct PlayerSession;

struct DeployedOwnedShip {
    std::int32_t ship_id = 0;  // the owned ship's loadout id
    std::uint32_t pilot_id = 0;
};

// The owned ships flying with the player right now.
struct OwnedShipDeployments {
    std::vector<DeployedOwnedShip> ships;
};

struct ServiceShip {
    std::uint32_t id = 0;
    std::string first_name;   // the pilot (the player's callsign for the own ship)
    std::string second_name;  // the hull
    std::string ship_name;    // the ship's own name; empty when it has none
};

struct ExchangeHold {
    std::uint32_t id = 0;
    std::string first_name;
    std::string second_name;
    std::optional<std::uint16_t> capacity;
};

struct DealerServiceTarget {
    ShipLoadout* loadout = nullptr;  // never null
    HiredPilot* pilot = nullptr;     // the wingman whose parked ship is serviced, or null
};

std::vector<ServiceShip> dealer_service_ships(const PlayerSession& session, const OwnedShipDeployments& deployments,
                                              bool hired_wingmen);
// The selected wingman's parked ship when it is listed, else the player's own.
DealerServiceTarget dealer_service_target(PlayerSession& session, const OwnedShipDeployments& deployments,
                                          bool hired_wingmen, std::uint32_t selected);
std::vector<ExchangeHold> exchange_holds(const PlayerSession& session, const OwnedShipDeployments& deployments,
                                         bool hired_wingmen);
HiredPilot* find_pilot(PlayerSession& session, std::uint32_t id);

// The id after `id` in list order, wrapping to the first; 0 when `id` is not listed or the
// list is empty.
std::uint32_t next_dealer_service_ship(const std::vector<ServiceShip>& ships, std::uint32_t id);
std::uint32_t next_exchange_hold(const std::vector<ExchangeHold>& holds, std::uint32_t id);

// Cargo units in a wingman's hold.
std::uint32_t wingman_hold_used(const std::vector<savegame::CargoEntry>& cargo);

// The label, the first name cut to 10 characters, ", " and the second name; only the second
// name when the first is empty.
std::string exchange_hold_name(const ExchangeHold& hold, std::string_view label);
std::string dealer_service_ship_name(const ServiceShip& ship, std::string_view label);
// Lines naming the ship by its own name (already in font characters), longest first: with the
// pilot, without, and the name cut to 10 characters when that is shorter.
std::vector<std::string> dealer_service_ship_names(const ServiceShip& ship, std::string_view ship_name,
                                                   std::string_view label);

}  // namespace voidhaul::game
