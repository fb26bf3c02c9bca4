#include "game/fleet/service.h"

#include <algorithm>

#include "game/fitting/hull_profile.h"
#include "game/fitting/hull_rules.h"
#include "game/session/player_session.h"

namespace voidhaul::game {

namespace {

constexpr std::size_t kFirstNameChars = 10;

const char* hull_name(const ShipLoadout& loadout) {
    const HullProfile* profile = owned_hull_profile(loadout);
    return profile ? profile->display_name : "";
}

bool deployed(const OwnedShipDeployments& deployments, std::int32_t ship_id) {
    return std::any_of(deployments.ships.begin(), deployments.ships.end(),
                       [ship_id](const DeployedOwnedShip& d) { return d.ship_id == ship_id; });
}

// The parked ship a hired pilot flies, when it stands at the current base and is not flying.
template <typename Session>
auto parked_ship_of(Session& session, const HiredPilot& pilot, const OwnedShipDeployments& deployments)
    -> decltype(&session.parked_ships.front()) {
    for (auto& parked : session.parked_ships)
        if (static_cast<std::uint32_t>(parked.loadout.id) == pilot.ship_instance && parked.base == session.base &&
            !deployed(deployments, parked.loadout.id))
            return &parked;
    return nullptr;
}

template <typename List>
std::uint32_t next_in(const List& list, std::uint32_t id) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    if (it == list.end()) return 0;
    return std::next(it) == list.end() ? list.front().id : std::next(it)->id;
}

std::string joined_name(std::string_view first, std::string_view second, std::string_view label) {
    std::string out(label);
    if (!first.empty()) out.append(first.substr(0, kFirstNameChars)).append(", ");
    return out.append(second);
}

}  // namespace

std::vector<ServiceShip> dealer_service_ships(const PlayerSession& session, const OwnedShipDeployments& deployments,
                                              bool hired_wingmen) {
    std::vector<ServiceShip> ships;
    ships.push_back({0, session.callsign, hull_name(session.flown_ship), session.flown_ship.name});
    if (!hired_wingmen) return ships;
    for (const HiredPilot& pilot : session.hired_pilots)
        if (const ParkedShip* parked = parked_ship_of(session, pilot, deployments))
            ships.push_back({pilot.id, pilot.callsign, hull_name(parked->loadout), parked->loadout.name});
    return ships;
}

DealerServiceTarget dealer_service_target(PlayerSession& session, const OwnedShipDeployments& deployments,
                                          bool hired_wingmen, std::uint32_t selected) {
    if (hired_wingmen && selected != 0)
        for (HiredPilot& pilot : session.hired_pilots)
            if (pilot.id == selected)
                if (ParkedShip* parked = parked_ship_of(session, pilot, deployments)) return {&parked->loadout, &pilot};
    return {&session.flown_ship, nullptr};
}

std::vector<ExchangeHold> exchange_holds(const PlayerSession& session, const OwnedShipDeployments& deployments,
                                         bool hired_wingmen) {
    std::vector<ExchangeHold> holds;
    holds.push_back({0, session.callsign, hull_name(session.flown_ship), ship_cargo_limit(session.flown_ship)});
    if (!hired_wingmen) return holds;
    for (const HiredPilot& pilot : session.hired_pilots)
        if (const ParkedShip* parked = parked_ship_of(session, pilot, deployments))
            holds.push_back({pilot.id, pilot.callsign, hull_name(parked->loadout), ship_cargo_limit(parked->loadout)});
    return holds;
}

HiredPilot* find_pilot(PlayerSession& session, std::uint32_t id) {
    if (id == 0) return nullptr;
    for (HiredPilot& pilot : session.hired_pilots)
        if (pilot.id == id) return &pilot;
    return nullptr;
}

std::uint32_t next_dealer_service_ship(const std::vector<ServiceShip>& ships, std::uint32_t id) { return next_in(ships, id); }
std::uint32_t next_exchange_hold(const std::vector<ExchangeHold>& holds, std::uint32_t id) { return next_in(holds, id); }

std::uint32_t wingman_hold_used(const std::vector<savegame::CargoEntry>& cargo) {
    std::uint32_t used = 0;
    for (const savegame::CargoEntry& entry : cargo) used += entry.quantity;
    return used;
}

std::string exchange_hold_name(const ExchangeHold& hold, std::string_view label) {
    return joined_name(hold.first_name, hold.second_name, label);
}

std::string dealer_service_ship_name(const ServiceShip& ship, std::string_view label) {
    return joined_name(ship.first_name, ship.second_name, label);
}

std::vector<std::string> dealer_service_ship_names(const ServiceShip& ship, std::string_view ship_name,
                                                   std::string_view label) {
    std::vector<std::string> names;
    if (ship_name.empty()) return names;
    if (!ship.first_name.empty())
        names.push_back(std::string(label).append(ship_name).append(", ").append(ship.first_name.substr(0, kFirstNameChars)));
    names.push_back(std::string(label).append(ship_name));
    if (ship_name.size() > kFirstNameChars) names.push_back(std::string(label).append(ship_name.substr(0, kFirstNameChars)));
    return names;
}

}  // namespace voidhaul::game
