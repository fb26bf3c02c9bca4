#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/flight/state.h"
#include "screens/combat/ordnance_refs.h"
#include "sim/weapons/decoy.h"
#include "sim/weapons/ordnance_launch.h"
#include "sim/world/flight_world.h"

// The player's ordnance launches as the lock allows them, the salvo that follows a launch,
// the launcher cursor kept on the selected family, and the decoys. Main thread.
namespace voidhaul::screens {

// The catalogues of the player's ordnance, launchers and round art.
sim::WeaponCatalogs ordnance_catalogs(const OrdnancePlayerRefs& player);

// One round of the selected ordnance, a salvo round when `salvo_round`; `notify` lets a
// refusal post its notice. True when a round left.
bool launch_player_ordnance_round(FlightState& state, const sim::World& world, const sim::GameObject& ship,
                                  const OrdnancePlayerRefs& player, const OrdnanceRenderRefs& render,
                                  const sim::OrdnanceLockContext& lock, std::uint64_t now_ns, bool salvo_round,
                                  bool notify);

// Moves the cursor to a forward launcher of the selected ordnance's family; 0 when nothing
// had to move.
std::int32_t sync_launcher_cursor_to_ordnance(FlightState& state, const std::vector<savegame::LauncherMount>& mounts,
                                              const std::vector<guns::MissileType>& ordnance,
                                              const std::vector<guns::LauncherType>& launcher_types);

sim::DecoyDeployResult release_player_decoy(FlightState& state, const sim::GameObject& ship,
                                            const OrdnancePlayerRefs& player, const OrdnanceRenderRefs& render,
                                            std::int32_t dispenser, std::int32_t decoy_id, std::uint64_t now_ns,
                                            bool burst_round, std::int32_t burst_index);

// "Need lock", on the message line for 2 s while no comm line is open and the line is free.
const std::string& need_lock_notice();
void post_need_lock_notice(FlightState& state);

}  // namespace voidhaul::screens
