#pragma once

#include <cstdint>

#include "screens/space/asteroid_field.h"
#include "screens/space/cargo_canisters.h"
#include "screens/combat/sfx.h"
#include "screens/space/debris_effects.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/combat/player_hull_target.h"
#include "screens/space/ship_explosions.h"
#include "sim/world/player_factions.h"
#include "sim/world/flight_world.h"

// Ships, pods and rocks that touch, as the player sees, hears and feels it: the simulation
// pushes and damages, this presents debris, broken pods, the player's collision damage,
// sounds near the player, rock bursts and kills.
namespace voidhaul::screens {

// `events` and `field` may be null. With `classic_grid` only pairs the stock collision grid
// around the player ship tests are resolved, so without a player ship nothing is.
void resolve_hull_contacts(sim::World& world, const EncounterShipAssets& assets, const EjectedPilotAssets& pilots,
                           const CargoCanisterAssets& canisters, const CombatSfx& sfx, PlayerHullTarget& player,
                           sim::PlayerFactionState& factions, ExplosionEffectState& explosions,
                           DebrisEffectState& debris, std::uint64_t now, float dt,
                           sim::OwnedShipCombatEvents* events, AsteroidFieldState* field, bool classic_grid);

// Moves spawned objects into the world in order, each with the next object id.
void adopt_spawned_objects(sim::World& world, ObjectList& spawned);

}  // namespace voidhaul::screens
