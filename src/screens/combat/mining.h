#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/sectors.h"
#include "game/economy/mining_rules.h"
#include "screens/combat/asteroid_mining.h"
#include "screens/space/cargo_canisters.h"
#include "screens/flight/state.h"
#include "sim/world/game_object.h"

// Turret mining within a flight frame: the field the ship works, the hit pass's mining context,
// and what the pass reports back (the log, the plaques, the worn gate goods, the ready notice).
namespace voidhaul::screens {

// The current system and the asteroid-field zone of the system the point lies in; none
// outside every field or without a known system.
std::optional<game::MiningFieldKey> flight_mining_field(const FlightState& state,
                                                        const std::vector<sectors::System>& systems,
                                                        const sim::Vector3& position);

// Speed, afterburner and automatic flight (the autopilot, or its hold) as mining sees them.
game::MiningShipState flight_mining_ship_state(const FlightState& state, const sim::GameObject& ship,
                                               bool autopilot_active);

// Per gun mount: 1 when it sits on a turret seat, 0 for a forward gun or no place.
std::vector<std::uint8_t> turret_mount_flags(const sim::PlayerHardpointLayout& layout,
                                             const std::vector<savegame::GunMount>& mounts);

// What the frame hands over to build its mining context; every pointer may be null.
struct FlightMiningInputs {
    const game::MiningRules* rules = nullptr;
    game::MiningFieldKey field;
    game::MiningShipState ship;
    const std::vector<savegame::CargoEntry>* cargo = nullptr;  // null: an empty hold
    const std::vector<savegame::GunMount>* mounts = nullptr;
    std::uint32_t player_id = 0;
    const CargoCanisterAssets* canisters = nullptr;  // null: no ore pods are made
};

// The hit pass's mining context over the flight's tally, with the flight's mining texts and
// an ore pod spawner when there is canister art.
AsteroidMiningPass flight_mining_pass(FlightState& state, const FlightMiningInputs& in);

// After the hit pass: the pods dropped and the plaques to the log (the plaques also to the
// progress plaques while mission feedback shows), the worn gate goods out of the hold.
void flight_mining_report(FlightState& state, const AsteroidMiningPass& pass, const game::MiningRules& rules,
                          std::vector<savegame::CargoEntry>* hold);

// The mining rule is live for the ship in the field (never without rules).
bool flight_mining_live(const FlightState& state, const FlightMiningInputs& in);

// The ready notice of the field on the message line, once per field while mining is live.
void flight_mining_ready_notice(FlightState& state, const FlightMiningInputs& in);

}  // namespace voidhaul::screens
