#pragma once

#include <cstdint>
#include <vector>

#include "formats/tables/guns.h"
#include "screens/space/asteroid_field.h"
#include "screens/combat/asteroid_mining.h"
#include "screens/space/cargo_canisters.h"
#include "screens/combat/sfx.h"
#include "screens/space/debris_effects.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/combat/player_beam_records.h"
#include "screens/combat/player_hull_target.h"
#include "screens/space/ship_explosions.h"
#include "screens/combat/weapon_fire.h"
#include "sim/world/player_factions.h"
#include "sim/weapons/projectile.h"
#include "sim/weapons/shot_contacts.h"
#include "sim/world/flight_world.h"

// Rounds meeting what they can hit this frame, as the player sees, hears and reads it: the
// simulation resolves hits, warheads and rounds shot down; this shows fireballs and debris,
// breaks pods, bursts and mines rocks, presents the player's own hits, hands kills on and
// logs every hit near the player.
namespace voidhaul::screens {

// What a frame's hit resolution reaches besides the world; every pointer may be null.
struct ProjectileHitExtras {
    sim::OwnedShipCombatEvents* events = nullptr;
    std::vector<PlayerBeamFire>* beams = nullptr;  // the player's beams; their outcome is written back
    const std::vector<sim::PlanetTarget>* planets = nullptr;
    std::vector<std::uint64_t>* planet_strikes = nullptr;  // index of each struck planet target
    AsteroidFieldState* field = nullptr;
    AsteroidMiningPass* mining = nullptr;
};

void resolve_projectile_hits(sim::World& world, WeaponFireState& fire, const std::vector<guns::GunType>& guns,
                             const std::vector<guns::MissileType>& missiles, const sim::ProjectileArt& art,
                             const EncounterShipAssets& assets, const EjectedPilotAssets& pilots,
                             const CargoCanisterAssets& canisters, const CombatSfx& sfx, PlayerHullTarget& player,
                             sim::PlayerFactionState& factions, ExplosionEffectState& explosions,
                             DebrisEffectState& debris, std::uint64_t now, float dt, const ProjectileHitExtras& extras);

// How one combat event shows. An event with a round whose no-impact flag is clear asks the
// shot's impact throttle (a multi-pellet shot shows one impact); `shown` is the pass's mark.
// The player's own presentation counts an event that is not shown by the same answer.
struct CombatEventImpact {
    bool presented = false;
    bool player_presented = false;
    bool fireball = false;  // a small fireball at the hit point
};
CombatEventImpact combat_event_impact(const sim::CombatEvent& event, bool shown, WeaponFireState& fire,
                                      const sim::WeaponCatalogs& catalogs);

// The sound of a detonation: the mod cue of the gun or ordnance when there is one, else the
// missile or torpedo blast (gun rounds without a cue are silent).
void play_detonation_sound(const CombatSfx& sfx, std::int32_t gun, std::int32_t ordnance, bool missile);

}  // namespace voidhaul::screens
