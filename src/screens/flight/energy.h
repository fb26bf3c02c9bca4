#pragma once

#include <cstdint>
#include <vector>

#include "formats/saves/savegame_ship.h"
#include "formats/tables/guns.h"
#include "screens/flight/state.h"
#include "sim/weapons/gun_rounds.h"
#include "sim/ship/player_energy.h"
#include "sim/values/rng.h"

// The player's energy as the flight frame runs it: the pool in percent of its capacity, the
// generators' recharge with their damage rolls, and what the tractor beams and the charge
// guns draw each step. Main thread.
namespace voidhaul::screens {

// 25 units a second for each beam switched on.
inline constexpr float kTractorBeamStepCost = 1.2875f;

// The player's guns as the flight frame hands them in; a null list is an empty one.
struct FlightGunRefs {
    const std::vector<savegame::GunMount>* mounts = nullptr;
    const std::vector<guns::GunType>* gun_types = nullptr;
    std::vector<sim::GunRounds>* rounds = nullptr;
};

// Units a second for one step: the flight's recharge rate without generators, else the
// generators that work this step (a damaged one works when a percent roll succeeds) times
// the generator scale. Draws one roll per damaged generator, in list order.
float flight_generator_recharge(const FlightState& flight, sim::Rng& rng);

// The spender of one step: tractor beams in list order, then the charge guns when this
// client runs combat.
void flight_spend_energy_step(FlightState& flight, const FlightGunRefs& guns, float& pool, float step);

// The frame's energy call: the pool from and back to percent, the shields only when this
// client keeps the ship's damage, the afterburner when held and fitted.
sim::PlayerEnergyStepReport flight_advance_energy(FlightState& flight, const FlightGunRefs& guns,
                                                  bool afterburner_held, float frame_time, sim::Rng& rng);

}  // namespace voidhaul::screens
