#pragma once

#include <cstdint>
#include <vector>

#include "screens/space/cargo_canisters.h"
#include "screens/space/debris_effects.h"
#include "screens/space/encounter_ship_assets.h"
#include "sim/world/player_factions.h"
#include "sim/weapons/shot_contacts.h"
#include "sim/world/flight_world.h"

// Kill credit: a destroyed NPC ship the player's fire had hit counts for the player's
// standing and kill tally, its faction reacts, the loss of an owned ship is recorded, and the
// dead ship's cargo and pilots come out.
namespace voidhaul::screens {

// Standings saturate at the 16-bit range: they are saved, and must never flip sign.
void apply_kill_tally(const EncounterShipAssets& assets, const sim::NpcShip& ship, sim::PlayerFactionState& factions,
                      std::vector<sim::CreditedKill>* credited);

// What a kill handler works on; every reference must outlive the handler.
struct KillHandlerRefs {
    const EncounterShipAssets& assets;
    sim::PlayerFactionState& factions;
    sim::OwnedShipCombatEvents* events;  // may be null
    sim::World& world;
    ObjectList& spawned;
    const CargoCanisterAssets& canisters;
    const EjectedPilotAssets& pilots;
    sim::Rng& rng;
    std::uint64_t now_ns;
    DebrisEffectState* debris;  // may be null
};

sim::KillHandler make_kill_handler(const KillHandlerRefs& refs);

}  // namespace voidhaul::screens
